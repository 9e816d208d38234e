#pragma once

#include "app/Clock.h"
#include "database/Database.h"

#include <QStringList>
#include <QTextStream>

namespace cellstore {

// `cellstore report NAME [--param KEY=VALUE ...] (--pdf FILE | --csv FILE)`:
// renders a registered report without a window. `arguments` start after the
// word "report"; the report is dated by `clock`. Returns the process exit code.
int runReportCommand(Database& db, const Clock& clock, const QStringList& arguments,
                     QTextStream& out, QTextStream& err);

} // namespace cellstore
