#pragma once

#include "accounts/AccountLedger.h"
#include "base/AppContext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cellstore {

// "Customer Accounts" (frmCustAcc) and "Supplier Accounts" (frmSuppAcc): an
// account's ledger with its manual entries. The state and the checks live in
// AccountLedger; this view copies its boxes into it before an action and
// shows the result.
class LedgerScreen : public QWidget {
    Q_OBJECT
public:
    LedgerScreen(AppContext& context, Ledger ledger, AccountRights rights,
                 QWidget* parent = nullptr);

    // Opens the regular account `key`, as the documents' "Acc" buttons ask.
    void showAccount(qint64 key);
    AccountLedger& ledger() { return ledger_; }

private:
    void pull();
    void push();
    void putCursor();
    void lookup();
    void pick();
    void save();
    void clear();
    void edit();
    void report();
    void showNewBal();

    AppContext& context_;
    AccountLedger ledger_;
    QLineEdit *code_, *name_, *address_, *prevBal_, *sno_, *details_, *recovery_, *payments_,
        *newBal_;
    QPushButton *save_, *clear_, *report_, *close_;
    QTableView *list_, *selection_;
    QLabel* selectionTitle_;
};

QWidget* createCustomerAccountsScreen(AppContext& context, QWidget* parent);
QWidget* createSupplierAccountsScreen(AppContext& context, QWidget* parent);
// Shows the account whose key `part` holds on an open accounts screen.
void showLedgerAccount(QWidget* screen, const QString& part);

} // namespace cellstore
