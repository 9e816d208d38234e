#pragma once

#include "database/Database.h"
#include "database/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace cellstore {

// Sets Devices.Qty of every item to its net movement over the four kinds of
// document lines (purchases and sale returns in, invoices and purchase
// returns out). One statement; rows already right are not written.
void RecalcStockQty(Database& db);
// The same for the named items only (the items of one document, before and
// after an edit): its cost does not grow with the size of the database.
void RecalcStockQty(Database& db, const QStringList& items);

// An item's type and the quantity its recount left it with.
struct ItemStock {
    QString rndt;
    int itm = 0;
    qint64 qty = 0;
};
// Counts the named items again as RecalcStockQty does, for a caller that
// already holds them (HoldRows, in this transaction), and returns what it
// found: a thousand items cost one statement.
std::vector<ItemStock> RecountHeldItems(Database& db, const QStringList& items);

// Renumbers the ledger rows of one supplier (customer) 1..n in (Dat, SNO,
// RefNo) order from `first`, writes the running balance into each row and the
// final balance into the party's row. Only rows whose SNO or Balance change
// are written. Counter accounts (Typ 1) keep AmtDue equal to what was paid and
// every balance 0. Returns how many ledger rows were written.
int RecalcSupplierLedger(Database& db, qint64 first, qint64 sid);
int RecalcCustomerLedger(Database& db, qint64 first, qint64 cid);

enum class LedgerSide { Customer, Supplier };
// A document's entry in its party's ledger.
struct NewLedgerEntry {
    QDate date;
    QString details;
    Money billTot, due, paid;
    int userId = 0;
    qint64 refNo = 0;
    int loc = 0;
};
// Enters `e` in the ledger of `party` after his other entries of its date and
// recalculates his ledger as RecalcCustomerLedger (RecalcSupplierLedger) does
// from 1: the same rows result, in a few statements. Returns his balance.
Money AddLedgerEntry(Database& db, LedgerSide side, qint64 party, const NewLedgerEntry& e);

// The table-wide side of the ledgers, for the program's start: every counter
// account's entries settled (due = paid, balance 0) and its balance 0, and an
// empty balance of any party made 0. A ledger recalculation keeps its own
// party so; this catches parties made counter accounts, or rows written, by
// other means.
void SettleCounterAccounts(Database& db);

} // namespace cellstore
