#pragma once

#include "app/AppContext.h"

#include <QString>

class QWidget;

namespace cellstore {

// Shows one of the list reports of the particulars screen ("rptCompany") in
// the report preview, on full pages. A report that cannot be made is
// explained through the context's dialogs.
void showListReport(AppContext& context, const QString& reportName, QWidget* parent);

} // namespace cellstore
