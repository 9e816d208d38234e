/*
 * Empties chosen groups of tables, after the admin password has been given and a dated copy of the
 * database file has been made. Each box maps to a list of DELETE or UPDATE statements. Ticking one
 * of the main boxes ticks its dependent boxes and locks them. proceed refuses until unlock has
 * succeeded, then collects the ticked statements in a fixed order without repeats, copies the
 * database, and runs everything in one transaction, recounting stock quantities if any stock table
 * was emptied. Any DbError shows a message and ends the call with nothing emptied.
 */
#include "maintenance/DataClear.h"

#include "database/InfoSettings.h"
#include "database/Recalc.h"
#include "maintenance/DatedCopies.h"
#include "shell/AdminPassword.h"

#include <QDir>

namespace cellstore {

namespace {
const QString kTitle = QStringLiteral("Database");

using B = ClearBox;

// The statements of each box. The lines of a document, the entries of a bank
// and the expenses of a head go first and by name, so nothing hangs on
// whether the database cascades its deletes.
QStringList statementsOf(ClearBox box) {
    switch (box) {
    case B::Customer:
        return {QStringLiteral("DELETE FROM Customer")};
    case B::Supplier:
        return {QStringLiteral("DELETE FROM Supplier")};
    case B::Devices:
        // The items go with their models, and the sale returns, whose lines
        // name the items, with them (its two other records are ticked with it).
        return {QStringLiteral("DELETE FROM DevModels"), QStringLiteral("DELETE FROM Devices"),
                QStringLiteral("DELETE FROM InvoiceR"), QStringLiteral("DELETE FROM InvR")};
    case B::OtherTables:
        return {QStringLiteral("DELETE FROM BStat"), QStringLiteral("DELETE FROM Bank"),
                QStringLiteral("DELETE FROM Expenses"), QStringLiteral("DELETE FROM ExpHead"),
                QStringLiteral("DELETE FROM Company")};
    case B::SaleRecord:
        return {QStringLiteral("DELETE FROM Invoice"), QStringLiteral("DELETE FROM InvM")};
    // Besides emptying the ledger, this zeroes every customer's balance; its InvoiceR and InvR
    // deletes are added separately in orderedStatements.
    case B::CustomerAccounts:
        return {QStringLiteral("DELETE FROM CustAcc"),
                QStringLiteral("UPDATE Customer SET Balance=0")};
    case B::PurchaseRecord:
        return {QStringLiteral("DELETE FROM Purchase"), QStringLiteral("DELETE FROM PurchM"),
                QStringLiteral("DELETE FROM PReturn"), QStringLiteral("DELETE FROM PRetM")};
    case B::SupplierAccounts:
        return {QStringLiteral("DELETE FROM SuppAcc"),
                QStringLiteral("UPDATE Supplier SET Balance=0")};
    case B::BankRecord:
        return {QStringLiteral("DELETE FROM BStat"), QStringLiteral("DELETE FROM Bank")};
    case B::Expenses:
        return {QStringLiteral("DELETE FROM Expenses"), QStringLiteral("DELETE FROM ExpHead")};
    case B::Company:
        return {QStringLiteral("DELETE FROM Company")};
    }
    return {};
}

// The order "Proceed" goes through the boxes. "Customer Accounts" comes
// twice: its ledger with the other ledgers, its sale returns after the sale
// record. A statement met a second time is not run again.
QStringList orderedStatements(const std::array<bool, kClearBoxCount>& ticked) {
    auto on = [&](ClearBox b) { return ticked[static_cast<size_t>(b)]; };
    QStringList all;
    auto take = [&](ClearBox b, const QStringList& statements) {
        if (!on(b)) return;
        for (const QString& s : statements)
            if (!all.contains(s)) all << s;
    };
    for (ClearBox b : {B::Customer, B::Supplier, B::Devices, B::OtherTables})
        take(b, statementsOf(b));
    take(B::CustomerAccounts, statementsOf(B::CustomerAccounts));
    take(B::SupplierAccounts, statementsOf(B::SupplierAccounts));
    take(B::SaleRecord, statementsOf(B::SaleRecord));
    take(B::CustomerAccounts,
         {QStringLiteral("DELETE FROM InvoiceR"), QStringLiteral("DELETE FROM InvR")});
    for (ClearBox b : {B::PurchaseRecord, B::BankRecord, B::Expenses, B::Company})
        take(b, statementsOf(b));
    return all;
}

// Tables are matched by the end of the statement with a leading space. "DELETE FROM InvoiceR"
// matches " InvoiceR" but not " Invoice", and UPDATE statements end in "=0", so they never match.
bool movesStock(const QString& statement) {
    for (const char* table : {" Devices", " Invoice", " InvoiceR", " Purchase", " PReturn"})
        if (statement.endsWith(QLatin1String(table))) return true;
    return false;
}
} // namespace

DataClear::DataClear(Database& db, Dialogs& dialogs, const Clock& clock, QString fallbackFolder)
    : db_(db), dialogs_(dialogs), clock_(clock), fallbackFolder_(std::move(fallbackFolder)) {}

QString DataClear::caption(ClearBox box) {
    switch (box) {
    case B::Customer:
        return QStringLiteral("Customer");
    case B::Supplier:
        return QStringLiteral("Supplier");
    case B::Devices:
        return QStringLiteral("Devices");
    case B::OtherTables:
        return QStringLiteral("Other Tables");
    case B::SaleRecord:
        return QStringLiteral("Sale Record");
    case B::CustomerAccounts:
        return QStringLiteral("Customer Accounts");
    case B::PurchaseRecord:
        return QStringLiteral("Purchase Record");
    case B::SupplierAccounts:
        return QStringLiteral("Supplier Accounts");
    case B::BankRecord:
        return QStringLiteral("Bank Record");
    case B::Expenses:
        return QStringLiteral("Expenses");
    case B::Company:
        return QStringLiteral("Company");
    }
    return {};
}

// Only the four main boxes have dependents; a dependent may belong to two of them, as SaleRecord
// belongs to both Customer and Devices.
QList<ClearBox> DataClear::dependents(ClearBox main) {
    switch (main) {
    case B::Customer:
        return {B::SaleRecord, B::CustomerAccounts};
    case B::Supplier:
        return {B::PurchaseRecord, B::SupplierAccounts};
    case B::Devices:
        return {B::SaleRecord, B::PurchaseRecord};
    case B::OtherTables:
        return {B::BankRecord, B::Expenses, B::Company};
    default:
        return {};
    }
}

QStringList DataClear::statements() const {
    return orderedStatements(checked_);
}

bool DataClear::unlock(const QString& typed) {
    // A wrong password locks the object again, even if it had been unlocked before.
    unlocked_ = VerifyAdminPassword(db_, typed);
    if (!unlocked_)
        dialogs_.message(QStringLiteral("Admin password is invalid. Cannot proceed."),
                         QStringLiteral("Invalid"), MessageIcon::Error);
    return unlocked_;
}

bool DataClear::enabled(ClearBox box) const {
    // The main boxes are taken to be the first kMainClearBoxes values of ClearBox.
    for (int m = 0; m < kMainClearBoxes; ++m) {
        const auto main = static_cast<ClearBox>(m);
        if (checked(main) && dependents(main).contains(box)) return false;
    }
    return true;
}

void DataClear::setChecked(ClearBox box, bool on) {
    // A locked box ignores the call. A dependent stays ticked if another ticked main box still
    // locks it: with Customer and Devices both ticked, unticking Customer leaves SaleRecord on but
    // turns CustomerAccounts off.
    if (!enabled(box)) return;
    checked_[index(box)] = on;
    for (ClearBox d : dependents(box))
        checked_[index(d)] = on || !enabled(d);
}

bool DataClear::proceed() {
    if (!unlocked_) return false;
    const QStringList work = statements();
    if (work.isEmpty()) {
        dialogs_.message(QStringLiteral("Nothing is ticked; nothing was emptied."), kTitle,
                         MessageIcon::Information);
        return false;
    }
    QString folder = InfoText(db_, info::kCopyFolder).trimmed();
    // An empty or blank copy-folder setting falls back to the folder given at construction.
    if (folder.isEmpty()) folder = fallbackFolder_;
    try {
        // The copy is made before any statement runs; if it fails, the call stops there.
        lastCopy_ = MakeDatedCopy(db_.location(), folder, clock_.today()).file;
    } catch (const DbError& e) {
        dialogs_.message(QStringLiteral("The copy of the database before emptying it failed: "
                                        "%1\nNothing was emptied.")
                             .arg(e.text()),
                         kTitle, MessageIcon::Error);
        return false;
    }
    try {
        Transaction tx(db_);
        bool stock = false;
        for (const QString& statement : work) {
            db_.change(statement);
            stock = stock || movesStock(statement);
        }
        // Stock quantities are recounted inside the same transaction before the commit, so the
        // deletes and the recount are committed together.
        if (stock) RecalcStockQty(db_);
        tx.commit();
    } catch (const DbError& e) {
        dialogs_.message(QStringLiteral("%1\nNothing was emptied.").arg(e.text()), kTitle,
                         MessageIcon::Error);
        return false;
    }
    dialogs_.message(QStringLiteral("Database Emptified.\nThe database as it was before is "
                                    "kept in %1")
                         .arg(QDir::toNativeSeparators(lastCopy_)),
                     kTitle, MessageIcon::Information);
    return true;
}

} // namespace cellstore
