/*
 * Turns the navigation tables into Qt menus and toolbar buttons and records the actions it makes
 * in a MenuSet. buildMenuBar walks MainMenus() and fills each menu through addItems, which
 * recurses into items that have children; buildToolBar walks ToolBarItems(). Every leaf menu
 * action and every button calls the same NavRunner with its own table entry, so the caller decides
 * what a click does. Menus not marked alwaysEnabled are collected in switchable, which MainWindow
 * enables and disables as one group.
 */
#include "shell/ui/MainMenus.h"

#include "base/ScreenNames.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace cellstore {

namespace {
// An item with children becomes a submenu filled by a recursive call; any other item becomes an
// action that may carry a keyboard shortcut.
void addItems(QMenu* menu, const std::vector<NavItem>& items, MenuSet& menus,
              const NavRunner& run) {
    for (const NavItem& item : items) {
        if (!item.children.empty()) {
            QMenu* sub = menu->addMenu(item.caption);
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            // The submenu's own action is stored as well, so a lookup by name also finds submenus;
            // a later item with the same name replaces the earlier entry.
            menus.actions.insert(item.name, sub->menuAction());
            addItems(sub, item.children, menus, run);
        } else {
            QAction* action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            if (!item.shortcut.isEmpty())
                action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            // The menu is the context object, so the connection ends when the menu is destroyed.
            QObject::connect(action, &QAction::triggered, menu, [run, &item] { run(item); });
            menus.actions.insert(item.name, action);
        }
        // The separator follows submenus and plain items alike.
        if (item.separatorAfter) menu->addSeparator();
    }
}

// Maps a screen name to a standard style icon; any name not in the table gets SP_FileIcon, the
// same icon kExpenses has.
QStyle::StandardPixmap toolIcon(const QString& target) {
    namespace s = screens;
    static const QHash<QString, QStyle::StandardPixmap> icons{
        {QString::fromLatin1(s::kDashboard), QStyle::SP_DesktopIcon},
        {QString::fromLatin1(s::kParticulars), QStyle::SP_FileDialogNewFolder},
        {QString::fromLatin1(s::kPurchase), QStyle::SP_ArrowDown},
        {QString::fromLatin1(s::kPurchaseView), QStyle::SP_FileDialogDetailedView},
        {QString::fromLatin1(s::kInvoice), QStyle::SP_ArrowUp},
        {QString::fromLatin1(s::kInvoiceView), QStyle::SP_FileDialogContentsView},
        {QString::fromLatin1(s::kSupplierAccounts), QStyle::SP_DirHomeIcon},
        {QString::fromLatin1(s::kCustomerAccounts), QStyle::SP_DirOpenIcon},
        {QString::fromLatin1(s::kBank), QStyle::SP_DriveHDIcon},
        {QString::fromLatin1(s::kExpenses), QStyle::SP_FileIcon},
        {QString::fromLatin1(s::kSaleReport), QStyle::SP_FileDialogListView},
        {QString::fromLatin1(s::kSearch), QStyle::SP_FileDialogInfoView},
        {QString::fromLatin1(s::kExit), QStyle::SP_DialogCloseButton},
    };
    return icons.value(target, QStyle::SP_FileIcon);
}

// One size for every button, so the captions line up, and a disabled look
// that is faint also for the dark pictures (the style's own grey version
// leaves those nearly as they are).
QIcon toolBarIcon(const QStyle* style, QStyle::StandardPixmap which) {
    constexpr int kSide = 32;
    QPixmap normal = style->standardIcon(which).pixmap(kSide, kSide);
    const QSizeF drawn = normal.deviceIndependentSize();
    // The style may return a smaller pixmap than asked for, so it is scaled up only when both
    // sides are under 32. A 16 by 16 image at ratio 2 (32 by 32 device pixels) becomes 64 by 64
    // device pixels at ratio 2, drawn 32 by 32.
    if (drawn.width() < kSide && drawn.height() < kSide) {
        const qreal ratio = normal.devicePixelRatio();
        normal = normal.scaled(QSize(kSide, kSide) * ratio, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
        normal.setDevicePixelRatio(ratio);
    }
    // ARGB32 gives one QRgb per pixel, so each scan line can be read as an array of QRgb.
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // The grey level is squeezed into 128 to 255, so black becomes 128 and white 255, and
            // alpha is cut to 40 percent, so 255 becomes 102.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 2 / 5);
        }
    }
    QIcon icon(normal);
    // Only the Disabled mode gets the grey picture; the other modes use the normal one.
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}
} // namespace

void buildMenuBar(QMenuBar* bar, MenuSet& menus, const NavRunner& run) {
    for (const NavMenu& m : MainMenus()) {
        QMenu* menu = bar->addMenu(m.caption);
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        addItems(menu, m.items, menus, run);
        // Menus marked alwaysEnabled stay out of switchable and keep working while the others are
        // disabled.
        if (!m.alwaysEnabled) menus.switchable.append(menu);
    }
}

void buildToolBar(QToolBar* toolBar, MenuSet& menus, const NavRunner& run) {
    // Toolbar actions go only into toolActions, not into the actions map, so a lookup by name has
    // to search both.
    for (const NavItem& item : ToolBarItems()) {
        QAction* action =
            toolBar->addAction(toolBarIcon(toolBar->style(), toolIcon(item.target)), item.caption);
        action->setObjectName(item.name);
        QObject::connect(action, &QAction::triggered, toolBar, [run, &item] { run(item); });
        menus.toolActions.append(action);
    }
}

} // namespace cellstore
