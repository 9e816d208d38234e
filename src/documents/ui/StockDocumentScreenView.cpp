// A stock document screen showing its document, and passing the user's keys to it.
#include "documents/ui/StockDocumentScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/ScreenParts.h"
#include "documents/ui/PickListView.h"

#include <QApplication>
#include <QCloseEvent>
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
using Key = StockDocument::Key;

QString figure(Money m) {
    return m.toString();
}

// Pick-list column widths in pixels (twips / 15), by column name.
int pickWidth(const QString& column, bool customers) {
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
    total_->setText(figure(t.total));
    if (prevBal_) {
        prevBal_->setText(figure(t.prevBal));
        gTotal_->setText(figure(t.gTotal));
        netBal_->setText(figure(t.netBal));
    }
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (QPushButton* b = buttons_[static_cast<size_t>(i)])
            b->setEnabled(document_.enabled(static_cast<DocButton>(i)));
    lines_->show(document_.gridVersion(), document_.gridLines());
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
    // A screen behind another leaves the cursor where the user has it.
    if (moveFocus && widgets::isFrontScreen(this)) {
        QWidget* to = box(document_.focus());
        if (to && to->isVisible()) {
            to->setFocus(Qt::OtherFocusReason);
            auto* edit = qobject_cast<QLineEdit*>(to);
            if (edit && (document_.focus() != B::CustomerName || document_.selectName()))
                edit->selectAll();
        }
    }
    binder_.setSyncing(false);
}

void StockDocumentScreen::placePickList() {
    // Over the line entry and the grid, under the customer's details.
    if (!pickList_->isVisible()) return;
    QWidget* top = box(B::Search);
    const QPoint from = top->mapTo(pickList_->parentWidget(), QPoint(0, -4));
    const QRect gridArea(grid_->mapTo(pickList_->parentWidget(), QPoint(0, 0)), grid_->size());
    pickList_->setGeometry(gridArea.left() + 10, from.y(), gridArea.width() - 20,
                           gridArea.bottom() - from.y() - 10);
}

void StockDocumentScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePickList();
}

void StockDocumentScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The cursor goes where the document has it once the screen can take it.
    QTimer::singleShot(0, this, [this] { showDocument(); });
}

bool StockDocumentScreen::act(DocBox b, Key key) {
    bool used = false;
    guarded([&] { used = document_.key(b, key); });
    if (used) showDocument();
    return used;
}

void StockDocumentScreen::guarded(const std::function<void()>& work) {
    runGuarded(context_, work);
}

bool StockDocumentScreen::boxKey(DocBox b, QWidget* widget, QKeyEvent* key) {
    if (b == B::PickList) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded([&] { document_.pick(pickList_->currentRow()); });
            showDocument();
            return true;
        }
        if (key->key() == Qt::Key_Escape) return act(b, Key::Escape);
        return false;
    }
    if ((b == B::Qty || b == B::Sale) && !DigitsOnlyKey::passes(*key)) return true;
    auto* edit = qobject_cast<QLineEdit*>(widget);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        act(b, Key::Enter);
        return true;
    case Qt::Key_Up:
        return act(b, Key::Up);
    case Qt::Key_Left:
        // Left leaves the search box only from the start of its text, every
        // other box at once.
        if (b == B::Search && edit && edit->cursorPosition() > 0 &&
            edit->selectedText() != edit->text())
            return false;
        return act(b, Key::Left);
    default:
        return false;
    }
}

bool StockDocumentScreen::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<int> tag = dockit::BoxBinder::boxOf(watched);
    if (!tag) return QWidget::eventFilter(watched, event);
    const auto b = static_cast<DocBox>(*tag);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return boxKey(b, widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (!binder_.syncing() &&
            widgets::isUsersCursorMove(this, static_cast<QFocusEvent*>(event))) {
            document_.setFocus(b);
            // Every entry box but the customer's name selects its whole text
            // when it gets the cursor.
            auto* edit = qobject_cast<QLineEdit*>(widget);
            if (edit && b != B::CustomerName) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        if (binder_.syncing()) break;
        if (b == B::Search) {
            guarded([&] { document_.leaveSearch(); });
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
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StockDocumentScreen::closeEvent(QCloseEvent* event) {
    if (dockit::closing(context_, event, [this] { return document_.close(); }))
        QWidget::closeEvent(event);
}

} // namespace cellstore
