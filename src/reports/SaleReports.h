#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/PeriodCriteria.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

// What a sale selection is for: the screen's list, the full-page or the
// thermal report.
enum class SaleUse { List, FullPage, Thermal };

// The sale selection for `kind` with `filter` appended (twice, for both sides
// of "Sale+Return"): sale lines from QInvoice, return lines from QInvoiceR
// with quantities and amounts negated. `values` receives the bound values.
QString saleSql(SaleKind kind, SaleUse use, const Filter& filter, QVariantList& values);
// The purchase (or purchase return) selection, for the list and the report.
QString purchaseSql(bool returns, const Filter& filter);

// The sale report `rptSaleRep` (full page) or `rptSaleRepTh` (thermal roll)
// for the criteria, its heading built from their descriptions. Throws DbError.
Report saleReport(Database& db, SaleKind kind, const PeriodCriteria& criteria, bool thermal,
                  bool heading, const ProgramValues& values);
// The purchase report `rptPurchRep`.
Report purchaseReport(Database& db, bool returns, const PeriodCriteria& criteria, bool heading,
                      const ProgramValues& values);

// rptSaleRep, rptSaleRepTh and rptPurchRep, their criteria as parameters.
void registerSaleReports(ReportRegistry& registry);

} // namespace cellstore
