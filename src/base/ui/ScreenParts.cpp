#include "base/ui/ScreenParts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace cellstore::widgets {

QPushButton* screenButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    QString name = caption;
    button->setObjectName(name.remove(QLatin1Char('&')).remove(QLatin1Char('.')));
    button->setAutoDefault(true); // Enter clicks it, as Space does
    return button;
}

void closeScreen(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

bool isFrontScreen(const QWidget* screen) {
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    if (!sub) return true;
    // The current child window stays current while a message box has the focus.
    return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
}

namespace {
// Follows the screen into the child window it is put in.
class FrontWatcher : public QObject {
public:
    FrontWatcher(QWidget* screen, std::function<void()> work)
        : QObject(screen), screen_(screen), work_(std::move(work)) {
        screen->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == screen_ && event->type() == QEvent::ParentChange) follow();
        return false;
    }

private:
    void follow() {
        auto* sub = qobject_cast<QMdiSubWindow*>(screen_->parentWidget());
        if (sub == sub_) return;
        if (sub_) disconnect(sub_, nullptr, this, nullptr);
        sub_ = sub;
        if (!sub) return;
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                        QTimer::singleShot(0, screen_, work_);
                });
    }

    QWidget* screen_;
    std::function<void()> work_;
    QPointer<QMdiSubWindow> sub_;
};
} // namespace

void whenBroughtToFront(QWidget* screen, std::function<void()> work) {
    new FrontWatcher(screen, std::move(work));
}

bool isUsersCursorMove(const QWidget* screen, const QFocusEvent* event) {
    if (!screen->isVisible()) return false;
    if (isFrontScreen(screen)) return true;
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

void centrePanel(QWidget* screen, QWidget* panel) {
    auto* layout = new QGridLayout(screen);
    layout->addWidget(panel, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
}

void placeWindow(QWidget* window, const QWidget* anchor, QSize wanted) {
    const QWidget* over = anchor ? anchor->window() : nullptr;
    QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize size = wanted.boundedTo(room.size() - QSize(40, 60));
    window->resize(size);
    QRect frame(QPoint(), size);
    frame.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : room.center());
    // Kept whole on the screen, the title bar first.
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() - size.width()));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() - size.height()));
    window->move(frame.topLeft());
}

namespace {
constexpr int kSpare = 8;

// What a column needs to show its header and every row it has read.
int columnHolds(QTableView* grid, int column) {
    const QAbstractItemView* view = grid;
    return std::max(view->sizeHintForColumn(column),
                    grid->horizontalHeader()->sectionSizeHint(column));
}

class RefitOnShow : public QObject {
public:
    explicit RefitOnShow(QTableView* grid) : QObject(grid), grid_(grid) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            refit(grid_);
        return QObject::eventFilter(watched, event);
    }
    static void refit(QTableView* grid) {
        QTimer::singleShot(0, grid, [grid] { fitColumns(grid); });
    }

private:
    QTableView* grid_;
};
} // namespace

void fitColumns(QTableView* grid, int most) {
    if (!grid->model()) return;
    int last = grid->model()->columnCount() - 1;
    while (last >= 0 && grid->isColumnHidden(last))
        --last;
    // Each shown column but the last: the width it has, and what it holds.
    struct Column {
        int index, width, holds;
    };
    std::vector<Column> shown;
    int total = 0;
    for (int c = 0; c < last; ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int now = grid->columnWidth(c);
        const int holds = std::min(columnHolds(grid, c), std::max(now, most));
        shown.push_back({c, std::max(now, holds), holds});
        total += shown.back().width;
    }
    // On a grid too narrow for its widths, the columns wider than what they
    // hold give up that room first, the widest first, so that the last
    // columns need not be scrolled to.
    // (A few pixels to spare: a grid that fits exactly still shows its scroll bar.)
    const int room = grid->viewport()->width() - (last >= 0 ? columnHolds(grid, last) : 0) - kSpare;
    if (grid->isVisible() && total > room) {
        std::vector<Column*> byRoom;
        for (Column& c : shown)
            byRoom.push_back(&c);
        std::sort(byRoom.begin(), byRoom.end(), [](const Column* a, const Column* b) {
            return a->width - a->holds > b->width - b->holds;
        });
        for (Column* c : byRoom) {
            const int give = std::min(c->width - c->holds, total - room);
            if (give <= 0) break;
            c->width -= give;
            total -= give;
        }
    }
    for (const Column& c : shown)
        if (grid->columnWidth(c.index) != c.width) grid->setColumnWidth(c.index, c.width);
    // The last column is stretched from what it holds: stretched from a wider
    // width of its own it would never be narrower than that.
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    if (last >= 0) grid->setColumnWidth(last, columnHolds(grid, last));
    header->setStretchLastSection(true);
}

void keepColumnsFitted(QTableView* grid) {
    new RefitOnShow(grid);
    if (QAbstractItemModel* model = grid->model())
        QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                         [grid] { RefitOnShow::refit(grid); });
    RefitOnShow::refit(grid);
}

} // namespace cellstore::widgets
