/*
 * Opens, finds and closes screens by their registered name and keeps at most one live instance of
 * each in open_. Each screen gets WA_DeleteOnClose and is held through a QPointer, which goes null
 * once the screen is deleted, so find and openNames skip closed screens without removing them. A
 * screen goes either into a frameless, maximised MDI subwindow or into a separate window, as its
 * registry entry says; for subwindows an event filter closes the frame when the screen closes
 * itself. open emits opened both for a new screen and for one brought to the front.
 */
#include "shell/ui/ScreenHost.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace cellstore {

namespace {
// Null for screens in their own window, whose parent is the main window rather than an MDI
// subwindow.
QMdiSubWindow* subWindowOf(QWidget* screen) {
    return qobject_cast<QMdiSubWindow*>(screen->parentWidget());
}
} // namespace

ScreenHost::ScreenHost(AppContext& context, const ScreenRegistry& registry, QMdiArea* area,
                       QWidget* window)
    : QObject(window), context_(context), registry_(registry), area_(area), window_(window) {}

QWidget* ScreenHost::find(const QString& name) const {
    // An unknown name gives a null QPointer, so the result is null.
    return open_.value(name).data();
}

QStringList ScreenHost::openNames() const {
    QStringList names;
    for (auto it = open_.cbegin(); it != open_.cend(); ++it)
        if (it.value()) names << it.key();
    return names;
}

QWidget* ScreenHost::open(const QString& name, const QString& part) {
    const ScreenRegistry::Screen* entry = registry_.screen(name);
    if (!entry) return nullptr;
    QWidget* screen = find(name);
    if (screen) {
        bringToFront(screen);
    } else {
        // make may return null, and then nothing is stored or shown.
        screen = entry->make(context_);
        if (!screen) return nullptr;
        // The name is set only when the screen has none, so an unnamed screen is named after its
        // registry key.
        if (screen->objectName().isEmpty()) screen->setObjectName(name);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        // insert replaces a stale entry whose screen is already gone.
        open_.insert(name, screen);
        show(screen, entry->placement);
    }
    // showPart runs on every open, new or already open, with part possibly empty.
    if (entry->showPart) entry->showPart(screen, part);
    emit opened(name);
    return screen;
}

void ScreenHost::show(QWidget* screen, Placement placement) {
    if (placement == Placement::Window) {
        // The Window flag with the main window as parent gives a separate window owned by the main
        // window.
        screen->setParent(window_, screen->windowFlags() | Qt::Window);
        screen->show();
        bringToFront(screen);
        return;
    }
    QMdiSubWindow* sub = area_->addSubWindow(screen, Qt::SubWindow | Qt::FramelessWindowHint);
    // The subwindow is deleted when it closes, and the screen inside goes with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(screen->windowTitle());
    // A screen that closes itself takes its child window along.
    screen->installEventFilter(this);
    sub->showMaximized();
    bringToFront(screen);
}

bool ScreenHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        auto* screen = qobject_cast<QWidget*>(watched);
        // Both are QPointers because the screen or its subwindow may be deleted before the
        // deferred check runs.
        QPointer<QWidget> guard(screen);
        QPointer<QMdiSubWindow> sub(subWindowOf(screen));
        // Looked at once the close has run its course (the screen may refuse).
        QTimer::singleShot(0, this, [guard, sub] {
            // The frame is closed only when the screen is gone or hidden; a screen that refused to
            // close stays visible and keeps its frame.
            if (sub && (!guard || !guard->isVisible())) sub->close();
        });
    }
    // The filter only watches; the close event always goes on to the screen.
    return QObject::eventFilter(watched, event);
}

void ScreenHost::bringToFront(QWidget* screen) {
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        // A minimised subwindow is restored before it is activated.
        if (sub->isMinimized()) sub->showNormal();
        area_->setActiveSubWindow(sub);
        sub->raise();
    } else {
        screen->raise();
        screen->activateWindow();
    }
}

void ScreenHost::close(const QString& name) {
    QWidget* screen = find(name);
    if (!screen) return;
    // An MDI screen is closed through its frame so that both go; a screen in its own window is
    // closed directly.
    if (QMdiSubWindow* sub = subWindowOf(screen))
        sub->close();
    else
        screen->close();
}

void ScreenHost::closeAll() {
    // openNames returns a list made before any close, so closing screens does not disturb the
    // loop.
    for (const QString& name : openNames())
        close(name);
}

} // namespace cellstore
