/*
 * Exercises the data settings screen through its widgets, with scripted dialogs standing in for
 * file pickers and message boxes. One test picks a new data location, which enables the database
 * copy, then confirms the copy. The other test opens the query tab, unlocks the statement box with
 * the admin password and runs a SELECT whose rows land in the result grid.
 */
#include "maintenance/ui/DataSettingsScreen.h"
#include "database/InfoSettings.h"
#include "maintenance/MaintenanceData.h"
#include "masters/ui/ScreenTestContext.h"
#include "shell/AdminPassword.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class DataSettingsScreenTest : public EngineTest {};

TEST_P(DataSettingsScreenTest, ChoosingAFolderEnablesTheCopy) {
    QTemporaryDir dir;
    ScreenContext s(db());
    DataSettingsScreen screen(s.context);
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmDataSetting");
    EXPECT_EQ(screen.windowTitle(), "Data Settings and Copy");
    auto* copy = screen.findChild<QPushButton*>("Copy Database");
    EXPECT_FALSE(copy->isEnabled());
    // Before any folder is chosen, the location label holds a single space and Copy Database stays
    // disabled.
    EXPECT_EQ(screen.findChild<QLabel*>("lblLocation")->text(), " ");

    // The scripted file dialog returns a file inside the temporary folder. The label then shows
    // only that folder with a trailing slash, so <dir>/ABC.mdb shows as <dir>/.
    s.dialogs.files = {dir.path() + "/ABC.mdb"};
    screen.findChild<QPushButton*>("Change Location")->click();
    EXPECT_EQ(screen.findChild<QLabel*>("lblLocation")->text(), dir.path() + "/");
    EXPECT_TRUE(copy->isEnabled());
    // Answers yes to the copy's confirmation; Space on the focused button clicks it.
    s.dialogs.answers = {true};
    copy->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(s.dialogs.shown.last().text, "Data copy completed successfully.");
}

TEST_P(DataSettingsScreenTest, TheQueryTabAsksForThePasswordThenShowsRows) {
    addWholeShop(db());
    StoreAdminPassword(db(), "Secret9");
    ScreenContext s(db());
    DataSettingsScreen screen(s.context);
    ASSERT_TRUE(showActive(screen));
    auto* tabs = screen.findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(0), "Data Location and  Copy");
    // Index 2 is the query tab, and its statement box stays disabled until the password is
    // accepted.
    tabs->setCurrentIndex(2);
    auto* statement = screen.findChild<QLineEdit*>("txtStatement");
    EXPECT_FALSE(statement->isEnabled());
    screen.findChild<QLineEdit*>("txtAdminPW")->setFocus();
    type("Secret9");
    press(Qt::Key_Return);
    ASSERT_TRUE(statement->isEnabled());
    // Accepting the password moves focus to the statement box, so the query can be typed straight
    // away.
    EXPECT_EQ(QApplication::focusWidget(), statement);
    type("SELECT CName FROM Customer ORDER BY CID");
    press(Qt::Key_Return);
    auto* grid = screen.findChild<QTableWidget*>("grdResult");
    // Both customers from the shop data come back ordered by CID, and the second is named Sana.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "Sana");
}

CELLSTORE_INSTANTIATE_ENGINES(DataSettingsScreenTest);

} // namespace
