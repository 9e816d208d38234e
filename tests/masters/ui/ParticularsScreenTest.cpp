/*
 * Keyboard tests of the particulars screen, one per engine. They cover the Company tab, the Model
 * tab with its company search, the Suppliers and Category validation messages, and the buttons
 * enabled by the master-table rights. All tabs share the Save, Edit, Delete and Report buttons.
 * Messages go to the scripted dialogs and are checked there.
 */
#include "masters/ui/ParticularsScreen.h"
#include "masters/ui/ScreenTestContext.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class ParticularsScreenTest : public EngineTest {};

TEST_P(ParticularsScreenTest, ACompanyAndItsModelAreTypedAndSavedWithTheKeyboard) {
    // Apple is stored with key 1, so the key box proposes 2 and the company list later has two
    // rows.
    db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'Apple')");
    ScreenContext s(db());
    ParticularsScreen screen(s.context, s.all);
    ASSERT_TRUE(showActive(screen));
    auto* save = screen.findChild<QPushButton*>("Save");

    // Company tab: the cursor starts in the name box; Enter goes on to Save.
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("Company_name"));
    // The proposed key is 2, one past the existing company.
    EXPECT_EQ(screen.findChild<QLineEdit*>("Company_key")->text(), "2");
    type("Nokia");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), save);
    press(Qt::Key_Return);
    QSqlQuery q = db().run("SELECT CName FROM Company WHERE CMP=2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Nokia");
    // After saving, the list is refreshed to hold Apple and Nokia.
    EXPECT_EQ(screen.findChild<QTableView*>("Company_list")->model()->rowCount(), 2);

    // Model tab: search the company, pick it, type the model.
    screen.showTab(ParticularsTab::Model);
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("Model_search"));
    auto* company = screen.findChild<QComboBox*>("Model_company");
    // Before any search, the combo holds both companies.
    EXPECT_EQ(company->count(), 2);
    // Typing into the search box filters the combo; "NOK" leaves only Nokia, although the name is
    // stored as "Nokia".
    type("NOK");
    ASSERT_EQ(company->count(), 1);
    // Each combo item is the key, five spaces, then the name.
    EXPECT_EQ(company->currentText(), "2     Nokia");
    // Return moves from the search box to the combo, and from the combo to the model name.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), company);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("Model_name"));
    type("3310");
    // The first Return goes on to Save; the second presses it.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    q = db().run("SELECT MdID, MdName, Cmp FROM DevModels");
    ASSERT_TRUE(q.next());
    // The first model gets id 1, and its Cmp is 2, the Nokia picked in the combo.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "3310");
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());

    // A missing name puts the cursor back in its box.
    screen.showTab(ParticularsTab::Suppliers);
    // Only the supplier's name is typed, so the address is missing.
    type("Ali");
    // Clicking Save runs the same checks as reaching it by keyboard.
    save->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "Enter Address please.");
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("Suppliers_address"));
}

TEST_P(ParticularsScreenTest, ButtonsFollowTheMasterTablesRights) {
    ScreenContext s(db());
    // With only the middle right, Save and Report are disabled while Edit and Delete stay enabled.
    ParticularsScreen screen(s.context, MasterRights{false, true, false});
    EXPECT_FALSE(screen.findChild<QPushButton*>("Save")->isEnabled());
    EXPECT_TRUE(screen.findChild<QPushButton*>("Edit")->isEnabled());
    EXPECT_TRUE(screen.findChild<QPushButton*>("Delete")->isEnabled());
    EXPECT_FALSE(screen.findChild<QPushButton*>("Report")->isEnabled());
}

TEST_P(ParticularsScreenTest, ACategorysWarrantyTakesDigitsAndIsChecked) {
    ScreenContext s(db());
    ParticularsScreen screen(s.context, s.all);
    ASSERT_TRUE(showActive(screen));
    screen.showTab(ParticularsTab::Category);
    auto* warranty = screen.findChild<QLineEdit*>("Category_warranty");
    ASSERT_TRUE(warranty);
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("Category_name"));
    type("Phones");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), warranty);
    warranty->clear();
    // The warranty box drops keys that are not digits, so "1x2" becomes "12".
    type("1x2");
    EXPECT_EQ(warranty->text(), "12");
    press(Qt::Key_Return);
    press(Qt::Key_Return); // Save
    QSqlQuery q = db().run("SELECT CatName, Warranty FROM Category");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Phones");
    // The warranty is stored as the number 12 of months.
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());

    // Too many months: the message, and the cursor back in the box.
    screen.findChild<QLineEdit*>("Category_name")->setText("Tablets");
    // 121 months is refused, while 12 was accepted above.
    warranty->setText("121");
    screen.findChild<QPushButton*>("Save")->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].title, "Warranty");
    EXPECT_EQ(QApplication::focusWidget(), warranty);
}

CELLSTORE_INSTANTIATE_ENGINES(ParticularsScreenTest);

} // namespace
