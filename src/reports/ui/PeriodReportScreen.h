#pragma once

#include "base/AppContext.h"
#include "reports/PeriodReportForm.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace cellstore {

// The "Sale Report" (`frmSaleRep`) and "Purchase Report" (`frmPurchRep`)
// screens: the "Criteria" frame, the list and the buttons. The state and the
// work live in PeriodReportForm; this view copies its boxes into it before
// an action and shows the result.
class PeriodReportScreen : public QWidget {
    Q_OBJECT
public:
    PeriodReportScreen(AppContext& context, PeriodReportForm::Family family, bool mayReport,
                       QWidget* parent = nullptr);

    PeriodReportForm& form() { return form_; }

    void showList();
    void report();
    void saveAsXlsx();

private:
    void buildCriteria(QWidget* frame);
    void pull();
    void push();
    void enableBoxes();
    void showColumns();

    AppContext& context_;
    PeriodReportForm form_;
    QList<QRadioButton*> kinds_;
    QCheckBox *date_ = nullptr, *company_ = nullptr, *party_ = nullptr, *number_ = nullptr,
              *itemType_ = nullptr;
    QDateEdit *from_ = nullptr, *to_ = nullptr;
    QComboBox *companyList_ = nullptr, *partyList_ = nullptr, *itemTypeList_ = nullptr;
    QLineEdit *fromNo_ = nullptr, *toNo_ = nullptr;
    QPushButton *showList_ = nullptr, *report_ = nullptr, *xlsx_ = nullptr, *close_ = nullptr;
    QTableView* grid_ = nullptr;
};

QWidget* createSaleReportScreen(AppContext& context, QWidget* parent);
QWidget* createPurchaseReportScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
