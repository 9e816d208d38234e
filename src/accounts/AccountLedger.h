#pragma once

#include "accounts/AccountRights.h"
#include "accounts/LedgerEntries.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "database/GridQueryModel.h"

#include <QString>

#include <memory>
#include <optional>

namespace cellstore {

// The boxes of an accounts screen the cursor can be put in.
enum class LedgerBox { None, Code, Details, Recovery, Payments, Save, Clear, List, Selection };

// The state and the work of the "Customer Accounts" and "Supplier Accounts"
// screens: one regular account at a time, its ledger (newest entry first),
// and a manual entry being written or corrected. Entries written by the
// documents are never changed here. Messages go through `dialogs`.
class AccountLedger {
public:
    // Columns of the ledger list (after the hidden row number 0).
    enum ListColumn {
        SnoCol = 1,
        DateCol,
        DetailsCol,
        DueCol,
        PaidCol,
        BalanceCol,
        RefCol,
        LocCol,
        RowIdCol
    };

    AccountLedger(Ledger ledger, Database& db, Dialogs& dialogs, const Clock& clock,
                  AccountRights rights);
    ~AccountLedger();

    Ledger ledger() const { return ledger_; }
    // "Customer Accounts" or "Supplier Accounts".
    QString title() const;
    // Opening: reads the section's report-heading switch; the cursor in Code.
    void open();

    // The boxes.
    QString code;
    QString details;
    QString recovery, payments; // digits only
    const QString& name() const { return name_; }
    const QString& address() const { return address_; }
    // "S.No": the number of the entry being written (0: none).
    qint64 sno() const { return sno_; }
    Money prevBal() const { return prevBal_; }
    // "New Bal", from Prev Bal and the two amounts as they stand.
    Money newBal() const;
    // The account on the panel, once looked up.
    std::optional<qint64> account() const { return account_; }

    // Enter in Code: the regular account with that key, or else the
    // selection list of the accounts whose name contains the text.
    void lookup();
    // Opens the regular account `key` (what another screen asks for); false
    // when there is none.
    bool openAccount(qint64 key);
    // The selection list ("Select Customer"), shown while it holds accounts.
    bool selectionShown() const { return selectionShown_; }
    GridQueryModel& selection() { return *selection_; }
    void pick(int row);
    void hideSelection();

    // Leaving an amount box with a value other than 0 sets the other one to 0.
    void leaveRecovery();
    void leavePayments();

    // The account's ledger, newest entry first (only the header before an
    // account is chosen). RefNo, Loc and the row id are hidden columns.
    GridQueryModel& list() { return *list_; }
    static bool hiddenListColumn(int column) { return column == 0 || column >= RefCol; }

    // "Save": checks, writes the entry and recalculates the account; false
    // when a check refused (the message shown, nothing written).
    bool save();
    // A double-click on ledger row `row`: loads a manual entry for correction.
    bool edit(int row);
    // "Clear": empties the panel and the list; Code keeps its text.
    void clear();
    // "Report": the account whose statement to show, with the section's
    // heading switch; none when there is no account on the panel.
    std::optional<qint64> statementAccount() const;
    bool heading() const { return heading_; }

    LedgerBox focus() const { return focus_; }
    const AccountRights& rights() const { return rights_; }

private:
    bool refuse(const QString& text, const QString& title, LedgerBox box);
    void show(qint64 key, const QString& name, const QString& address, Money balance);
    void refillList();

    Ledger ledger_;
    const LedgerTables& t_;
    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    AccountRights rights_;
    std::unique_ptr<GridQueryModel> list_, selection_;
    bool selectionShown_ = false;
    std::optional<qint64> account_;
    std::optional<qint64> entryRow_; // the entry being corrected, or the one saved last
    QString name_, address_;
    qint64 sno_ = 0;
    Money prevBal_;
    bool heading_ = false;
    LedgerBox focus_ = LedgerBox::Code;
};

} // namespace cellstore
