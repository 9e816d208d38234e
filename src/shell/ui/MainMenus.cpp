#include "shell/ui/MainMenus.h"

#include "shell/ScreenNames.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace cellstore {

namespace {
void addItems(QMenu* menu, const std::vector<NavItem>& items, MenuSet& menus,
              const NavRunner& run) {
    for (const NavItem& item : items) {
        if (!item.children.empty()) {
            QMenu* sub = menu->addMenu(item.caption);
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            menus.actions.insert(item.name, sub->menuAction());
            addItems(sub, item.children, menus, run);
        } else {
            QAction* action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            if (!item.shortcut.isEmpty())
                action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            QObject::connect(action, &QAction::triggered, menu, [run, &item] { run(item); });
            menus.actions.insert(item.name, action);
        }
        if (item.separatorAfter) menu->addSeparator();
    }
}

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
} // namespace

void buildMenuBar(QMenuBar* bar, MenuSet& menus, const NavRunner& run) {
    for (const NavMenu& m : MainMenus()) {
        QMenu* menu = bar->addMenu(m.caption);
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        addItems(menu, m.items, menus, run);
        if (!m.alwaysEnabled) menus.switchable.append(menu);
    }
}

void buildToolBar(QToolBar* toolBar, MenuSet& menus, const NavRunner& run) {
    for (const NavItem& item : ToolBarItems()) {
        // Made from a plain picture, so the disabled look is drawn grey.
        const QIcon icon(toolBar->style()->standardIcon(toolIcon(item.target)).pixmap(32, 32));
        QAction* action = toolBar->addAction(icon, item.caption);
        action->setObjectName(item.name);
        QObject::connect(action, &QAction::triggered, toolBar, [run, &item] { run(item); });
        menus.toolActions.append(action);
    }
}

} // namespace cellstore
