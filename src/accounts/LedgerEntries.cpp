/*
 * Maps a ledger to its table and column names, and writes one manual entry into the customer or
 * supplier ledger. SaveManualEntry first tries to update the named row, and inserts a new row
 * dated `today` when no row was updated. It then recalculates that account and reads back the
 * row's SNO and the party's balance. All of this runs inside one Transaction, which is committed
 * only after those reads.
 */
#include "accounts/LedgerEntries.h"

#include "database/Operations.h"
#include "database/Recalc.h"

#include <QSqlQuery>

namespace cellstore {

// Both name sets are built once, on first use. Any ledger other than Customer gets the supplier
// names.
const LedgerTables& ledgerTables(Ledger ledger) {
    static const LedgerTables customer{QStringLiteral("CustAcc"), QStringLiteral("Customer"),
                                       QStringLiteral("CID"),     QStringLiteral("CName"),
                                       QStringLiteral("AmtRec"),  QStringLiteral("Customer")};
    static const LedgerTables supplier{QStringLiteral("SuppAcc"), QStringLiteral("Supplier"),
                                       QStringLiteral("SID"),     QStringLiteral("SName"),
                                       QStringLiteral("AmtPaid"), QStringLiteral("Supplier")};
    return ledger == Ledger::Customer ? customer : supplier;
}

SavedEntry SaveManualEntry(Database& db, Ledger ledger, const ManualEntry& entry,
                           const QDate& today) {
    const LedgerTables& t = ledgerTables(ledger);
    Transaction tx(db);
    int updated = 0;
    // The WHERE clause also requires the same account and LOC=0. A row of another account, or a
    // non-manual row, is therefore never changed: `updated` stays 0 and the code falls through to
    // the insert.
    if (entry.rowId)
        updated = db.change(QStringLiteral("UPDATE %1 SET Details=?, AmtDue=?, %2=? "
                                           "WHERE RowID=? AND %3=? AND LOC=0")
                                .arg(t.ledger, t.paid, t.key),
                            {entry.details.trimmed(), entry.due.toVariant(), entry.paid.toVariant(),
                             *entry.rowId, entry.account});
    // The given row id is kept only when the update really hit a row. Otherwise it is replaced by
    // the inserted row's id.
    qint64 rowId = updated > 0 ? *entry.rowId : 0;
    if (updated == 0) {
        QSqlQuery q = db.run(
            QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, Details, BillTot, AmtDue, %3, "
                           "Balance, LOC) VALUES (?, ?, ?, 0, ?, 0, ?, ?, 0, 0) RETURNING RowID")
                .arg(t.ledger, t.key, t.paid),
            {entry.sno, entry.account, today, entry.details.trimmed(), entry.due.toVariant(),
             entry.paid.toVariant()});
        // If RETURNING yields no row, rowId stays 0. The SNO lookup below then finds nothing, so
        // saved.sno stays 0.
        if (q.next()) rowId = q.value(0).toLongLong();
    }
    // The recalculation runs before the reads below, so the SNO and balance returned are the
    // values after it.
    if (ledger == Ledger::Customer)
        RecalcCustomerLedger(db, 1, entry.account);
    else
        RecalcSupplierLedger(db, 1, entry.account);
    SavedEntry saved;
    saved.rowId = rowId;
    {
        Rows q =
            db.select(QStringLiteral("SELECT SNO FROM %1 WHERE RowID=?").arg(t.ledger), {rowId});
        if (q.next()) saved.sno = q.value(0).toLongLong();
    }
    {
        // The balance comes from the party table, not from the ledger row. If the account has no
        // party row, saved.balance keeps its default.
        Rows q = db.select(QStringLiteral("SELECT Balance FROM %1 WHERE %2=?").arg(t.party, t.key),
                           {entry.account});
        if (q.next()) saved.balance = Money::fromVariant(q.value(0));
    }
    // The commit comes after the reads, so they see this transaction's own writes.
    tx.commit();
    return saved;
}

} // namespace cellstore
