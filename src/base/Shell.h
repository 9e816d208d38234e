#pragma once

#include <QString>

namespace cellstore {

struct NavItem;

// What a screen may ask of the main window. The core knows only this
// interface; the main window implements it.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens the screen (or runs the command) registered under `name`, with no
    // right check; a screen that is open already comes to the front. `part`
    // names a part of the screen to show (a tab). Unknown names do nothing.
    virtual void openScreen(const QString& name, const QString& part = {}) = 0;
    virtual void closeScreen(const QString& name) = 0;
    virtual void closeAllScreens() = 0;
    // A menu item or dashboard button: checks its right first ("User rights
    // restrictions." when missing, or nothing for a silent check).
    virtual void navigate(const NavItem& item) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The six menus and the toolbar, enabled or disabled together.
    virtual void enableMenu() = 0;
    virtual void disableMenu() = 0;
    // Ends the program at once, without a question.
    virtual void exitProgram() = 0;
};

} // namespace cellstore
