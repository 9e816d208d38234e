// One test per accounts screen: its keys, cursor and messages.
#include "accounts/ui/BankScreen.h"
#include "accounts/ui/CashBookScreen.h"
#include "accounts/ui/ExpensesScreen.h"
#include "accounts/ui/LedgerScreen.h"
#include "masters/ui/ScreenTestContext.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class AccountScreensTest : public EngineTest {
protected:
    template <typename T> T* child(QWidget& screen, const char* name) {
        T* w = screen.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_P(AccountScreensTest, CustomerAccountsTakeAnEntryFromTheKeyboard) {
    db().run("INSERT INTO Customer (CID, CName, Address, Balance, Typ) VALUES "
             "(1, 'Bilal', 'Mall Road', 1000, 0)");
    db().run(
        "INSERT INTO CustAcc (SNO, CID, Dat, RefNo, Details, BillTot, AmtDue, AmtRec, "
        "Balance, LOC) VALUES (1, 1, '2021-03-01', 4, 'Sale Inv # :4', 1000, 1000, 0, 1000, 1)");
    ScreenContext s(db());
    LedgerScreen screen(s.context, Ledger::Customer, AccountRights::all());
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmCustAcc");
    auto* code = child<QLineEdit>(screen, "code");
    EXPECT_EQ(QApplication::focusWidget(), code);
    type("1");
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(screen, "name")->text(), "Bilal");
    EXPECT_EQ(child<QLineEdit>(screen, "prevBal")->text(), "1000");
    EXPECT_EQ(child<QLineEdit>(screen, "sno")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "details"));
    type("cash");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "recovery"));
    type("3x00");
    EXPECT_EQ(child<QLineEdit>(screen, "recovery")->text(), "300");
    EXPECT_EQ(child<QLineEdit>(screen, "newBal")->text(), "700");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "payments"));
    EXPECT_EQ(child<QLineEdit>(screen, "payments")->text(), "0");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "Save"));
    press(Qt::Key_Return);
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "Record Saved.");
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "Clear"));
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(700));

    // The invoice's entry cannot be corrected here.
    auto* ledger = child<QTableView>(screen, "ledger");
    ASSERT_EQ(ledger->model()->rowCount(), 2);
    ledger->setCurrentIndex(ledger->model()->index(1, 1));
    emit ledger->doubleClicked(ledger->currentIndex());
    EXPECT_EQ(s.dialogs.shown.last().text, "Invoice Record cannot be updated here.");

    // Another screen asks for an account by its key.
    child<QPushButton>(screen, "Clear")->click();
    EXPECT_TRUE(child<QLineEdit>(screen, "name")->text().isEmpty());
    showLedgerAccount(&screen, "1");
    EXPECT_EQ(child<QLineEdit>(screen, "name")->text(), "Bilal");
    EXPECT_EQ(child<QLineEdit>(screen, "sno")->text(), "3");
}

TEST_P(AccountScreensTest, BankDepositsShowTheirRunningBalanceAndFollowTheRights) {
    db().run("INSERT INTO Bank (BID, Name, AccNo, AcTitle, PhNo) VALUES (1, 'HBL', '1', 'S', '2')");
    ScreenContext s(db());
    AccountRights rights = AccountRights::all();
    rights.remove = false;
    BankScreen screen(s.context, rights, [](const QString&) { return true; });
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmBank");
    EXPECT_FALSE(child<QPushButton>(screen, "bankDelete")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(screen, "depositDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(screen, "depositSave")->isEnabled());
    screen.showTab(BankTab::Deposit);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "depositDetails"));
    EXPECT_EQ(child<QLineEdit>(screen, "depositSno")->text(), "1");
    type("cheque");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "depositAmount"));
    type("1000");
    child<QPushButton>(screen, "depositSave")->click();
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    EXPECT_EQ(child<QTableView>(screen, "depositList")->model()->rowCount(), 1);
    EXPECT_TRUE(
        child<QLabel>(screen, "depositBanner")->text().contains("Current Balance: 1000.00"));
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "depositClear"));
    // An amount of 0 is refused with the cursor in Amount.
    child<QPushButton>(screen, "depositClear")->click();
    type("x");
    child<QPushButton>(screen, "depositSave")->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "Enter the Amount, please");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "depositAmount"));
}

TEST_P(AccountScreensTest, ExpensesTakeAHeadThenAnExpense) {
    ScreenContext s(db());
    ExpensesScreen screen(s.context, AccountRights::all());
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmExpenses");
    // No head yet: Save shows the head tab.
    child<QPlainTextEdit>(screen, "details")->setPlainText("bill");
    child<QLineEdit>(screen, "amount")->setText("250");
    child<QPushButton>(screen, "Save")->click();
    EXPECT_EQ(s.dialogs.shown.last().text, "Enter expense head Please");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "headName"));
    EXPECT_EQ(child<QLineEdit>(screen, "headId")->text(), "1");
    type("Electricity");
    child<QPushButton>(screen, "headSave")->click();
    EXPECT_EQ(child<QTableView>(screen, "heads")->model()->rowCount(), 1);

    auto* tabs = screen.findChild<QTabWidget*>();
    tabs->setCurrentIndex(0);
    EXPECT_EQ(child<QComboBox>(screen, "head")->currentText(), "1     Electricity");
    child<QPushButton>(screen, "Save")->click();
    EXPECT_EQ(child<QTableView>(screen, "list")->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(screen, "listSum")->text(), "250");
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "Clear"));
    EXPECT_EQ(value(db(), "SELECT HName FROM Expenses WHERE SNO=1").toString(), "Electricity");
}

TEST_P(AccountScreensTest, CashBookRefreshesOnEveryTickAndRefusesAnEmptyDetailReport) {
    db().run(
        "INSERT INTO Customer (CID, CName, Address, Balance, Typ) VALUES (1, 'Bilal', '', 0, 0)");
    db().run(
        "INSERT INTO CustAcc (SNO, CID, Dat, RefNo, Details, BillTot, AmtDue, AmtRec, Balance, "
        "LOC) VALUES (1, 1, '2021-03-05', 0, 'cash', 0, 0, 700, 0, 0)");
    ScreenContext s(db());
    CashBookScreen screen(s.context);
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmCBook");
    EXPECT_EQ(child<QTableView>(screen, "sales")->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(screen, "saleTotal")->text(), "700");
    EXPECT_EQ(child<QLabel>(screen, "net")->text(), "700");
    for (const char* box :
         {"purchasePayments", "saleRecovery", "purchaseReturn", "saleReturn", "expenses"})
        child<QCheckBox>(screen, box)->click();
    EXPECT_EQ(child<QTableView>(screen, "sales")->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(screen, "net")->text(), "0");
    child<QPushButton>(screen, "Detail Report")->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "No record to print.");
    EXPECT_EQ(s.dialogs.shown[0].title, "No Record");
}

CELLSTORE_INSTANTIATE_ENGINES(AccountScreensTest);

} // namespace
