/*
 * Drives the data-clearing screen as a user would. The box of table choices stays hidden and
 * Proceed stays disabled until the password typed into txtAdminPW matches the stored one. The test
 * keys a wrong password, then the right one, ticks the customer box and presses Proceed. It then
 * checks which tables were emptied and which messages the scripted dialogs recorded.
 */
#include "maintenance/ui/DataClearScreen.h"
#include "database/InfoSettings.h"
#include "maintenance/MaintenanceData.h"
#include "masters/ui/ScreenTestContext.h"
#include "shell/AdminPassword.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class DataClearScreenTest : public EngineTest {};

TEST_P(DataClearScreenTest, ThePasswordShowsTheBoxesAndProceedEmpties) {
    addWholeShop(db());
    QTemporaryDir copies;
    // The copy folder is set to a temporary directory that exists for the whole test, written with
    // a trailing slash in the same form the Data Settings screen shows a location.
    SetInfoText(db(), info::kCopyFolder, copies.path() + "/");
    StoreAdminPassword(db(), "Secret9");
    ScreenContext s(db());
    DataClearScreen screen(s.context);
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmDataClear");
    EXPECT_EQ(screen.windowTitle(), "Emptify Data Base");
    auto* boxes = screen.findChild<QGroupBox*>("fraBoxes");
    auto* proceed = screen.findChild<QPushButton*>("Proceed");
    EXPECT_FALSE(boxes->isVisible());
    EXPECT_FALSE(proceed->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("txtAdminPW"));

    // The first letter is lower case, and the check is case-sensitive, so this is refused and
    // focus returns to the password box.
    type("secret9");
    press(Qt::Key_Return);
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "Admin password is invalid. Cannot proceed.");
    EXPECT_FALSE(boxes->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("txtAdminPW"));

    // Ctrl+A selects the rejected text so the next typing replaces it; the spaces around the right
    // password are ignored.
    press(Qt::Key_A, Qt::ControlModifier);
    type(" Secret9 ");
    press(Qt::Key_Return);
    EXPECT_TRUE(boxes->isVisible());
    EXPECT_TRUE(proceed->isEnabled());

    auto* customer = screen.findChild<QCheckBox*>("chkCustomer");
    auto* sales = screen.findChild<QCheckBox*>("chkSaleRecord");
    customer->setFocus();
    // Space toggles the focused customer box. Ticking it also ticks the sale-record box and locks
    // it, and the customer box turns bold.
    press(Qt::Key_Space);
    EXPECT_TRUE(sales->isChecked());
    EXPECT_FALSE(sales->isEnabled());
    EXPECT_TRUE(customer->font().bold());

    proceed->setFocus();
    press(Qt::Key_Return);
    // Only the ticked tables are emptied: customers go, and so do InvM rows because sale records
    // were forced on, while Supplier keeps its one row.
    EXPECT_EQ(count(db(), "Customer"), 0);
    EXPECT_EQ(count(db(), "InvM"), 0);
    EXPECT_EQ(count(db(), "Supplier"), 1);
    EXPECT_TRUE(s.dialogs.shown.last().text.startsWith("Database Emptified."));
    EXPECT_TRUE(customer->isChecked()); // the boxes stay as they were
}

CELLSTORE_INSTANTIATE_ENGINES(DataClearScreenTest);

} // namespace
