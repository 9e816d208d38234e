#pragma once

#include "base/ProgramValuesRead.h"
#include "database/Database.h"

#include <functional>

namespace cellstore {

// The dashboard's load: the program-wide values (read part by part in
// base/ProgramValuesRead.h), the logo, the upgrade and the stock. A failing statement throws
// DbError.

struct DashboardLoadResult {
    QString caption;       // the main window's caption
    bool upgraded = false; // the once-per-database upgrade ran
};

// The whole load in its order: defaults, business values, this
// workstation's logo file at `logoPath` (written from the database's picture
// when missing or different), upgrade check, `enableMenus`, stock recompute,
// default printer, print options.
DashboardLoadResult LoadDashboard(Database& db, const QString& compName, ProgramValues& values,
                                  const QString& logoPath,
                                  const std::function<void()>& enableMenus = {});

} // namespace cellstore
