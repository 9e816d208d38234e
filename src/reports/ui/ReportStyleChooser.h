#pragma once

class QDialog;
class QWidget;

namespace cellstore {

// The answer of the report-style chooser.
enum ReportStyle : unsigned char {
    FullPageReport = 0,
    ThermalReport = 1,
    NoReportStyle = 9, // closed without a choice
};

// The chooser `frmRepStyle`: full page or thermal roll. Its result code
// (QDialog::result()) is the ReportStyle once it has closed.
QDialog* createReportStyleChooser(QWidget* parent);

// Opens the chooser modally and returns the choice.
ReportStyle chooseReportStyle(QWidget* parent);

} // namespace cellstore
