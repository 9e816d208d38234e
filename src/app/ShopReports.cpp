// Every report of the shop, by name: the reports of each subsystem gathered
// at the top, where the program is put together.
#include "reports/ReportRegistry.h"

#include "documents/InvoiceReports.h"
#include "documents/PurchaseReports.h"
#include "documents/ReturnReports.h"
#include "reports/AccountStatement.h"
#include "reports/ListReports.h"
#include "reports/SaleReports.h"
#include "reports/SearchReports.h"
#include "reports/StockReports.h"

namespace cellstore {

const ReportRegistry& ReportRegistry::shop() {
    // Each family adds its reports here. (Registration is called, not left
    // to static constructors, which a static library would drop.)
    static const ReportRegistry registry = [] {
        ReportRegistry r;
        registerListReports(r);
        registerInvoiceReports(r);
        registerPurchaseReports(r);
        registerReturnReports(r);
        registerSaleReports(r);
        registerSearchReports(r);
        registerStockReports(r);
        registerAccountStatements(r);
        return r;
    }();
    return registry;
}

} // namespace cellstore
