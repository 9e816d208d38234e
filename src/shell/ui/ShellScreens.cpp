/*
 * Registers the shell's own screens and the menu commands that open no screen. Each screen is a
 * factory that takes the AppContext; change password and about open as separate windows, the
 * others with the registry's default placement. The commands act through context.shell and return
 * quietly when it is null. The dashboard's factory loads it first and on failure deletes it, ends
 * the program and returns null, so ScreenHost shows and stores nothing.
 */
#include "shell/ui/ShellScreens.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/ScreenRegistry.h"
#include "shell/Calculator.h"
#include "shell/ShellSettings.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/AdminScreen.h"
#include "shell/ui/ChangePasswordWindow.h"
#include "shell/ui/Dashboard.h"
#include "shell/ui/LoginScreen.h"

#include <QDesktopServices>
#include <QUrl>

namespace cellstore {

namespace {
namespace s = screens;
QString name(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

void registerShellScreens(ScreenRegistry& registry, const DashboardLoader& loadDashboard) {
    registry.addScreen(name(s::kLogin), [](AppContext& c) { return new LoginScreen(c); });
    registry.addScreen(name(s::kDashboard), [loadDashboard](AppContext& c) -> QWidget* {
        auto* dashboard = new Dashboard(c, loadDashboard);
        // A dashboard whose load fails is deleted here rather than handed to ScreenHost.
        if (dashboard->load()) return dashboard;
        delete dashboard;
        // Its load belongs to the start-up: after the message, the program ends.
        if (c.shell) c.shell->exitProgram();
        return nullptr;
    });
    registry.addScreen(name(s::kAdmin), [](AppContext& c) { return new AdminScreen(c); });
    registry.addScreen(
        name(s::kChangePassword), [](AppContext& c) { return new ChangePasswordWindow(c); },
        Placement::Window);
    registry.addScreen(
        name(s::kAbout), [](AppContext&) { return new AboutWindow; }, Placement::Window);

    registry.addCommand(name(s::kAdministrator), [](AppContext& c) {
        if (!c.shell) return;
        // Every open screen is closed first, the login screen included, and the menus are disabled
        // before the administrator screen opens.
        c.shell->closeAllScreens();
        c.shell->disableMenu();
        c.shell->openScreen(name(s::kAdmin));
    });
    registry.addCommand(name(s::kExit), [](AppContext& c) {
        if (c.shell) c.shell->exitProgram();
    });
    registry.addCommand(name(s::kCalculator), [](AppContext& c) {
        // The calculator is started with the dialogs and the programs listed in the settings.
        StartCalculator(c.dialogs, settings::calculatorPrograms());
    });
    registry.addCommand(name(s::kWebSite), [](AppContext&) {
        // The address from the settings is opened with the desktop's default handler.
        QDesktopServices::openUrl(QUrl(settings::webSiteAddress()));
    });
    registry.addCommand(name(s::kTutorial), [](AppContext&) {
        QDesktopServices::openUrl(QUrl(settings::tutorialAddress()));
    });
}

} // namespace cellstore
