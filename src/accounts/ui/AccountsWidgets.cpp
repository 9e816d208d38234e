#include "accounts/ui/AccountsWidgets.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace cellstore::accounts {

namespace {
class KeyAction : public QObject {
public:
    KeyAction(QWidget* box, int key, std::function<bool()> action)
        : QObject(box), key_(key), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key_ == Qt::Key_Return && pressed == Qt::Key_Enter;
        if (pressed != key_ && !enter) return false;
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
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setModel(model);
    return view;
}

void hideColumns(QTableView* view, std::function<bool(int column)> hidden) {
    const auto apply = [view, hidden] {
        const int columns = view->model() ? view->model()->columnCount() : 0;
        for (int c = 0; c < columns; ++c)
            view->setColumnHidden(c, c == 0 || (hidden && hidden(c)));
    };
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

} // namespace cellstore::accounts
