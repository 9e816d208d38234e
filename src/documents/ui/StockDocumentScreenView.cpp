// A stock document screen showing its document, and passing the user's keys to it.
#include "documents/ui/StockDocumentScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/ScreenParts.h"
#include "documents/ui/PickListView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace cellstore {

namespace {
using B = DocBox;

QString figure(Money m) {
    return m.toString();
}

// Pick-list column widths in pixels (twips / 15), by column name.
int pickWidth(const QString& column, bool customers) {
    // The tables are built once. A name that is not in the chosen table gives 0, and showDocument
    // then leaves that column's width alone; for example "Typ" in an item list gives 0.
    static const QHash<QString, int> customerWidths{
        {"CID", 83},      {"Name", 164},    {"Address", 133}, {"CNIC", 133},
        {"Contact", 187}, {"Balance", 112}, {"Typ", 33}};
    static const QHash<QString, int> itemWidths{{"RNDT", 67},    {"PName", 148}, {"CName", 161},
                                                {"MdName", 158}, {"IME1", 123},  {"IME2", 124},
                                                {"Qty", 47},     {"Sale", 62},   {"ITM", 67}};
    return (customers ? customerWidths : itemWidths).value(column, 0);
}
} // namespace

void StockDocumentScreen::showDocument(bool moveFocus) {
    // The binder is marked as syncing for the whole redraw and released at its end.
    binder_.setSyncing(true);
    binder_.show([this](int i) {
        const auto b = static_cast<DocBox>(i);
        return dockit::BoxBinder::BoxState{document_.text(b), document_.locked(b),
                                           document_.highlighted(b)};
    });
    sno_->setText(QString::number(document_.nextLineNumber()));
    if (itemType_) itemType_->setText(document_.itemTypeLabel());
    number_->setText(QString::number(document_.number()));
    date_->setText(document_.date());
    time_->setText(document_.time());
    balanceCaption_->setText(document_.balanceCaption() + QLatin1Char(':'));
    balance_->setText(figure(document_.balance()));
    const DocTotals& t = document_.totals();
    lineCount_->setText(QString::number(t.lines));
    if (costLabel_) costLabel_->setText(document_.costLabel());
    saleSum_->setText(figure(t.saleSum));
    totals_.show(figure, t.total, t.prevBal, t.gTotal, t.netBal);
    // Each button slot is enabled as the document says, and null slots (buttons this kind does not
    // build) are skipped.
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (QPushButton* b = buttons_[static_cast<size_t>(i)])
            b->setEnabled(document_.enabled(static_cast<DocButton>(i)));
    lines_->show(document_.gridVersion(), document_.gridLines());
    // The pick list is rebuilt only when the document's pick version changes. Because shownPick_
    // starts at -1, the first redraw always rebuilds it.
    if (shownPick_ != document_.pickVersion()) {
        shownPick_ = document_.pickVersion();
        const PickList& list = document_.pickList();
        pickList_->showList(list);
        if (list.shown()) {
            const bool customers = document_.pickListHoldsCustomers();
            for (int c = 0; c < list.columns.size(); ++c)
                if (const int w = pickWidth(list.columns[c], customers); w > 0)
                    pickList_->setColumnWidth(c, w);
            widgets::fitColumns(pickList_); // a long name or a whole IMEI is not cut
        }
        placePickList();
    }
    // Box text is selected on arrival, except in the customer's name, where it is selected only
    // when the document asks for it.
    if (moveFocus)
        binder_.placeCursor(static_cast<int>(document_.focus()),
                            document_.focus() != B::CustomerName || document_.selectName());
    binder_.setSyncing(false);
}

void StockDocumentScreen::placePickList() {
    // Over the line entry and the grid, under the customer's details.
    if (!pickList_->isVisible()) return;
    QWidget* top = box(B::Search);
    // For example, with the Search box at y = 200 and the grid at (20, 260), 1000 × 400, the list
    // goes to x = 30, y = 196, width 980, and height 659 − 196 − 10 = 453.
    const QPoint from = top->mapTo(pickList_->parentWidget(), QPoint(0, -4));
    const QRect gridArea(grid_->mapTo(pickList_->parentWidget(), QPoint(0, 0)), grid_->size());
    pickList_->setGeometry(gridArea.left() + 10, from.y(), gridArea.width() - 20,
                           gridArea.bottom() - from.y() - 10);
}

void StockDocumentScreen::guarded(const std::function<void()>& work) {
    runGuarded(context_, work);
}

bool StockDocumentScreen::boxKey(DocBox b, QWidget* widget, QKeyEvent* key) {
    if (b == B::PickList) return binder_.listKey(static_cast<int>(b), *pickList_, *key);
    // In Qty and Sale a non-digit key is swallowed by returning true; a key the binder does not
    // answer counts as not handled.
    if ((b == B::Qty || b == B::Sale) && !DigitsOnlyKey::passes(*key)) return true;
    // Left leaves the search box only from the start of its text.
    return binder_.documentKey(static_cast<int>(b), widget, *key, b == B::Search, false)
        .value_or(false);
}

void StockDocumentScreen::leaveBox(DocBox b) {
    if (b == B::Search) {
        guarded([&] { document_.leaveSearch(); });
        // The redraw passes false so the cursor is not moved away from where the user sent it.
        showDocument(false);
    } else if (b == B::PickList) {
        // Hidden once the cursor has gone elsewhere (not to a message box about a pick).
        QTimer::singleShot(0, this, [this] {
            if (pickList_->isVisible() && !pickList_->hasFocus() &&
                QApplication::activeModalWidget() == nullptr) {
                guarded([&] { document_.pickListLostFocus(); });
                showDocument(false);
            }
        });
    }
}

} // namespace cellstore
