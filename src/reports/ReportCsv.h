#pragma once

#include "reports/Report.h"

namespace cellstore {

// The report as comma-separated text, line by line as it prints: the title,
// the heading values, the column captions, then group headings, detail rows,
// footers with their figures under their columns, and the visible blocks.
// Values are the texts the report shows. Lines end with CR LF.
QString reportCsv(const Report& report);

} // namespace cellstore
