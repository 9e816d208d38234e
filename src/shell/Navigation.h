#pragma once

#include "base/Rights.h"

#include <QString>

#include <vector>

namespace cellstore {

// One way into a screen: a menu item, a toolbar button or a dashboard button.
struct NavItem {
    QString name;     // object name (mnuSaleInv, cmdInvoice, tbrSale)
    QString caption;  // "Sale Invoice"
    QString shortcut; // "Ctrl+F3" (portable key text), empty for none
    QString target;   // the screen or command it opens (ScreenNames.h)
    QString part;     // the part of the screen to show (a tab), or empty
    RightCheck check; // what the user needs; the toolbar checks nothing
    bool separatorAfter = false;
    std::vector<NavItem> children; // a submenu ("Present Stock")
};

struct NavMenu {
    QString name;    // mnuMain
    QString caption; // "Main"
    std::vector<NavItem> items;
    bool alwaysEnabled = false; // the maker's menu
};

// The menu bar, in order.
const std::vector<NavMenu>& MainMenus();
// The toolbar, in order; its buttons check no right.
const std::vector<NavItem>& ToolBarItems();

// The dashboard: three columns of four buttons and "Exit" across the bottom.
struct DashboardButton {
    NavItem item;
    int column; // 0 left, 1 middle, 2 right; -1 for the wide bottom button
    int row;
};
const std::vector<DashboardButton>& DashboardButtons();

} // namespace cellstore
