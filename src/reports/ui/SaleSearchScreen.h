#pragma once

#include "base/AppContext.h"
#include "reports/SaleSearch.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace cellstore {

// "Search by Name" (`frmSearchbyN`, panel "Search  Sale"): the sold lines by
// customer name, contact number or IMEI, over SaleSearch.
class SaleSearchScreen : public QWidget {
    Q_OBJECT
public:
    SaleSearchScreen(AppContext& context, QWidget* parent = nullptr);

    SaleSearch& search() { return search_; }

private:
    AppContext& context_;
    SaleSearch search_;
    QLineEdit *name_ = nullptr, *imei_ = nullptr;
    QPushButton *refresh_ = nullptr, *close_ = nullptr;
    QTableView* grid_ = nullptr;
};

// Opens only for a user with both the "Purchase / P. Return" and the "Sale /
// S. Return" Reports rights; null (and nothing said) otherwise.
QWidget* createSaleSearchScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
