/*
 * Prints a ReportDocument with Qt's printing classes. printReport checks that printers exist and
 * opens a high-resolution printer on the default printer. In Dialog mode it first shows the print
 * dialog, limited to the known pages, and then paints. printReportOn does the same on a named
 * printer, with no dialog and no messages, and returns the reason in `error`. prepare must run
 * before painting so the printer's page layout matches the document's first page.
 */
#include "reports/ui/ReportPrinting.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace cellstore {

namespace {
const QString kTitle = QStringLiteral("Print");

// Prints on a printer already set up; false with the reason when it fails.
bool printOn(ReportDocument& document, QPrinter& printer, QString* error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error =
                QStringLiteral("The printer \"%1\" cannot be opened.").arg(printer.printerName());
        return false;
    }
    // Dialog pages start at 1 and become 0-based here. For example, pages 2 to 4 give from 1 and
    // to 3. With no range chosen, from 0 and to -1 are passed.
    int from = 0, to = -1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() - 1;
    }
    paintAllPages(document, printer, painter, from, to);
    // Printing fails if either ending the painter fails or the printer is left in its error state.
    const bool ok = painter.end() && printer.printerState() != QPrinter::Error;
    if (!ok && error)
        *error = QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName());
    return ok;
}

void prepare(ReportDocument& document, QPrinter& printer) {
    // Page 0 is laid out first so that pageSize(0) is known. Its size sets the page layout for the
    // whole job.
    document.ensurePage(0);
    printer.setFullPage(true);
    printer.setDocName(document.report().layout.title);
    printer.setPageLayout(pageLayoutFor(document.pageSize(0)));
}
} // namespace

// An empty result means printing can go ahead. A missing default printer blocks only Direct mode,
// because the dialog lets the user choose a printer.
QString cannotPrintReason(const QStringList& installed, const QString& defaultPrinter,
                          PrintMode mode) {
    if (installed.isEmpty())
        return QStringLiteral("No printer is installed on this computer, so the report cannot be "
                              "printed. It can still be previewed and saved as PDF.");
    if (mode == PrintMode::Direct && defaultPrinter.isEmpty())
        return QStringLiteral("This computer has no default printer. Choose one under \"Printer "
                              "Settings\" or with \"Change Default Printer\" (F6).");
    return {};
}

bool printReport(ReportDocument& document, PrintMode mode, Dialogs& dialogs, QWidget* parent) {
    const QPrinterInfo defaultInfo = QPrinterInfo::defaultPrinter();
    const QString reason =
        cannotPrintReason(QPrinterInfo::availablePrinterNames(), defaultInfo.printerName(), mode);
    if (!reason.isEmpty()) {
        dialogs.message(reason, kTitle, MessageIcon::Warning);
        return false;
    }
    QPrinter printer(defaultInfo, QPrinter::HighResolution);
    prepare(document, printer);
    if (mode == PrintMode::Dialog) {
        // Counting every page first lets knownPages give the full range to setMinMax. setFromTo(0,
        // 0) clears any earlier range, so the dialog starts with all pages.
        document.pageCount();
        printer.setFromTo(0, 0);
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.knownPages());
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    QString error;
    if (!printOn(document, printer, &error)) {
        dialogs.message(error, kTitle, MessageIcon::Error);
        return false;
    }
    return true;
}

bool printReportOn(ReportDocument& document, const QString& printerName, QString* error) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (error) *error = QStringLiteral("There is no printer \"%1\".").arg(printerName);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    prepare(document, printer);
    return printOn(document, printer, error);
}

} // namespace cellstore
