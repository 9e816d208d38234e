#pragma once

#include "base/AppContext.h"
#include "reports/Report.h"

#include <QString>

#include <functional>

class QWidget;

namespace cellstore {

// Shows one of the list reports of the particulars screen ("rptCompany") in
// the report preview, on full pages. A report that cannot be made is
// explained through the context's dialogs.
void showListReport(AppContext& context, const QString& reportName, QWidget* parent);

// Makes a report with `build`, dates it today by the context's clock and
// shows it in the report preview, on full pages; a report that cannot be made
// is explained through the context's dialogs.
void showBuiltReport(AppContext& context, const std::function<Report()>& build, QWidget* parent);

} // namespace cellstore
