/*
 * Helpers shared by the accounts screens: a read-only single-row grid, hiding of grid columns that
 * is reapplied whenever the model resets, a per-key action installed as an event filter, the
 * grid's current row, and the heading/tabs/close-button frame every tabbed screen uses.
 */
#include "accounts/ui/AccountsWidgets.h"

#include "base/ui/ScreenParts.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore::accounts {

namespace {
// The filter is a child of the box it watches, so it is deleted together with the box.
class KeyAction : public QObject {
public:
    KeyAction(QWidget* box, int key, std::function<bool()> action)
        : QObject(box), key_(key), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        // A filter set for Return also fires on the keypad's Enter key.
        const bool enter = key_ == Qt::Key_Return && pressed == Qt::Key_Enter;
        // Other keys pass through untouched, and non-key events go to the base filter.
        if (pressed != key_ && !enter) return false;
        // The action's result decides whether the key is swallowed.
        return action_();
    }

private:
    int key_;
    std::function<bool()> action_;
};
} // namespace

QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // Each row is the font height plus 8 pixels tall.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setModel(model);
    widgets::keepColumnsFitted(view);
    return view;
}

void hideColumns(QTableView* view, std::function<bool(int column)> hidden) {
    // Column 0 is always hidden, and `hidden` may be empty. Both the column count and the rule are
    // read again on every call.
    const auto apply = [view, hidden] {
        const int columns = view->model() ? view->model()->columnCount() : 0;
        for (int c = 0; c < columns; ++c)
            view->setColumnHidden(c, c == 0 || (hidden && hidden(c)));
    };
    // The connection is made to the model the view has at call time, so this must be called after
    // setModel, as grid() does.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, apply);
    apply();
}

void onKey(QWidget* box, int key, std::function<bool()> action) {
    box->installEventFilter(new KeyAction(box, key, std::move(action)));
}

int currentRow(const QTableView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QWidget* tabbedPanel(QWidget* screen, const QString& heading, const QString& closeCaption,
                     const std::function<void(QTabWidget* tabs)>& fill) {
    auto* panel = new QWidget(screen);
    // The panel never shrinks below 1100 by 600 pixels.
    panel->setMinimumSize(1100, 600);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(heading, panel);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto* tabs = new QTabWidget(panel);
    // `fill` runs before the tabs are laid out, so the caller can keep the pointer and add its
    // pages.
    fill(tabs);
    layout->addWidget(tabs, 1);
    auto* close = widgets::screenButton(closeCaption, panel);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The screen is the receiver, so the connection ends when the screen is destroyed.
    QObject::connect(close, &QPushButton::clicked, screen,
                     [screen] { widgets::closeScreen(screen); });
    widgets::centrePanel(screen, panel);
    return panel;
}

} // namespace cellstore::accounts
