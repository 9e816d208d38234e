/*
 * Tests the per-computer printer list kept in the DefaultPrinter table, once per database engine.
 * Each helper call builds a new PrinterList for one computer name, so steps share only the
 * database, the fake system printers and values_. The fake records every switch of the system
 * default printer, which lets the tests check when the list switches it. ChangeDefaultPrinter and
 * ReadDefaultPrinter, which the dashboard uses, are checked against the same rows.
 */
#include "printing/PrinterList.h"

#include "app/DashboardLoad.h"
#include "printing/FakeSystemPrinters.h"
#include "support/TestDatabase.h"

using namespace cellstore;

namespace {

// Two computer names share one table, so each test can check that changes on one computer leave
// the other's rows alone.
const QString kHere = QStringLiteral("[ COUNTER-1 ]");
const QString kThere = QStringLiteral("[ COUNTER-2 ]");

class PrinterListTest : public test::EngineTest {
protected:
    PrinterList list(const QString& comp = kHere) { return PrinterList(db(), comp, system_); }
    // "SNO:name" of a computer's rows, "*" marking the default.
    QStringList rows(const QString& comp = kHere) {
        QStringList out;
        for (const PrinterEntry& e : list(comp).entries())
            out << QStringLiteral("%1:%2%3").arg(e.sno).arg(e.name, e.isDefault ? "*" : "");
        return out;
    }
    // A failed ASSERT here only returns from this helper, not from the test.
    void addAll(const QStringList& names, const QString& comp = kHere) {
        for (const QString& n : names)
            ASSERT_EQ(list(comp).add(n), PrinterList::AddResult::Added);
    }
    test::FakeSystemPrinters system_;
    ProgramValues values_;
};

TEST_P(PrinterListTest, AddsInOrderAndRefusesTheSamePrinterTwiceOnOneComputer) {
    addAll({"Laser", "Thermal"});
    EXPECT_EQ(list().add("Laser"), PrinterList::AddResult::AlreadyListed);
    // A name of only spaces counts as nothing selected.
    EXPECT_EQ(list().add("  "), PrinterList::AddResult::NothingSelected);
    EXPECT_EQ(rows(), (QStringList{"1:Laser", "2:Thermal"}));
    // Another computer may list the same printer; its numbers start at 1.
    addAll({"Laser"}, kThere);
    EXPECT_EQ(rows(kThere), (QStringList{"1:Laser"}));
    EXPECT_EQ(rows(), (QStringList{"1:Laser", "2:Thermal"}));
}

TEST_P(PrinterListTest, SetDefaultFlagsOneRowAndSwitchesTheSystemPrinter) {
    addAll({"Laser", "Thermal", "Office"});
    addAll({"Laser"}, kThere);
    // The other computer's default is set first, so the later check shows this computer's
    // setDefault left it alone.
    list(kThere).setDefault(1, values_);
    const QString caption = list().setDefault(2, values_);
    // The caption is the main window's title, naming the new default printer.
    EXPECT_EQ(caption, "Cellvane System    (Printer : Thermal )");
    EXPECT_EQ(values_.DefPrinterSNO, 2);
    EXPECT_EQ(values_.DefPrinterName, "Thermal");
    // The system default is switched once per setDefault, in call order: Laser for the other
    // computer, then Thermal here.
    EXPECT_EQ(system_.defaults, (QStringList{"Laser", "Thermal"}));
    EXPECT_EQ(rows(), (QStringList{"1:Laser", "2:Thermal*", "3:Office"}));
    EXPECT_EQ(rows(kThere), (QStringList{"1:Laser*"})); // untouched by this computer
    // The flag is the database's yes (-1), as the dashboard reads it.
    ProgramValues read;
    // Reading the flag back gives the same caption and fills in the default's SNO.
    EXPECT_EQ(ReadDefaultPrinter(db(), kHere, read), caption);
    EXPECT_EQ(read.DefPrinterSNO, 2);
}

TEST_P(PrinterListTest, SystemThatRefusesStillLeavesTheListChangedAndSaysWhy) {
    addAll({"Laser"});
    system_.refuse = true;
    QString error;
    // The refusal comes back through error, but the row is still flagged.
    list().setDefault(1, values_, &error);
    EXPECT_EQ(error, "lpoptions: refused");
    EXPECT_EQ(rows(), (QStringList{"1:Laser*"}));
}

TEST_P(PrinterListTest, RemovingTheDefaultFlagsTheLowestAndRenumbers) {
    addAll({"Laser", "Thermal", "Office"});
    addAll({"Laser", "Office"}, kThere);
    list().setDefault(1, values_);
    // Removing the flagged row 1 renumbers Thermal and Office to 1 and 2 and flags the lowest,
    // Thermal; values_ follows it.
    list().remove(1, values_);
    EXPECT_EQ(rows(), (QStringList{"1:Thermal*", "2:Office"}));
    EXPECT_EQ(values_.DefPrinterSNO, 1);
    EXPECT_EQ(values_.DefPrinterName, "Thermal");
    EXPECT_EQ(rows(kThere), (QStringList{"1:Laser", "2:Office"}));
    // Removing a row that is not the default keeps the flag where it is.
    list().remove(2, values_);
    EXPECT_EQ(rows(), (QStringList{"1:Thermal*"}));
    // The last row goes: nothing is flagged and the not-found value is read.
    list().remove(1, values_);
    EXPECT_TRUE(rows().isEmpty());
    // With no rows left, DefPrinterName takes "0", the not-found value.
    EXPECT_EQ(values_.DefPrinterName, "0");
    EXPECT_TRUE(system_.defaults == QStringList{"Laser"}); // removing never switches the system
}

TEST_P(PrinterListTest, SingleRemainingRowIsNumberedOne) {
    addAll({"Laser", "Thermal"});
    list().remove(1, values_);
    EXPECT_EQ(rows(), (QStringList{"1:Thermal*"}));
}

TEST_P(PrinterListTest, ChangeDefaultCyclesThroughTheListAndBackToTheFirst) {
    addAll({"Laser", "Thermal", "Office"});
    addAll({"Other"}, kThere);
    list().setDefault(1, values_);
    QStringList seen;
    // Four changes over three printers starting at 1: 2, 3, back to 1, then 2.
    for (int i = 0; i < 4; ++i) {
        const QString caption = ChangeDefaultPrinter(db(), kHere, values_, system_);
        seen << QStringLiteral("%1 %2").arg(values_.DefPrinterSNO).arg(values_.DefPrinterName);
        EXPECT_EQ(caption, MainWindowCaption(values_.DefPrinterName));
    }
    EXPECT_EQ(seen, (QStringList{"2 Thermal", "3 Office", "1 Laser", "2 Thermal"}));
    // The first Laser comes from setDefault; each change then switches the system once.
    EXPECT_EQ(system_.defaults, (QStringList{"Laser", "Thermal", "Office", "Laser", "Thermal"}));
    EXPECT_EQ(rows(), (QStringList{"1:Laser", "2:Thermal*", "3:Office"}));
    EXPECT_EQ(rows(kThere), (QStringList{"1:Other"}));
}

TEST_P(PrinterListTest, ComputerWithoutPrintersShowsTheNotFoundValue) {
    addAll({"Laser"}, kThere);
    EXPECT_TRUE(list().entries().isEmpty());
    // SNO is 0 beforehand; after the change it is 1 even though nothing is listed, and the caption
    // shows "0".
    values_.DefPrinterSNO = 0;
    const QString caption = ChangeDefaultPrinter(db(), kHere, values_, system_);
    EXPECT_EQ(caption, "Cellvane System    (Printer : 0 )");
    EXPECT_EQ(values_.DefPrinterSNO, 1);
    // With no printer listed, the system default is never switched.
    EXPECT_TRUE(system_.defaults.isEmpty());
    EXPECT_EQ(rows(kThere), (QStringList{"1:Laser"}));
    ProgramValues read;
    EXPECT_EQ(ReadDefaultPrinter(db(), kHere, read), caption);
}

TEST_P(PrinterListTest, NumbersTakenFromTheWholeTableAreRenumberedPerComputer) {
    addAll({"Laser", "Thermal"}, kThere);
    addAll({"Office"});
    // Two rows have SNO 1, one per computer: Office is numbered 1 here although the other computer
    // already used 1 and 2.
    QSqlQuery q = db().run(QStringLiteral("SELECT COUNT(*) FROM DefaultPrinter WHERE SNO=1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(rows(), (QStringList{"1:Office"}));
}

CELLSTORE_INSTANTIATE_ENGINES(PrinterListTest);

} // namespace
