/*
 * Builds the modal dialog that asks whether a report is laid out for a full page or a thermal
 * roll, and gives the answer as the dialog's result code. "View Report" ends it with the checked
 * style. Close, Escape and the window's close button end it with NoReportStyle. chooseReportStyle
 * runs it, deletes it and maps any unexpected code to NoReportStyle.
 */
#include "reports/ui/ReportStyleChooser.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// Escape and the window's close button count as "Close".
class ReportStyleDialog : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog::reject would end with Rejected, which is 0 and so would read as FullPageReport;
    // ending with NoReportStyle keeps a cancel from being taken as a choice.
    void reject() override { done(NoReportStyle); }
};
} // namespace

QDialog* createReportStyleChooser(QWidget* parent) {
    auto* dialog = new ReportStyleDialog(parent);
    dialog->setObjectName(QStringLiteral("frmRepStyle"));
    dialog->setWindowTitle(QStringLiteral("Report Stype"));
    dialog->setModal(true);

    auto* label = new QLabel(QStringLiteral("Select Report  Style"), dialog);
    auto* fullPage = new QRadioButton(QStringLiteral("Full Page Report"), dialog);
    fullPage->setObjectName(QStringLiteral("Option1"));
    // Full page is preselected, so pressing Enter on the default View button gives FullPageReport.
    fullPage->setChecked(true);
    auto* thermal = new QRadioButton(QStringLiteral("Thermal Printer Size Report"), dialog);
    thermal->setObjectName(QStringLiteral("Option2"));
    auto* view = new QPushButton(QStringLiteral("View Report"), dialog);
    view->setObjectName(QStringLiteral("Command333"));
    view->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("Command555"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(close);
    auto* box = new QVBoxLayout(dialog);
    box->addWidget(label);
    box->addWidget(fullPage);
    box->addWidget(thermal);
    box->addLayout(buttons);

    // The result is set before the dialog opens, so it reads NoReportStyle until a button ends it.
    dialog->setResult(NoReportStyle);
    QObject::connect(view, &QPushButton::clicked, dialog, [dialog, thermal] {
        dialog->done(thermal->isChecked() ? ThermalReport : FullPageReport);
    });
    QObject::connect(close, &QPushButton::clicked, dialog,
                     [dialog] { dialog->done(NoReportStyle); });
    return dialog;
}

ReportStyle chooseReportStyle(QWidget* parent) {
    QDialog* dialog = createReportStyleChooser(parent);
    const int answer = dialog->exec();
    delete dialog;
    // Only the two real styles pass; 9 or any other code becomes NoReportStyle.
    if (answer == FullPageReport || answer == ThermalReport) return ReportStyle(answer);
    return NoReportStyle;
}

} // namespace cellstore
