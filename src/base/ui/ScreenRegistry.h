#pragma once

#include "base/AppContext.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

namespace cellstore {

// How an opened screen is shown.
enum class Placement {
    Maximised, // a maximised child window of the main window (most screens)
    Window,    // a separate window of its own
};

// Makes a screen; returns null when it cannot be opened (it has said why).
using ScreenFactory = std::function<QWidget*(AppContext&)>;
// Shows a part of an open screen (a tab), by the name a menu item gives.
using ScreenPart = std::function<void(QWidget* screen, const QString& part)>;
// A menu item that runs something instead of opening a screen.
using Command = std::function<void(AppContext&)>;

// The screens and commands the menus, toolbar and dashboard can reach, by
// name (ScreenNames.h). A subsystem adds its screens in its register
// function (ui/AllScreens.cpp calls them all); a name nobody registered
// leaves its menu item doing nothing.
class ScreenRegistry {
public:
    struct Screen {
        ScreenFactory make;
        Placement placement = Placement::Maximised;
        ScreenPart showPart;
    };

    void addScreen(const QString& name, ScreenFactory make,
                   Placement placement = Placement::Maximised, ScreenPart showPart = {});
    void addCommand(const QString& name, Command run);

    const Screen* screen(const QString& name) const;
    const Command* command(const QString& name) const;

private:
    QHash<QString, Screen> screens_;
    QHash<QString, Command> commands_;
};

} // namespace cellstore
