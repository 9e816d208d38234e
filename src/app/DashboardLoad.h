#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"

#include <functional>

namespace cellstore {

// The work of the dashboard's load, step by step, so the shell can run it in
// order and tests can run each part alone. A failing statement throws DbError.

// Writes ".." into the second and third contact lines where they are empty.
void WriteContactDefaults(Database& db);
// Business name, address, phone and the two further contact lines (Info rows 1, 2, 3, 20, 21).
void ReadBusinessValues(Database& db, ProgramValues& values);
// This workstation's default printer; returns the main window's caption.
QString ReadDefaultPrinter(Database& db, const QString& compName, ProgramValues& values);
QString MainWindowCaption(const QString& printerName);
// Invoice layout, end note, previous balance, direct printing and the IMEI count.
void ReadPrintOptions(Database& db, ProgramValues& values);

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
