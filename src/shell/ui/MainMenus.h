#pragma once

#include "shell/Navigation.h"

#include <QHash>
#include <QList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cellstore {

using NavRunner = std::function<void(const NavItem&)>;

// The menu bar and toolbar built from the navigation tables.
struct MenuSet {
    QList<QMenu*> switchable;         // the menus enabled and disabled together
    QHash<QString, QAction*> actions; // every menu item by its object name
    QList<QAction*> toolActions;      // the toolbar buttons
};

// Fills `bar` with the menus; each item calls `run` with its table entry.
void buildMenuBar(QMenuBar* bar, MenuSet& menus, const NavRunner& run);
// Fills `toolBar` with the toolbar's buttons.
void buildToolBar(QToolBar* toolBar, MenuSet& menus, const NavRunner& run);

} // namespace cellstore
