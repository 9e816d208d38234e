#pragma once

#include "base/AppContext.h"
#include "base/Shell.h"
#include "base/ui/ScreenRegistry.h"
#include "shell/ui/MainMenus.h"

#include <QMainWindow>

#include <functional>

class QMdiArea;
class QToolBar;

namespace cellstore {

class ScreenHost;

// The main window `frmMDI`: holds every screen as a child window, carries the
// menus and the toolbar, and shows the login screen when it is first shown.
class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT
public:
    // `registerScreens` adds every screen and command the menus can reach.
    MainWindow(AppContext& context, const std::function<void(ScreenRegistry&)>& registerScreens,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // The screens and commands; registered at construction, open to additions.
    ScreenRegistry& screens() { return registry_; }
    // A menu item or toolbar button by its object name (mnuSaleInv, B6).
    QAction* action(const QString& name) const;
    QToolBar* toolBar() const { return toolBar_; }
    // The open screen of that name, or null.
    QWidget* openedScreen(const QString& name) const;
    QStringList openedScreens() const;
    // What ending the program does (tests replace it).
    void setExitHandler(std::function<void()> handler) { exit_ = std::move(handler); }

    void openScreen(const QString& name, const QString& part = {}) override;
    void closeScreen(const QString& name) override;
    void closeAllScreens() override;
    void navigate(const NavItem& item) override;
    void setCaption(const QString& caption) override;
    void enableMenu() override;
    void disableMenu() override;
    void exitProgram() override;

signals:
    void screenOpened(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setMenusEnabled(bool enabled);

    AppContext& context_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ScreenRegistry registry_;
    ScreenHost* host_ = nullptr;
    MenuSet menus_;
    std::function<void()> exit_;
    bool loginShown_ = false;
};

} // namespace cellstore
