// The purchase screen showing its card, and passing the user's keys to it.
#include "documents/ui/PurchaseScreen.h"

#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/ScreenParts.h"
#include "documents/ui/PickListView.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace cellstore {

namespace {
using B = PurchaseBox;

// Needs Ime1 to Ime4 to be consecutive in PurchaseBox.
bool isImeBox(PurchaseBox b) {
    return b >= B::Ime1 && b <= B::Ime4;
}

QString figure(Money m) {
    return m.toDisplay();
}
} // namespace

// Syncing is set for the whole pass, so widget signals caused by setting the widgets here are not
// sent back to the card. The boxes, drop-downs, labels, totals, buttons, grid and pick lists are
// refreshed first; the cursor moves last.
void PurchaseScreen::showCard(bool moveFocus) {
    binder_.setSyncing(true);
    binder_.show([this](int i) {
        const auto b = static_cast<PurchaseBox>(i);
        return dockit::BoxBinder::BoxState{card_.text(b), card_.locked(b), card_.highlighted(b)};
    });
    itemType_->setCurrentIndex(card_.itemType());
    // The category is touched only when its text differs. If findText finds no match it returns
    // -1, and then only the edit text is set.
    if (category_->currentText() != card_.text(B::Category)) {
        const int at = category_->findText(card_.text(B::Category));
        if (at >= 0) category_->setCurrentIndex(at);
        category_->setEditText(card_.text(B::Category));
    }
    category_->setEnabled(card_.categoryEnabled());
    sno_->setText(QString::number(card_.nextLineNumber()));
    pno_->setText(QString::number(card_.cardNumber()));
    date_->setText(card_.date());
    balanceCaption_->setText(card_.balanceCaption());
    balance_->setText(figure(card_.balance()));
    const PurchaseTotals& t = card_.totals();
    lineCount_->setText(QString::number(t.lines));
    costSum_->setText(figure(t.cost));
    saleSum_->setText(figure(t.sale));
    totals_.show(figure, t.total, t.prevBal, t.gTotal, t.netBal);
    // Every slot of buttons_ is read here, index i standing for PurchaseButton i.
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        buttons_[static_cast<size_t>(i)]->setEnabled(card_.enabled(static_cast<PurchaseButton>(i)));
    lines_->show(card_.gridVersion(), card_.gridLines());
    // The pick lists are rebuilt only when the card's pick version changes; shownPick_ starts at
    // -1, so the first pass always builds them. One view gets an empty PickList and hides itself,
    // so at most one list shows.
    if (shownPick_ != card_.pickVersion()) {
        shownPick_ = card_.pickVersion();
        const PickList& list = card_.pickList();
        largeList_->showList(list.large() ? list : PickList());
        smallList_->showList(list.large() ? PickList() : list);
        placeLists();
    }
    if (moveFocus) binder_.placeCursor(static_cast<int>(card_.focus()), true);
    binder_.setSyncing(false);
}

void PurchaseScreen::placeLists() {
    // The large list lies over the grid; the small one under the company or model boxes.
    if (largeList_->isVisible()) {
        // The large list covers the grid, inset 20 px at the sides and 10 px at the top and
        // bottom.
        const QRect area(grid_->mapTo(largeList_->parentWidget(), QPoint(0, 0)), grid_->size());
        largeList_->setGeometry(area.adjusted(20, 10, -20, -10));
    }
    if (smallList_->isVisible()) {
        const bool model = card_.pickList().kind == PickList::Kind::Model;
        QWidget* under = box(model ? B::ModelCode : B::CompanyCode);
        const QPoint at = under->mapTo(smallList_->parentWidget(), QPoint(0, under->height() + 2));
        smallList_->setGeometry(at.x(), at.y(), 260, 160);
        smallList_->setStyleSheet(model ? QStringLiteral("QTableWidget{background:#ffffe0}")
                                        : QStringLiteral("QTableWidget{background:#e0ffff}"));
    }
}

// The frame width is added so the labels line up with the grid's viewport. Columns 9 and 10 are
// Cost and Sale in kGrid's order.
void PurchaseScreen::placeGridTotals() {
    const int frame = grid_->frameWidth();
    const int height = gridTotals_->height();
    gridTotalsCaption_->setGeometry(frame, 0, 60, height);
    lineCount_->setGeometry(frame + 60, 0, 60, height);
    const auto under = [&](QLabel* figure, int column) {
        // Right-aligned as the column's figures are, a little in from the edge.
        figure->setGeometry(frame + grid_->columnViewportPosition(column), 0,
                            grid_->columnWidth(column) - 3, height);
    };
    under(costSum_, 9);
    under(saleSum_, 10);
}

bool PurchaseScreen::guarded(const std::function<void()>& work) {
    return runGuarded(context_, work);
}

// Returning true consumes the key. In Qty, Cost and Sale a key that fails DigitsOnlyKey is
// dropped.
bool PurchaseScreen::boxKey(PurchaseBox b, QWidget* widget, QKeyEvent* key) {
    if (b == B::LargeList || b == B::SmallList)
        return binder_.listKey(static_cast<int>(b), *static_cast<PickListView*>(widget), *key);
    if ((b == B::Qty || b == B::Cost || b == B::Sale) && !DigitsOnlyKey::passes(*key)) return true;
    // Left leaves the item name only from the start of its text; "+" in an
    // IME box brings the next one.
    const std::optional<bool> used =
        binder_.documentKey(static_cast<int>(b), widget, *key, b == B::ItemName, isImeBox(b));
    // documentKey returns no value for a key it leaves alone.
    if (used) return *used;
    // The drop-downs cannot be typed into.
    return (b == B::ItemType || b == B::Category) && !key->text().isEmpty() &&
           key->text()[0].isPrint();
}

// Only focus lost through Tab, Backtab, mouse or shortcut is checked. Cursor moves made by
// placeCursor pass unchecked.
void PurchaseScreen::leaveBox(PurchaseBox b, const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (!byUser) return;
    if (isImeBox(b)) {
        // n runs from 1 to 4 for Ime1 to Ime4.
        const int n = static_cast<int>(b) - static_cast<int>(B::Ime1) + 1;
        // Checked once the cursor has settled, so a message does not fight the move.
        QTimer::singleShot(0, this, [this, n] {
            bool left = true;
            guarded([&] { left = card_.leaveIme(n); });
            // left stays true if the work throws before it is assigned. The card is shown again
            // only when leaveIme refuses the move.
            if (!left) showCard();
        });
    } else if (b == B::LargeList) {
        // false leaves the cursor where the user moved it.
        guarded([&] { card_.largeListLostFocus(); });
        showCard(false);
    }
}

} // namespace cellstore
