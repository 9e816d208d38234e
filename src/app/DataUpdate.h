#pragma once

#include "database/Database.h"

#include <QStringList>

namespace cellstore {

// The once-per-database upgrade that "Data Update" and every dashboard load
// ask for: it runs when Info row 20 says the database has not been upgraded
// yet (Vallu2 empty or 0) and marks it done afterwards. Returns true when it ran.
bool UpgradeCheck(Database& db);

// The upgrade's fifteen steps, in order. A step that fails is undone and
// skipped; the next one runs. Every step may safely run again. Returns the
// numbers of the steps that failed.
QList<int> RunUpgradeSteps(Database& db);

} // namespace cellstore
