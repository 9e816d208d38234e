#include "reports/ReportRegistry.h"

#include "documents/PurchaseReports.h"
#include "reports/InvoiceReports.h"
#include "reports/ListReports.h"

namespace cellstore {

void ReportRegistry::add(const QString& name, ReportBuilder builder) {
    builders_.insert(name.toLower(), {name, std::move(builder)});
}

const ReportBuilder* ReportRegistry::find(const QString& name) const {
    const auto it = builders_.constFind(name.toLower());
    return it == builders_.constEnd() ? nullptr : &it->second;
}

QStringList ReportRegistry::names() const {
    QStringList out;
    for (const auto& entry : builders_)
        out << entry.first;
    return out;
}

const ReportRegistry& ReportRegistry::shop() {
    // Each family adds its reports here. (Registration is called, not left
    // to static constructors, which a static library would drop.)
    static const ReportRegistry registry = [] {
        ReportRegistry r;
        registerListReports(r);
        registerInvoiceReports(r);
        registerPurchaseReports(r);
        return r;
    }();
    return registry;
}

} // namespace cellstore
