#pragma once

#include "base/Clock.h"
#include "database/Database.h"

#include <QStringList>
#include <QTextStream>

namespace cellstore {

// `cellstore report NAME [--param KEY=VALUE ...] (--pdf FILE | --csv FILE |
// --xlsx FILE)`: renders a registered report without a window, or with
// `--list` alone prints every report's name and parameters. `arguments` start
// after the word "report"; the report is dated by `clock`. Returns the
// process exit code.
int runReportCommand(Database& db, const Clock& clock, const QStringList& arguments,
                     QTextStream& out, QTextStream& err);

// Whether the arguments ask for the list of reports (no database needed).
bool isReportList(const QStringList& arguments);
// Prints every report name, each followed by its parameters.
int listReports(QTextStream& out);

} // namespace cellstore
