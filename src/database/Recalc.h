#pragma once

#include "database/Database.h"

#include <QStringList>

namespace cellstore {

// Sets Devices.Qty of every item to its net movement over the four kinds of
// document lines (purchases and sale returns in, invoices and purchase
// returns out). One statement; rows already right are not written.
void RecalcStockQty(Database& db);
// The same for the named items only (the items of one document, before and
// after an edit): its cost does not grow with the size of the database.
void RecalcStockQty(Database& db, const QStringList& items);

// Renumbers the ledger rows of one supplier (customer) 1..n in (Dat, SNO,
// RefNo) order from `first`, writes the running balance into each row and the
// final balance into the party's row. Only rows whose SNO or Balance change
// are written. Counter accounts (Typ 1) keep AmtDue equal to what was paid and
// every balance 0. Returns how many ledger rows were written.
int RecalcSupplierLedger(Database& db, qint64 first, qint64 sid);
int RecalcCustomerLedger(Database& db, qint64 first, qint64 cid);

} // namespace cellstore
