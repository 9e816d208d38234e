#pragma once

#include "database/Database.h"

namespace cellstore {

// Rewrites the running balance (Bal) of one bank's statement rows: the sum
// of Deposite - Withdrawal over its rows in Nbr order, an empty amount
// counting 0. One statement; rows already right are not written.
void RecalcBankBalance(Database& db, qint64 bid);
// The same for every bank at once.
void RecalcAllBankBalances(Database& db);

} // namespace cellstore
