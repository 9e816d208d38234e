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

void fitColumns(QTableView* grid, int most) {
    if (!grid->model()) return;
    int last = grid->model()->columnCount() - 1;
    while (last >= 0 && grid->isColumnHidden(last))
        --last;
    for (int c = 0; c < last; ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int now = grid->columnWidth(c);
        grid->resizeColumnToContents(c);
        grid->setColumnWidth(c, std::clamp(grid->columnWidth(c), now, std::max(now, most)));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
}

void keepColumnsFitted(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    if (!model) return;
    QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                     [grid] { QTimer::singleShot(0, grid, [grid] { fitColumns(grid); }); });
    QTimer::singleShot(0, grid, [grid] { fitColumns(grid); });
}

} // namespace cellstore::widgets
