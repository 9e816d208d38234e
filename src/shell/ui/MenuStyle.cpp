/*
 * Returns one Qt style sheet for the menu bar, which MainWindow applies to the bar; the QMenu
 * rules reach the drop-down menus because they are created as the bar's children. Disabled items
 * are drawn grey, which is how the menus look while they are switched off before login.
 */
#include "shell/ui/MenuStyle.h"

namespace cellstore {

QString menuStyleSheet() {
    return QStringLiteral(
        "QMenuBar { background: #f3f3f3; border-bottom: 1px solid #c4c4c4; }"
        "QMenuBar::item { background: transparent; color: #000000; padding: 4px 12px; }"
        "QMenuBar::item:selected { background: #ffff00; color: #ff0000; }"
        "QMenuBar::item:pressed { background: #ffff00; color: #ff0000; }"
        "QMenuBar::item:disabled { color: #9a9a9a; }"
        "QMenu { background: #ffffff; color: #000000; border: 1px solid #9a9a9a; padding: 2px; }"
        "QMenu::item { background: transparent; padding: 4px 32px 4px 22px; }"
        "QMenu::item:selected { background: #ffff00; color: #ff0000; }"
        "QMenu::item:disabled { color: #9a9a9a; }"
        "QMenu::separator { height: 1px; background: #c4c4c4; margin: 3px 6px; }");
}

} // namespace cellstore
