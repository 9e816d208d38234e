/*
 * Looks up a named report builder in the shop's registry, runs it with the context's values and
 * today's date, and opens the result in an A4 preview; the building and the preview both run
 * inside runGuarded.
 */
#include "reports/ui/ListReportPreview.h"

#include "base/ui/DbGuard.h"
#include "reports/ReportRegistry.h"
#include "reports/ui/ReportPreview.h"

namespace cellstore {

void showListReport(AppContext& context, const QString& reportName, QWidget* parent) {
    const ReportBuilder* build = ReportRegistry::shop().find(reportName);
    // An unknown report name does nothing: it shows no preview and no message.
    if (!build) return;
    ReportRequest request;
    request.values = context.values;
    request.today = context.clock.today();
    showBuiltReport(
        context, [&] { return (*build)(context.db, request); }, parent);
}

void showBuiltReport(AppContext& context, const std::function<Report()>& build, QWidget* parent) {
    runGuarded(context, [&] {
        Report report = build();
        report.printedOn = context.clock.today();
        showReportPreview(std::move(report), PageFormat::A4, context.dialogs, parent);
    });
}

} // namespace cellstore
