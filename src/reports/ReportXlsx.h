#pragma once

#include "reports/Report.h"

#include <QString>

namespace cellstore {

// Writes a report's rows as a spreadsheet of one sheet: the title, the
// heading values, the column captions, then group headings, one row per
// detail line (numbers as numbers, dates as dates, other values as text),
// the group and report footers with their figures as numbers under their
// columns, and the visible blocks. False (with the reason in `error`) when
// the file cannot be written.
bool writeReportXlsx(const Report& report, const QString& fileName, QString* error = nullptr);

} // namespace cellstore
