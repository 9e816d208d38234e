/*
 * Runs the customer or supplier accounts screen on the tables that ledgerTables picks for the
 * ledger kind. The account comes from lookup, pick or openAccount, which all end in show; show
 * loads the panel, picks the next S.No and refills the ledger list. save writes a manual entry
 * through SaveManualEntry and keeps its row id and number, so a later save hands that same row
 * back. edit loads a listed manual entry for correction, and clear resets everything but the Code
 * text. Messages and refusals go through the dialogs, and each step leaves focus_ on the box the
 * cursor should go to next.
 */
#include "accounts/AccountLedger.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "reports/Report.h"

namespace cellstore {

namespace {
// Text that does not parse as money counts as zero, so "abc" or an empty box behaves like "0".
Money amountOf(const QString& text) {
    return Money::parse(text.trimmed()).value_or(Money());
}
QString amountText(Money m) {
    return m.toString();
}
} // namespace

// t_ refers to the table and column names of the chosen ledger kind; all the SQL below is built
// from them.
AccountLedger::AccountLedger(Ledger ledger, Database& db, Dialogs& dialogs, const Clock& clock,
                             AccountRights rights)
    : ledger_(ledger), t_(ledgerTables(ledger)), db_(db), dialogs_(dialogs), clock_(clock),
      rights_(rights), list_(std::make_unique<GridQueryModel>(db)),
      selection_(std::make_unique<GridQueryModel>(db)) {}

AccountLedger::~AccountLedger() = default;

QString AccountLedger::title() const {
    return t_.partyWord + QStringLiteral(" Accounts");
}

void AccountLedger::open() {
    // The report heading switch is read once, when the screen opens; statementAccount's callers
    // get it through heading().
    heading_ = reportHeadingFlag(db_, ledger_ == Ledger::Customer ? info::kCustomerAccounts
                                                                  : info::kSupplierAccounts);
    clear();
}

Money AccountLedger::newBal() const {
    const Money rec = amountOf(recovery), pay = amountOf(payments);
    // Example: Prev Bal 1000 with Recovery 300 and Payments 0 gives 700 for a customer (he paid)
    // and 1300 for a supplier (the shop owes more).
    return ledger_ == Ledger::Customer ? prevBal_ - rec + pay : prevBal_ + rec - pay;
}

void AccountLedger::show(qint64 key, const QString& name, const QString& address, Money balance) {
    account_ = key;
    // With no row id, the next save starts a new entry rather than correcting one from an earlier
    // account.
    entryRow_.reset();
    code = QString::number(key);
    name_ = name;
    address_ = address;
    prevBal_ = balance;
    details.clear();
    recovery = QStringLiteral("0");
    payments = QStringLiteral("0");
    // The S.No is numbered within this account's own ledger rows, not across the whole ledger
    // table.
    sno_ = NextNumberWhere(db_, t_.ledger, QStringLiteral("SNO"),
                           Where(t_.key + QStringLiteral("=?"), {key}));
    refillList();
    focus_ = LedgerBox::Details;
}

bool AccountLedger::openAccount(qint64 key) {
    QString name, address;
    Money balance;
    {
        // Only regular accounts (Typ=0) open; the block ends the Rows before show runs its own
        // queries.
        Rows q = db_.select(QStringLiteral("SELECT %1, Address, Balance FROM %2 WHERE %3=? AND "
                                           "Typ=0")
                                .arg(t_.name, t_.party, t_.key),
                            {key});
        if (!q.next()) return false;
        name = reportText(q.value(0));
        address = reportText(q.value(1));
        balance = Money::fromVariant(q.value(2));
    }
    show(key, name, address, balance);
    hideSelection();
    return true;
}

void AccountLedger::lookup() {
    const QString text = code.trimmed();
    bool isNumber = false;
    const qint64 key = text.toLongLong(&isNumber);
    // A number that matches no regular account is not refused: it falls through to the name
    // search, so "12" also finds names containing "12".
    if (isNumber && openAccount(key)) return;
    if (text.isEmpty()) return;
    const Where byName(db_.dialect().likeIgnoringCase(t_.name), {Dialect::containsPattern(text)});
    // Counting first means no selection list appears for a text that matches nobody.
    if (CountRows(db_, t_.party, byName) == 0) return;
    selection_->setQuery(QStringLiteral("SELECT %1, %2, Address, Balance FROM %3 WHERE %4 "
                                        "ORDER BY %2, %1")
                             .arg(t_.key, t_.name, t_.party, byName.sql),
                         byName.values);
    selectionShown_ = selection_->rowCount() > 0;
    if (selectionShown_) focus_ = LedgerBox::Selection;
}

void AccountLedger::pick(int row) {
    if (!selectionShown_ || row < 0 || row >= selection_->rowCount()) return;
    // Column 1 holds the key, because the grid model puts its row number in column 0, as in the
    // ledger list.
    const qint64 key = selection_->data(selection_->index(row, 1), Qt::EditRole).toLongLong();
    hideSelection();
    code = QString::number(key);
    openAccount(key);
    // The cursor goes to Details even when openAccount found no regular account.
    focus_ = LedgerBox::Details;
}

void AccountLedger::hideSelection() {
    selectionShown_ = false;
}

void AccountLedger::leaveRecovery() {
    // Keeps at most one amount non-zero: leaving Recovery at 300 resets Payments to "0", while
    // leaving it at 0 changes nothing.
    if (amountOf(recovery) != Money()) payments = QStringLiteral("0");
}

void AccountLedger::leavePayments() {
    if (amountOf(payments) != Money()) recovery = QStringLiteral("0");
}

void AccountLedger::refillList() {
    if (!account_) {
        // The header alone.
        list_->setQuery(QStringLiteral("SELECT SNO, Dat AS Dated, Details, AmtDue, %1, Balance, "
                                       "RefNo, LOC, RowID FROM %2 WHERE 1=0")
                            .arg(t_.paid, t_.ledger));
        return;
    }
    // RowID breaks ties between entries that share an S.No, so the newest row still comes first.
    list_->setQuery(QStringLiteral("SELECT SNO, Dat AS Dated, Details, AmtDue, %1, Balance, RefNo, "
                                   "LOC, RowID FROM %2 WHERE %3=? ORDER BY SNO DESC, RowID DESC")
                        .arg(t_.paid, t_.ledger, t_.key),
                    {*account_});
}

bool AccountLedger::refuse(const QString& text, const QString& title, LedgerBox box) {
    dialogs_.message(text, title, MessageIcon::Error);
    focus_ = box;
    return false;
}

bool AccountLedger::save() {
    // Without the save right it returns false without showing any message.
    if (!rights_.save) return false;
    // Only an account that was looked up takes entries: a code typed but not
    // looked up, or one that matches nobody, is refused like an empty one.
    if (code.trimmed().isEmpty() || !account_ || code.trimmed() != QString::number(*account_))
        return refuse(QStringLiteral("Enter Code Please."), QStringLiteral("Code"),
                      LedgerBox::Code);
    if (details.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Details"), QStringLiteral("Details"),
                      LedgerBox::Details);
    const Money rec = amountOf(recovery), pay = amountOf(payments);
    if (rec == Money() && pay == Money())
        return refuse(QStringLiteral("Enter Amount please."), QStringLiteral("Amount"),
                      LedgerBox::Recovery);
    ManualEntry entry;
    entry.account = *account_;
    entry.rowId = entryRow_;
    // sno_ is 0 after clear or before any account, so the number is recomputed for the account at
    // save time.
    entry.sno = sno_ > 0 ? sno_
                         : NextNumberWhere(db_, t_.ledger, QStringLiteral("SNO"),
                                           Where(t_.key + QStringLiteral("=?"), {*account_}));
    entry.details = details;
    // Customers: Recovery is received, Payments raise what he owes.
    // Suppliers: Recovery raises what the shop owes, Payments lower it.
    entry.due = ledger_ == Ledger::Customer ? pay : rec;
    entry.paid = ledger_ == Ledger::Customer ? rec : pay;
    const SavedEntry saved = SaveManualEntry(db_, ledger_, entry, clock_.today());
    // Keeping the saved row id and S.No means pressing Save again passes this row back instead of
    // a new one.
    entryRow_ = saved.rowId;
    sno_ = saved.sno;
    details = details.trimmed();
    refillList();
    dialogs_.message(QStringLiteral("Record Saved."), QStringLiteral("Save"),
                     MessageIcon::Information);
    focus_ = LedgerBox::Clear;
    return true;
}

bool AccountLedger::edit(int row) {
    if (!account_ || row < 0 || row >= list_->rowCount()) return false;
    if (!rights_.edit) {
        dialogs_.message(QStringLiteral("User rights restrictions."), QStringLiteral("User Rights"),
                         MessageIcon::Error);
        return false;
    }
    const auto cell = [&](int column) {
        return list_->data(list_->index(row, column), Qt::EditRole);
    };
    // A non-zero LOC marks an entry written by a document; only manual entries (LOC 0) can be
    // loaded here.
    if (cell(LocCol).toInt() != 0) {
        dialogs_.message(QStringLiteral("Invoice Record cannot be updated here."),
                         QStringLiteral("Invoice Record"), MessageIcon::Error);
        focus_ = LedgerBox::List;
        return false;
    }
    const Money due = Money::fromVariant(cell(DueCol));
    const Money paid = Money::fromVariant(cell(PaidCol));
    const Money balance = Money::fromVariant(cell(BalanceCol));
    entryRow_ = cell(RowIdCol).toLongLong();
    sno_ = cell(SnoCol).toLongLong();
    details = cell(DetailsCol).toString();
    // This is the inverse of the due/paid mapping in save, so saving without changes writes the
    // same amounts back.
    recovery = amountText(ledger_ == Ledger::Customer ? paid : due);
    payments = amountText(ledger_ == Ledger::Customer ? due : paid);
    // Undoes the entry's effect on the stored balance. Example: balance 700 with due 0 and paid
    // 300 gives Prev Bal 1000, from which newBal computes 700 again.
    prevBal_ = balance - due + paid;
    {
        Rows q = db_.select(
            QStringLiteral("SELECT %1, Address FROM %2 WHERE %3=?").arg(t_.name, t_.party, t_.key),
            {*account_});
        // If the account row is gone, the name and address already on the panel stay.
        if (q.next()) {
            name_ = reportText(q.value(0));
            address_ = reportText(q.value(1));
        }
    }
    focus_ = LedgerBox::Details;
    return true;
}

// Code is left as typed, so Enter in Code can look the same account up again.
void AccountLedger::clear() {
    account_.reset();
    entryRow_.reset();
    sno_ = 0;
    recovery.clear();
    payments.clear();
    prevBal_ = Money();
    name_.clear();
    address_.clear();
    details.clear();
    selectionShown_ = false;
    refillList();
    focus_ = LedgerBox::Code;
}

std::optional<qint64> AccountLedger::statementAccount() const {
    bool isNumber = false;
    // Reads the Code text rather than account_, so a regular account's key that was typed but
    // never looked up is still accepted.
    const qint64 key = code.trimmed().toLongLong(&isNumber);
    if (!isNumber) return std::nullopt;
    if (CountRows(db_, t_.party, Where(t_.key + QStringLiteral("=? AND Typ=0"), {key})) == 0)
        return std::nullopt;
    return key;
}

} // namespace cellstore
