// The wiring of the report screens, the stock card and the dashboard's figures.
#include "masters/ui/ScreenTestContext.h"
#include "reports/ReportShop.h"
#include "reports/ui/FiguresPanel.h"
#include "reports/ui/ItemStockScreen.h"
#include "reports/ui/PeriodReportScreen.h"
#include "reports/ui/StockCardScreen.h"
#include "shell/ui/Dashboard.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// Fixture for the report screens. Each test starts from the report shop's rows, added to the
// engine's database once the base setup has run, and uses them to check row counts and figures.
class ReportScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addReportShop(db());
    }
    // Finds a widget by type and object name. A missing widget is recorded as a failure that names
    // it, but null is still returned, so later lines that use the result rely on it being found.
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
};

// Drives the sale report the way a user does. The company combo only works once its tick is set,
// Return on the focused Show List button lists the rows, and then the kind switch and the
// spreadsheet export are checked.
TEST_P(ReportScreensTest, SaleReportListsByTheTickedCriteriaAndSavesASpreadsheet) {
    ScreenContext s(db());
    // No parent is given, so the unique_ptr on the next line is the screen's only owner.
    auto* screen = static_cast<PeriodReportScreen*>(createSaleReportScreen(s.context, nullptr));
    std::unique_ptr<QWidget> owner(screen);
    ASSERT_TRUE(showActive(*screen));
    EXPECT_EQ(screen->objectName(), "frmSaleRep");
    EXPECT_TRUE(child<QRadioButton>(*screen, "optKind0")->isChecked()); // Sale+Return
    EXPECT_TRUE(child<QCheckBox>(*screen, "chkDate")->isChecked());
    EXPECT_EQ(child<QDateEdit>(*screen, "dtpFrom")->date(), QDate(2021, 3, 1));
    auto* companies = child<QComboBox>(*screen, "cboCompany");
    EXPECT_FALSE(companies->isEnabled());
    child<QCheckBox>(*screen, "chkCompany")->click();
    EXPECT_TRUE(companies->isEnabled());
    // Combo entries read as the code, five spaces, then the name; the stock card and the user list
    // below use the same form.
    companies->setCurrentIndex(companies->findText("10012     Xiaomi"));

    // Return reaches the widget that has focus, so focusing the button first makes the key press
    // act like a click on it.
    child<QPushButton>(*screen, "cmdShowList")->setFocus();
    press(Qt::Key_Return);
    auto* grid = child<QTableView>(*screen, "grdList");
    // Only one sale row belongs to the chosen company.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Column 5 holds the item name.
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), "Redmi 9 Grey");
    EXPECT_FALSE(grid->isColumnHidden(0)); // the row number shows on these screens

    // Choosing "Sale" resets the criteria and takes the numbers from the invoices.
    child<QRadioButton>(*screen, "optKind1")->click();
    EXPECT_FALSE(child<QCheckBox>(*screen, "chkCompany")->isChecked());
    // The invoice-number range is filled in as soon as the kind changes, with no listing needed.
    EXPECT_EQ(child<QLineEdit>(*screen, "txtToNo")->text(), "2");

    QTemporaryDir dir;
    // The scripted file dialog hands back this path when the export asks where to save.
    s.dialogs.files << dir.filePath("sale.xlsx");
    child<QPushButton>(*screen, "cmdXlsx")->click();
    EXPECT_TRUE(QFile::exists(dir.filePath("sale.xlsx")));
    // A successful export shows no message.
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

// The purchase report opens with the date filter off. Its party box is labelled Supplier, and its
// buttons follow the Purchase report right.
TEST_P(ReportScreensTest, PurchaseReportOpensWithoutADateAndFollowsItsRight) {
    ScreenContext s(db());
    auto* screen = static_cast<PeriodReportScreen*>(createPurchaseReportScreen(s.context, nullptr));
    std::unique_ptr<QWidget> owner(screen);
    EXPECT_EQ(screen->objectName(), "frmPurchRep");
    EXPECT_FALSE(child<QCheckBox>(*screen, "chkDate")->isChecked());
    EXPECT_EQ(child<QCheckBox>(*screen, "chkParty")->text(), "Supplier");
    // With no date limit, every purchase row in the shop is listed.
    child<QPushButton>(*screen, "cmdShowList")->click();
    EXPECT_EQ(child<QTableView>(*screen, "grdList")->model()->rowCount(), 5);

    // The right is read when a screen is built. The change therefore shows only on the screen
    // created next, and the first screen is left as it was.
    s.context.session.rights.set(Section::Purchase, Flag::Report, false);
    std::unique_ptr<QWidget> without(createPurchaseReportScreen(s.context, nullptr));
    for (const char* button : {"cmdShowList", "cmdReport", "cmdXlsx"})
        EXPECT_FALSE(child<QPushButton>(*without, button)->isEnabled()) << button;
    // Close stays usable without the right, so the screen can still be left.
    EXPECT_TRUE(child<QPushButton>(*without, "cmdClose")->isEnabled());
}

