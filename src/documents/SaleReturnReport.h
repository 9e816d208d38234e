#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "documents/DocumentPrint.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

// A saved sale return printed on its layout `rptSaleRet`: the heading from
// `print`, the lines from the saved return. The price column shows the
// lines' sale price, or their cost with `costColumn` (as the return view's
// grid does).
Report SaleReturnReport(Database& db, const DocumentPrint& print, const ProgramValues& values,
                        bool costColumn = false);

// The print of saved sale return `number` as its header row holds it.
DocumentPrint SavedSaleReturnPrint(Database& db, qint64 number);

// rptSaleRet (parameter InvNo).
void registerSaleReturnReport(ReportRegistry& registry);

} // namespace cellstore
