/*
 * Tests the options master. Its switches live in the Vallu2 column of Info rows chosen by NBR and
 * are mirrored into ProgramValues as soon as they change. The fixture opens an Options screen with
 * the given rights and reads single Info cells back. The tests cover the on/off switches, the IMEI
 * count range, report headings guarded by the Save right, and the invoice end note kept in Vallu
 * of row 19.
 */
#include "masters/Options.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;

namespace {

class OptionsTest : public test::EngineTest {
protected:
    ScriptedDialogs dialogs;
    ProgramValues values;

    Options open(MasterRights rights = {true, false, false}) {
        Options options(db(), dialogs, values, rights);
        options.open();
        return options;
    }
    QVariant info(const char* column, int nbr) {
        QSqlQuery q = db().run(
            QStringLiteral("SELECT %1 FROM Info WHERE NBR=?").arg(QLatin1String(column)), {nbr});
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_P(OptionsTest, EachSwitchIsStoredAndTakesEffectAtOnce) {
    struct Case {
        const char* name;
        int nbr;
        // Pointers to the setter and to the ProgramValues field it must update, so one loop covers
        // every switch.
        void (Options::*set)(bool);
        bool ProgramValues::*value;
    };
    const Case cases[] = {
        {"thermal", 8, &Options::setThermalInvoice, &ProgramValues::ThermalInvoice},
        {"end note", 11, &Options::setPrintEndNote, &ProgramValues::PrintEndNote},
        {"previous balance", 12, &Options::setPrintPreviousBalance,
         &ProgramValues::PrintPreviousBalance},
        {"direct", 13, &Options::setPrintDirect, &ProgramValues::PrintDirect},
        {"IMEI check digit", 22, &Options::setAskImeiCheckDigit, &ProgramValues::AskImeiCheckDigit},
    };
    Options options = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool on : {true, false}) {
            (options.*c.set)(on);
            EXPECT_EQ(info("Vallu2", c.nbr).toString(), on ? "1" : "0");
            EXPECT_EQ(values.*c.value, on);
        }
        // Opening again shows what is stored and sets the program value from it.
        db().run("UPDATE Info SET Vallu2='1' WHERE NBR=?", {c.nbr});
        values.*c.value = false;
        Options again = open();
        EXPECT_EQ(values.*c.value, true);
    }
}

TEST_P(OptionsTest, TheImeiCountStaysWithinOneToFour) {
    Options options = open();
    // Asked counts are clamped to 1..4, so 9 keeps 4 and 0 keeps 1. The kept value is returned,
    // stored and mirrored.
    for (const auto& [asked, kept] : {std::pair{3, 3}, {9, 4}, {0, 1}, {1, 1}, {4, 4}}) {
        EXPECT_EQ(options.setMaxImeiCount(asked), kept);
        EXPECT_EQ(info("Vallu2", 10).toString(), QString::number(kept));
        EXPECT_EQ(values.MaxImeiCount, kept);
    }
    // A stored count outside the range is shown within it and written back.
    for (const auto& [stored, shown] : {std::pair{"7", 4}, {"", 1}, {"x", 1}, {"2", 2}}) {
        // Empty or non-numeric text counts as below the range, so "" and "x" show 1, while "7"
        // shows 4.
        db().run("UPDATE Info SET Vallu2=? WHERE NBR=10", {QString::fromLatin1(stored)});
        EXPECT_EQ(open().maxImeiCount(), shown);
        EXPECT_EQ(values.MaxImeiCount, shown);
        EXPECT_EQ(info("Vallu2", 10).toString(), QString::number(shown));
    }
}

TEST_P(OptionsTest, ReportHeadingsChangeOnlyWithTheSaveRight) {
    Options allowed = open();
    EXPECT_TRUE(allowed.canChangeHeadings());
    EXPECT_TRUE(allowed.setReportHeading(3, false));
    EXPECT_EQ(info("Vallu2", 3).toString(), "0");
    EXPECT_FALSE(allowed.reportHeading(3));
    EXPECT_TRUE(allowed.reportHeading(4));

    Options refused = open({});
    EXPECT_FALSE(refused.canChangeHeadings());
    EXPECT_FALSE(refused.setReportHeading(4, false));
    EXPECT_EQ(info("Vallu2", 4).toString(), "1");
    // Headings are numbered from 1 and 7 is not one of them, so the call fails even with the
    // right.
    EXPECT_FALSE(allowed.setReportHeading(7, true)); // no such switch
}

TEST_P(OptionsTest, TheEndNoteHasADefaultAndAnEmptyNoteIsRefused) {
    // With row 19 empty, the note shows its default text, and that default ends up stored as well.
    db().run("UPDATE Info SET Vallu=NULL WHERE NBR=19");
    Options options = open();
    EXPECT_EQ(options.note(), "Invoice End Note");

    // Whitespace and newlines alone count as empty: the save is refused with a warning and the
    // stored note is unchanged.
    EXPECT_FALSE(options.saveNote("  \n "));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Enter some text to save as Note");
    EXPECT_EQ(dialogs.shown[0].title, "Note");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(info("Vallu", 19).toString(), "Invoice End Note");

    // The text is trimmed at both ends before it is stored, and a good save shows no dialog.
    EXPECT_TRUE(options.saveNote(" Goods once sold can't be returned. \n"));
    EXPECT_EQ(info("Vallu", 19).toString(), "Goods once sold can't be returned.");
    EXPECT_EQ(dialogs.shown.size(), 1);
}

CELLSTORE_INSTANTIATE_ENGINES(OptionsTest);

} // namespace
