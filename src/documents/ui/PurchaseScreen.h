#pragma once

#include "base/AppContext.h"
#include "documents/PurchaseCard.h"
#include "documents/ui/ScreenKit.h"
#include "reports/Report.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cellstore {

class PickListView;

// The purchase screen `frmStockIn` ("Purchase", heading "STOCK IN"). The card
// and every rule live in PurchaseCard; this view shows it and hands it the
// user's keys, choices and clicks.
class PurchaseScreen : public QWidget {
    Q_OBJECT
public:
    PurchaseScreen(AppContext& context, const PurchaseRights& rights, QWidget* parent = nullptr);

    PurchaseCard& card() { return card_; }
    // Loads saved card `crd` for change.
    void editCard(qint64 crd);

    // The widget of a box (line edit, drop-down or pick list).
    QWidget* box(PurchaseBox box) const { return binder_.widget(static_cast<int>(box)); }
    QTableWidget* grid() const { return grid_; }
    QPushButton* button(PurchaseButton button) const;

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    QWidget* buildTotals();
    QWidget* buildButtons();
    QLineEdit* addEdit(PurchaseBox box, int width = 0) {
        return binder_.addEdit(static_cast<int>(box), width);
    }
    void watch(PurchaseBox box, QWidget* widget) { binder_.bind(static_cast<int>(box), widget); }

    // Shows the card; with `moveFocus` the cursor goes where the card put it.
    void showCard(bool moveFocus = true);
    void placeLists();
    void placeGridTotals();
    // Runs work on the card; a failing statement is shown and the card stays.
    bool guarded(const std::function<void()>& work);
    bool boxKey(PurchaseBox box, QWidget* widget, QKeyEvent* key);
    void leaveBox(PurchaseBox box, const QFocusEvent& event);
    // "Import IMEIs...": a shipment file chosen, read and handed to the card.
    void importFile();

    AppContext& context_;
    PurchaseCard card_;
    dockit::BoxBinder binder_;
    QComboBox* itemType_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* sno_ = nullptr;
    QLabel* pno_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* balanceCaption_ = nullptr;
    QLabel* balance_ = nullptr;
    QWidget* gridTotals_ = nullptr;
    QLabel* gridTotalsCaption_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QLabel* costSum_ = nullptr;
    QLabel* saleSum_ = nullptr;
    dockit::TotalBoxes totals_;
    QTableWidget* grid_ = nullptr;
    std::optional<dockit::LineGrid> lines_;
    PickListView* largeList_ = nullptr;
    PickListView* smallList_ = nullptr;
    std::array<QPushButton*, 8> buttons_{};
    int shownPick_ = -1;
};

// The screen as the main window opens it, with the logged-in user's rights.
QWidget* createPurchaseScreen(AppContext& context, QWidget* parent);
// Opens the purchase screen (or brings it to the front) and loads saved card `crd`.
void EditCard(AppContext& context, qint64 crd);

} // namespace cellstore
