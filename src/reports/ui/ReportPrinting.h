#pragma once

#include "base/Dialogs.h"
#include "reports/ReportDocument.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace cellstore {

enum class PrintMode {
    Dialog, // the print dialog first, the default printer chosen in it
    Direct, // at once on the default printer, all pages, no dialog
};

// Why a report cannot be printed with these printers installed and this
// default printer; empty when it can. A direct print needs a default printer.
QString cannotPrintReason(const QStringList& installed, const QString& defaultPrinter,
                          PrintMode mode);

// Prints a report on the operating system's default printer (or the one the
// dialog picks). When it cannot, says why through `dialogs` and returns false;
// the preview and PDF stay available.
bool printReport(ReportDocument& document, PrintMode mode, Dialogs& dialogs,
                 QWidget* parent = nullptr);

// Prints a report on the named printer queue, at once (used where the queue
// is known, e.g. by tests of the printing path).
bool printReportOn(ReportDocument& document, const QString& printerName, QString* error);

} // namespace cellstore
