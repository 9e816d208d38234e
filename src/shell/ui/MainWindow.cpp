/*
 * The program's main window and its Shell: an MDI area whose screens ScreenHost manages, the menu
 * bar and toolbar built from the navigation tables, and a registry of screens and commands filled
 * by the caller. A menu click goes to navigate, which checks the session's rights, and then to
 * openScreen, which runs a registered command or asks ScreenHost to open a screen, inside
 * runGuarded so that a database error turns into a message. The window registers itself as the
 * context's shell when it is built and clears that when it is destroyed. The menus start disabled,
 * and the login screen opens the first time the window is shown.
 */
#include "shell/ui/MainWindow.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "shell/ui/MenuStyle.h"
#include "shell/ui/ScreenHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace cellstore {

MainWindow::MainWindow(AppContext& context,
                       const std::function<void(ScreenRegistry&)>& registerScreens, QWidget* parent)
    : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Cellvane software"));
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(0x8a, 0x9b, 0xae));
    setCentralWidget(mdi_);

    // The default exit handler ends the event loop with code 0; setExitHandler replaces it.
    exit_ = [] { QCoreApplication::exit(0); };
    // Set before the registry and host are built, so everything made from here on can reach the
    // shell.
    context_.shell = this;
    if (registerScreens) registerScreens(registry_);
    // The registry is filled before the host is made, and the host keeps a reference to registry_.
    host_ = new ScreenHost(context_, registry_, mdi_, this);
    connect(host_, &ScreenHost::opened, this, &MainWindow::screenOpened);

    const NavRunner run = [this](const NavItem& item) { navigate(item); };
    menuBar()->setStyleSheet(menuStyleSheet());
    buildMenuBar(menuBar(), menus_, run);
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buildToolBar(toolBar_, menus_, run);
    // Everything switchable stays disabled until a login enables it.
    disableMenu();
}

MainWindow::~MainWindow() {
    // Cleared only while it still points here, so a shell registered since is left alone.
    if (context_.shell == this) context_.shell = nullptr;
}

QAction* MainWindow::action(const QString& name) const {
    // The menu map is checked first, then the toolbar buttons one by one by object name; the
    // result is null when neither has the name.
    if (QAction* a = menus_.actions.value(name)) return a;
    for (QAction* a : menus_.toolActions)
        if (a->objectName() == name) return a;
    return nullptr;
}

QWidget* MainWindow::openedScreen(const QString& name) const {
    return host_->find(name);
}

QStringList MainWindow::openedScreens() const {
    return host_->openNames();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes again whenever the window is shown after a hide, so the flag opens the login
    // only the first time.
    if (loginShown_) return;
    loginShown_ = true;
    openScreen(QString::fromLatin1(screens::kLogin));
}

void MainWindow::openScreen(const QString& name, const QString& part) {
    // A screen that cannot read what it shows opens nothing and says why; the
    // same for a command whose statement fails.
    runGuarded(context_, [&] {
        // A command wins over a screen with the same name; a name that is neither makes
        // host_->open return null and nothing happens.
        if (const Command* command = registry_.command(name))
            (*command)(context_);
        else
            host_->open(name, part);
    });
}

void MainWindow::closeScreen(const QString& name) {
    host_->close(name);
}

void MainWindow::closeAllScreens() {
    host_->closeAll();
}

void MainWindow::navigate(const NavItem& item) {
    // A refused check opens nothing and shows the message unless the check is marked silent.
    if (!context_.session.allows(item.check)) {
        if (!item.check.silent)
            context_.dialogs.message(QStringLiteral("User rights restrictions."),
                                     QStringLiteral("Rights?"), MessageIcon::Error);
        return;
    }
    openScreen(item.target, item.part);
}

void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void MainWindow::setMenusEnabled(bool enabled) {
    // findChildren is recursive, so the actions of submenus are switched as well.
    for (QMenu* menu : menus_.switchable) {
        menu->menuAction()->setEnabled(enabled);
        // The items too, so their shortcuts follow the menu.
        for (QAction* a : menu->findChildren<QAction*>())
            a->setEnabled(enabled);
    }
    // The toolbar buttons follow the same switch as the menus.
    for (QAction* a : menus_.toolActions)
        a->setEnabled(enabled);
}

void MainWindow::enableMenu() {
    setMenusEnabled(true);
}

void MainWindow::disableMenu() {
    setMenusEnabled(false);
}

void MainWindow::exitProgram() {
    if (exit_) exit_();
}

} // namespace cellstore
