#pragma once

#include "database/Database.h"

#include <QStringList>
#include <QTextStream>

namespace cellstore {

// `cellstore report NAME [--param KEY=VALUE ...] (--pdf FILE | --csv FILE)`:
// renders a registered report without a window. `arguments` start after the
// word "report". Returns the process exit code.
int runReportCommand(Database& db, const QStringList& arguments, QTextStream& out,
                     QTextStream& err);

} // namespace cellstore
