#pragma once

#include "crash/ShopWork.h"
#include "database/Database.h"

#include <QStringList>

namespace cellstore::crash {

// What is wrong with the shop after its counter was killed; empty when it is
// whole. `documentsBefore` is how many documents it held when the counter
// started and `progress` what the counter had done by the kill: every save
// that returned is there, and at most the one under way besides.
QStringList CheckShop(Database& db, qint64 documentsBefore, const Progress& progress);

} // namespace cellstore::crash
