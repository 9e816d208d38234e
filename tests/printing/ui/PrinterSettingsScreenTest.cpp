/*
 * Drives the printer settings screen through its buttons, once per database engine. It uses fake
 * system printers and scripted dialogs, so nothing reaches a real printer or message box. List1
 * shows the installed printers and MSDP the ones listed for this computer. Command4 adds, Command5
 * removes and Command6 sets the default. The screen sits inside a main window, whose title changes
 * when the default changes.
 */
#include "printing/ui/PrinterSettingsScreen.h"
#include "printing/FakeSystemPrinters.h"
#include "support/TestDatabase.h"

#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>

using namespace cellstore;

namespace {

class PrinterSettingsScreenTest : public test::EngineTest {
protected:
    // The base SetUp runs first; when it skips the engine, nothing else is built and the tests see
    // a null screen_.
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        // A name of only spaces is included to check that blank names are left out of List1.
        system_.queues = {"Laser", "  ", "Thermal"};
        context_.reset(new AppContext{
            db(), dialogs_, clock_, QStringLiteral("[ COUNTER-1 ]"), {}, {}, nullptr});
        main_ = std::make_unique<QMainWindow>();
        // The main window is the parent, so it owns the screen and deletes it.
        screen_ = new PrinterSettingsScreen(*context_, system_, main_.get());
        main_->setCentralWidget(screen_);
    }
    void TearDown() override {
        // The window, and the screen with it, is destroyed before the context the screen was built
        // on.
        main_.reset();
        context_.reset();
        EngineTest::TearDown();
    }
    template <typename T> T* child(const char* name) {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    // Selects a row in the installed list and presses the add button.
    void addInstalled(int row) {
        child<QListWidget>("List1")->setCurrentRow(row);
        click("Command4");
    }
    QStringList gridNames() {
        QStringList out;
        auto* grid = child<QTableWidget>("MSDP");
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 2)->text() + (grid->item(r, 4)->text() == "-1" ? "*" : "");
        return out;
    }

    test::FakeSystemPrinters system_;
    ScriptedDialogs dialogs_;
    FixedClock clock_{QDateTime(QDate(2021, 3, 5), QTime(10, 0))};
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<QMainWindow> main_;
    PrinterSettingsScreen* screen_ = nullptr;
};

TEST_P(PrinterSettingsScreenTest, ShowsInstalledPrintersAndAnEmptyQueue) {
    EXPECT_EQ(screen_->objectName(), "frmPrinter");
    EXPECT_EQ(screen_->windowTitle(), "Printer");
    auto* list = child<QListWidget>("List1");
    ASSERT_EQ(list->count(), 2); // blank names are left out
    EXPECT_EQ(list->item(1)->text(), "Thermal");
    EXPECT_EQ(child<QTableWidget>("MSDP")->rowCount(), 0);
    for (const char* b : {"Command4", "Command5", "Command6", "Command7"})
        EXPECT_NE(child<QPushButton>(b), nullptr) << b;
    EXPECT_EQ(child<QPushButton>("Command6")->text(), "Set Selected as Default");
}

TEST_P(PrinterSettingsScreenTest, AddSetDefaultAndRemoveThroughTheButtons) {
    addInstalled(0);
    addInstalled(1);
    EXPECT_EQ(gridNames(), (QStringList{"Laser", "Thermal"}));
    // Adding Laser again gives the error message instead of a second row.
    addInstalled(0);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "Selected printer already exist. Cannot add again");
    EXPECT_EQ(dialogs_.shown[0].title, "Printer exist");
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);

    // Row 1 of the grid is Thermal.
    child<QTableWidget>("MSDP")->setCurrentCell(1, 1);
    click("Command6");
    EXPECT_EQ(gridNames(), (QStringList{"Laser", "Thermal*"}));
    // Setting the default also retitles the main window with the caption.
    EXPECT_EQ(main_->windowTitle(), "Cellvane System    (Printer : Thermal )");
    EXPECT_EQ(system_.defaults, QStringList{"Thermal"});
    EXPECT_EQ(context_->values.DefPrinterName, "Thermal");

    child<QTableWidget>("MSDP")->setCurrentCell(1, 1);
    // Removing Thermal, the default, leaves Laser flagged and copied into the values; the next
    // removal empties the grid.
    click("Command5");
    EXPECT_EQ(gridNames(), (QStringList{"Laser*"}));
    EXPECT_EQ(context_->values.DefPrinterName, "Laser");
    click("Command5");
    EXPECT_TRUE(gridNames().isEmpty());
}

TEST_P(PrinterSettingsScreenTest, SystemThatRefusesTheDefaultIsReported) {
    addInstalled(0);
    system_.refuse = true;
    child<QTableWidget>("MSDP")->setCurrentCell(0, 1);
    click("Command6");
    ASSERT_EQ(dialogs_.shown.size(), 1);
    // The message carries the system's own error text, while the row is still flagged.
    EXPECT_TRUE(dialogs_.shown[0].text.contains("lpoptions: refused"));
    EXPECT_EQ(gridNames(), QStringList{"Laser*"});
}

TEST_P(PrinterSettingsScreenTest, AddWithNothingSelectedDoesNothing) {
    // Row -1 leaves nothing selected in List1.
    child<QListWidget>("List1")->setCurrentRow(-1);
    click("Command4");
    EXPECT_TRUE(gridNames().isEmpty());
    EXPECT_TRUE(dialogs_.shown.isEmpty());
}

CELLSTORE_INSTANTIATE_ENGINES(PrinterSettingsScreenTest);

} // namespace
