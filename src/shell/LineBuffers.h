#pragma once

#include "database/Database.h"

#include <QDate>

namespace cellstore {

// The first login attempt of a day empties the unsaved document lines of
// every workstation (TempInv, TempPR, TempPurch, TempSR). The day of the last
// emptying is kept in Info row 10 Vallu as yyyy-MM-dd; a value that is empty
// or cannot be read as such a date counts as another day. Returns true when
// the buffers were emptied. Throws DbError.
bool EmptyLineBuffersOnceADay(Database& db, const QDate& today);

} // namespace cellstore
