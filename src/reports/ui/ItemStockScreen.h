#pragma once

#include "base/AppContext.h"
#include "reports/ItemStockForm.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cellstore {

// The "Item Stock Report" screen `frmItemStock`: item type, categories,
// report type and the age option over ItemStockForm.
class ItemStockScreen : public QWidget {
    Q_OBJECT
public:
    ItemStockScreen(AppContext& context, bool mayReport, QWidget* parent = nullptr);

    ItemStockForm& form() { return form_; }
    void report();

private:
    void pull();

    AppContext& context_;
    ItemStockForm form_;
    QRadioButton *mobiles_ = nullptr, *accessories_ = nullptr;
    QRadioButton *fullPage_ = nullptr, *thermal_ = nullptr;
    QCheckBox* useCategory_ = nullptr;
    QListWidget* categories_ = nullptr;
    QCheckBox* ageing_ = nullptr;
    QSpinBox* days_ = nullptr;
    QPushButton *report_ = nullptr, *close_ = nullptr;
};

QWidget* createItemStockScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
