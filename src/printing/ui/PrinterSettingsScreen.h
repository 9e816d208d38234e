#pragma once

#include "base/AppContext.h"
#include "printing/PrinterList.h"

#include <QWidget>

class QListWidget;
class QTableWidget;

namespace cellstore {

// The printer settings screen `frmPrinter`: the installed printers, this
// workstation's list ("Printer in Queue") and its default printer.
class PrinterSettingsScreen : public QWidget {
    Q_OBJECT
public:
    PrinterSettingsScreen(AppContext& context, SystemPrinters& system, QWidget* parent = nullptr);

    void fillInstalled();
    void fillGrid();

signals:
    // The main window's caption after the default printer changed.
    void captionChanged(const QString& caption);

private:
    void add();
    void remove();
    void setSelectedAsDefault();
    int currentSno() const; // the SNO of the grid's current row; 0 when none
    void announce(const QString& caption);

    AppContext& context_;
    SystemPrinters& system_;
    PrinterList printers_;
    QListWidget* installed_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

// The screen as the main window opens it, switching the system's default
// printer through CUPS.
QWidget* createPrinterSettingsScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
