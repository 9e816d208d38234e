#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "documents/PurchaseCard.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

// The purchase card report `rptStockIn` of the saved card `print.crd`, its
// heading labels taken from `print`.
Report PurchaseCardReport(Database& db, const PurchaseCardPrint& print,
                          const ProgramValues& values);
// The heading labels of saved card `crd` as its header row holds them.
PurchaseCardPrint PurchaseCardHeading(Database& db, qint64 crd);

// rptStockIn (parameter CRD).
void registerPurchaseReports(ReportRegistry& registry);

} // namespace cellstore
