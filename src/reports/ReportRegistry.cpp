#include "reports/ReportRegistry.h"

#include "documents/InvoiceReports.h"
#include "documents/PurchaseReports.h"
#include "documents/SaleReturnReport.h"
#include "reports/AccountStatement.h"
#include "reports/ListReports.h"

namespace cellstore {

qint64 ReportRequest::number(const char* name) const {
    bool ok = false;
    const qint64 n = params.value(QString::fromLatin1(name)).toLongLong(&ok);
    if (!ok)
        throw ReportParamError(
            QStringLiteral("The parameter %1 (a number) is missing.").arg(QLatin1String(name)));
    return n;
}

void ReportRegistry::add(const QString& name, ReportBuilder builder) {
    // Every report asked for by name prints the day of the request.
    ReportBuilder dated = [build = std::move(builder)](Database& db, const ReportRequest& request) {
        Report report = build(db, request);
        report.printedOn = request.today;
        return report;
    };
    builders_.insert(name.toLower(), {name, std::move(dated)});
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
        registerSaleReturnReport(r);
        registerAccountStatements(r);
        return r;
    }();
    return registry;
}

} // namespace cellstore
