#pragma once

#include "database/Database.h"

#include <QStringList>

namespace cellstore {

// Checks the promises the shop's database keeps and returns one line for each
// one found broken (empty when all hold):
//   * the engine finds the database whole (EngineIntegrityProblems);
//   * every document header has its lines, every line its header, every line
//     an item in Devices, and every header exactly one ledger entry, under
//     its own party, for the document's total;
//   * every item's Devices.Qty is its net movement over the document lines;
//   * every ledger row's Balance is the running balance of its party's ledger
//     in (Dat, SNO, RefNo) order (0 throughout for counter accounts);
//   * every customer's and supplier's Balance is the end of his ledger.
// Reads only; throws DbError when the database cannot be read.
QStringList CheckDatabase(Database& db);

} // namespace cellstore
