/*
 * Declares the Stock Card screen widget and its factory. The widget owns a StockCard and mirrors
 * the card's current item into its Edit panel. card() gives callers direct access to that
 * StockCard.
 */
#pragma once

#include "base/AppContext.h"
#include "reports/StockCard.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cellstore {

// The "Stock Card" screen `frmStockCard`: the searchable item grid and the
// "Edit" panel over StockCard.
class StockCardScreen : public QWidget {
    Q_OBJECT
public:
    StockCardScreen(AppContext& context, bool maySave, QWidget* parent = nullptr);

    StockCard& card() { return card_; }

private:
    // row is a row of the grid's model; the card decides whether it can be picked.
    void pick(int row);
    void pull();
    void push();
    void showCount();
    void save();
    void clear();
    void putCursor(StockCard::Box box);

    AppContext& context_;
    StockCard card_;
    QComboBox* filter_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLineEdit *code_ = nullptr, *name_ = nullptr, *cost_ = nullptr, *sale_ = nullptr;
    QComboBox *company_ = nullptr, *model_ = nullptr, *category_ = nullptr;
    QPushButton *save_ = nullptr, *clear_ = nullptr, *close_ = nullptr;
};

QWidget* createStockCardScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
