#pragma once

#include "database/Database.h"
#include "database/Money.h"
#include "reports/AccountStatement.h"

#include <QDate>
#include <QString>

#include <optional>

namespace cellstore {

// The names that tell the customer ledger from the supplier ledger.
struct LedgerTables {
    QString ledger;    // CustAcc, SuppAcc
    QString party;     // Customer, Supplier
    QString key;       // CID, SID
    QString name;      // CName, SName
    QString paid;      // AmtRec, AmtPaid
    QString partyWord; // "Customer", "Supplier"
};
const LedgerTables& ledgerTables(Ledger ledger);

// A manual entry (Loc 0) of one account: what the accounts screens write.
// `due` raises the balance (AmtDue), `paid` lowers it (AmtRec / AmtPaid).
struct ManualEntry {
    qint64 account = 0;
    std::optional<qint64> rowId; // the entry to correct; none for a new one
    qint64 sno = 0;              // the number a new entry is written under
    QString details;
    Money due, paid;
};

// The stored entry after a save: its row, its number after the
// recalculation, and the account's balance.
struct SavedEntry {
    qint64 rowId = 0;
    qint64 sno = 0;
    Money balance;
};

// Writes a manual entry and recalculates the account, in one transaction. A
// new entry is dated `today`; a corrected one keeps its date. Only a manual
// entry (Loc 0) of the same account is ever corrected: when `rowId` names
// anything else, or a row that is gone, a new entry is written instead.
SavedEntry SaveManualEntry(Database& db, Ledger ledger, const ManualEntry& entry,
                           const QDate& today);

} // namespace cellstore
