#pragma once

#include "accounts/CashBook.h"
#include "base/AppContext.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace cellstore {

// The "Cash Book" screen (frmCBook): the cash of a period from the ledgers
// and the expenses, in three grids with their totals and the net amount.
class CashBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit CashBookScreen(AppContext& context, QWidget* parent = nullptr);
    CashBook& book() { return book_; }

private:
    void refresh();

    AppContext& context_;
    CashBook book_;
    QDateEdit *from_, *to_;
    QCheckBox *purchasePayments_, *saleRecovery_, *purchaseReturn_, *saleReturn_, *expenses_;
    QTableView *purchases_, *sales_, *expenseGrid_;
    QLabel *purchaseTotal_, *saleTotal_, *expenseTotal_, *net_;
};

QWidget* createCashBookScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