// The category list is usable only while its tick is set. Report refuses an empty choice, and
// removing the tick clears every checked entry.
TEST_P(ReportScreensTest, ItemStockTicksCategoriesOnlyWhileUseItemCategoryIsTicked) {
    ScreenContext s(db());
    std::unique_ptr<QWidget> screen(createItemStockScreen(s.context, nullptr));
    EXPECT_EQ(screen->objectName(), "frmItemStock");
    // Both options are checked at once, so they sit in separate radio groups.
    EXPECT_TRUE(child<QRadioButton>(*screen, "optMobiles")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*screen, "optThermal")->isChecked());
    auto* list = child<QListWidget>(*screen, "lstCategory");
    ASSERT_EQ(list->count(), 3);
    EXPECT_FALSE(list->isEnabled());
    child<QCheckBox>(*screen, "chkCategory")->click();
    EXPECT_TRUE(list->isEnabled());
    // Report with the list enabled but nothing checked shows a message instead of a report.
    child<QPushButton>(*screen, "cmdReport")->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "No Category is selected");
    list->item(1)->setCheckState(Qt::Checked);
    child<QCheckBox>(*screen, "chkCategory")->click(); // unticking unticks the entries
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

    // Item stock follows the Master Tables report right, not a reports section.
    s.context.session.rights.set(Section::MasterTables, Flag::Report, false);
    std::unique_ptr<QWidget> without(createItemStockScreen(s.context, nullptr));
    EXPECT_FALSE(child<QPushButton>(*without, "cmdReport")->isEnabled());
}

// The stock card filters on every keystroke, loads a clicked row into its boxes, and refuses a bad
// price. Its Save button follows the Master Tables save right.
TEST_P(ReportScreensTest, StockCardSearchesAsTheUserTypesAndLoadsAClickedRow) {
    ScreenContext s(db());
    std::unique_ptr<QWidget> screen(createStockCardScreen(s.context, nullptr));
    ASSERT_TRUE(showActive(*screen));
    EXPECT_EQ(screen->objectName(), "frmStockCard");
    auto* count = child<QLabel>(*screen, "lblCount");
    EXPECT_EQ(count->text(), "Items Displayed: 5");
    child<QLineEdit>(*screen, "txtSearch")->setFocus();
    // type sends keystrokes to the focused box. The filter and the count label update on each one,
    // so no button press is needed.
    type("333333333333333");
    EXPECT_EQ(count->text(), "Items Displayed: 1");
    auto* grid = child<QTableView>(*screen, "grdItems");
    EXPECT_TRUE(grid->isColumnHidden(14)); // the code
    EXPECT_FALSE(grid->isColumnHidden(5)); // the name
    // Emitting the signal directly stands for a mouse click on the name cell of the single row
    // left.
    grid->clicked(grid->model()->index(0, 5));
    EXPECT_EQ(child<QLineEdit>(*screen, "txtCode")->text(), "H1");
    EXPECT_EQ(child<QLineEdit>(*screen, "txtName")->text(), "Nokia 3310 Blue");
    // The company combo follows the loaded row, in the same code-and-name form.
    EXPECT_EQ(child<QComboBox>(*screen, "cboCompany")->currentText(), "1     Nokia");

    // A refused save puts the cursor in the box to mend.
    auto* sale = child<QLineEdit>(*screen, "txtSale");
    sale->setText("900");
    child<QPushButton>(*screen, "cmdSave")->click();
    EXPECT_EQ(s.dialogs.shown.value(0).title, "Price?");
    EXPECT_EQ(QApplication::focusWidget(), sale);
    // Clear empties the text boxes and puts the sale price back to 0, not to an empty box.
    child<QPushButton>(*screen, "cmdClear")->click();
    EXPECT_TRUE(child<QLineEdit>(*screen, "txtCode")->text().isEmpty());
    EXPECT_EQ(sale->text(), "0");

    s.context.session.rights.set(Section::MasterTables, Flag::Save, false);
    std::unique_ptr<QWidget> without(createStockCardScreen(s.context, nullptr));
    EXPECT_FALSE(child<QPushButton>(*without, "cmdSave")->isEnabled());
}

// The dashboard builds its figures panel only when the session holds the Sale report right.
TEST_P(ReportScreensTest, DashboardShowsTheFiguresOnlyWithTheSaleReportsRight) {
    ScreenContext s(db());
    Dashboard dashboard(s.context, {});
    ASSERT_TRUE(dashboard.figures());
    // loadFigures fills the panel from the database; figureText returns each figure as shown, with
    // commas between thousands.
    dashboard.loadFigures();
    EXPECT_EQ(dashboard.figures()->figureText("SalesMonth"), "80,600");
    EXPECT_EQ(dashboard.figures()->figureText("ReturnsToday"), "56,000");
    EXPECT_EQ(dashboard.figures()->figureText("StockValue"), "114,500");
    // The sales chart holds one entry per day, kFigureDays in all.
    EXPECT_EQ(dashboard.figures()->findChild<SalesChart*>()->days().size(), kFigureDays);

    s.context.session.rights.set(Section::Sale, Flag::Report, false);
    Dashboard plain(s.context, {});
    // Without the right there is no panel at all: figures() is null and no FiguresPanel child
    // exists.
    EXPECT_FALSE(plain.figures());
    EXPECT_FALSE(plain.findChild<FiguresPanel*>());
}

// Instantiates every TEST_P above once for each engine the test support provides.
CELLSTORE_INSTANTIATE_ENGINES(ReportScreensTest);

} // namespace
