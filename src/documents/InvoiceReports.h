#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "documents/DocumentPrint.h"
#include "reports/PageFormat.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

#include <QPageSize>

namespace cellstore {

// A saved invoice printed: the full-page layout `rptInvoice` or, with
// `print.thermal`, the roll layout `rptInvThermal1`. Its heading comes from
// `print`, its lines from the saved invoice; the end note (read at each print)
// and the balance block show as `print` says.
Report InvoiceReport(Database& db, const DocumentPrint& print, const ProgramValues& values);

// The print of saved invoice `invNo` as its header row holds it, with the
// print options the database keeps; all figures 0 when the invoice is missing.
DocumentPrint SavedInvoicePrint(Database& db, qint64 invNo, bool thermal);

// The paper an invoice is laid out on: the 80 mm roll for the thermal
// layout; otherwise Letter or Legal when the printer's paper is that, else A4.
PageFormat InvoicePageFormat(bool thermal, const QPageSize& printerPaper);

// rptInvoice and rptInvThermal1 (parameter InvNo).
void registerInvoiceReports(ReportRegistry& registry);

} // namespace cellstore
