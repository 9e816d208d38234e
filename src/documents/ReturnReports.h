#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "documents/DocumentPrint.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

// A saved sale return (`rptSaleRet`) or purchase return (`rptPReturn`),
// printed by `print.kind`: the heading from `print`, the lines from the saved
// return. The price column shows the lines' return price, or the price kept
// beside it with `costColumn` (as the return views' grids do).
Report ReturnReport(Database& db, const DocumentPrint& print, const ProgramValues& values,
                    bool costColumn = false);

// rptSaleRet (parameter InvNo) and rptPReturn (parameter Crd).
void registerReturnReports(ReportRegistry& registry);

} // namespace cellstore
