/*
 * Checks that each option on the options screen is written to the Info table as soon as it
 * changes, with no Save, and is mirrored into the context's program values. It also checks that
 * the heading check boxes need the save right. Both tests run once per database engine.
 */
#include "masters/ui/OptionsScreen.h"
#include "masters/ui/ScreenTestContext.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class OptionsScreenTest : public EngineTest {
protected:
    // The column name is formatted into the SQL because a column cannot be bound as a parameter;
    // only NBR is bound. The result is an empty string when no row has that NBR.
    QString info(const char* column, int nbr) {
        QSqlQuery q = db().run(
            QStringLiteral("SELECT %1 FROM Info WHERE NBR=?").arg(QLatin1String(column)), {nbr});
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_P(OptionsScreenTest, EveryChangeMadeWithTheKeyboardTakesEffectAtOnce) {
    ScreenContext s(db());
    OptionsScreen screen(s.context, s.all);
    ASSERT_TRUE(showActive(screen));
    EXPECT_TRUE(screen.findChild<QRadioButton*>("optFullPage")->isChecked());
    // Row 8 holds the invoice kind: "0" while full page is chosen.
    EXPECT_EQ(info("Vallu2", 8), "0");

    screen.findChild<QRadioButton*>("optThermal")->setFocus();
    // Space checks the thermal radio button, and row 8 turns to "1" straight away.
    press(Qt::Key_Space);
    EXPECT_EQ(info("Vallu2", 8), "1");
    EXPECT_TRUE(s.context.values.ThermalInvoice);

    screen.findChild<QCheckBox*>("chkEndNote")->setFocus();
    press(Qt::Key_Space);
    EXPECT_TRUE(s.context.values.PrintEndNote);
    // Tab leads from the end-note box into its text.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QPlainTextEdit*>("txtNote"));
    // Ctrl+A selects any existing note, so the typed text replaces it instead of adding to it.
    press(Qt::Key_A, Qt::ControlModifier);
    type("No warranty on glass.");
    press(Qt::Key_Tab);
    press(Qt::Key_Return); // the note's Save
    EXPECT_EQ(info("Vallu", 19), "No warranty on glass.");

    screen.findChild<QCheckBox*>("chkDirect")->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(info("Vallu2", 13), "1");
    EXPECT_TRUE(s.context.values.PrintDirect);

    auto* tabs = screen.findChild<QTabWidget*>();
    // The heading boxes sit on the second tab and the IMEI count on the third.
    tabs->setCurrentIndex(1);
    screen.findChild<QCheckBox*>("chkHeading3")->setFocus();
    press(Qt::Key_Space);
    // Toggling this box writes "0" into Vallu2 of row 3.
    EXPECT_EQ(info("Vallu2", 3), "0");

    tabs->setCurrentIndex(2);
    screen.findChild<QSpinBox*>("updImei")->setFocus();
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up); // stops at 4
    // Three Ups give 4, which is both stored and copied into MaxImeiCount.
    EXPECT_EQ(info("Vallu2", 10), "4");
    EXPECT_EQ(s.context.values.MaxImeiCount, 4);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

TEST_P(OptionsScreenTest, HeadingBoxesNeedTheSaveRight) {
    ScreenContext s(db());
    // With empty rights, only the boxes whose names start with chkHeading are disabled; every
    // other option stays usable.
    OptionsScreen screen(s.context, MasterRights{});
    for (QCheckBox* box : screen.findChildren<QCheckBox*>())
        EXPECT_EQ(box->isEnabled(), !box->objectName().startsWith("chkHeading"))
            << box->objectName().toStdString();
}

CELLSTORE_INSTANTIATE_ENGINES(OptionsScreenTest);

} // namespace
