// Which menu items, dashboard buttons and screen buttons each of the 28
// rights opens, in one table.
#include "app/ui/AllScreens.h"
#include "shell/ButtonRights.h"
#include "shell/Navigation.h"
#include "shell/ShellTestContext.h"
#include "shell/ui/ApplyRights.h"
#include "shell/ui/Dashboard.h"
#include "shell/ui/MainWindow.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

#include <map>

using namespace cellstore;

namespace {

using S = Section;
using F = Flag;
using Keys = QSet<QString>;

// What one right opens on its own: menu items and dashboard buttons by object
// name, screen buttons as "screen/caption".
const std::map<std::pair<S, F>, Keys>& singleRights() {
    // Built once on first call. It has one entry for each of the 7 sections times 4 flags, 28 in
    // all. An empty set means that right opens nothing on its own. Keys without '/' are menu
    // actions or dashboard buttons.
    static const std::map<std::pair<S, F>, Keys> table{
        {{S::MasterTables, F::Save},
         {"frmInfo/Save", "frmInfo/Browse..", "frmAdd/Save", "frmStockCard/Save"}},
        {{S::MasterTables, F::Edit}, {}},
        {{S::MasterTables, F::Delete}, {"frmAdd/Delete", "frmAdd/Edit"}},
        {{S::MasterTables, F::Report},
         {"cmdAdd", "mnuPlainReport", "mnuCategoryWise", "frmAdd/Report", "frmItemStock/Report"}},
        {{S::Purchase, F::Save},
         {"mnuPurchase", "mnuPurchRet", "cmdPurchase", "cmdStockRet", "frmStockIn/Save",
          "frmStockRet/Save"}},
        {{S::Purchase, F::Edit},
         {"mnuStockCard", "mnuReplace", "cmdInterchange", "frmStockInVw/Edit Invoice",
          "frmPRView/Edit PR"}},
        {{S::Purchase, F::Delete}, {}},
        {{S::Purchase, F::Report},
         {"mnuPurchView", "mnuPurchRetView", "cmdPurchaseView", "cmdStockRetView", "cmdSaleRetView",
          "frmStockIn/Print", "frmStockIn/Purchase View", "frmStockRet/Print",
          "frmStockRet/Stock Ret View", "frmStockInVw/Print", "frmPRView/Print",
          "frmPurchRep/Show List", "frmPurchRep/Report"}},
        {{S::Sale, F::Save},
         {"mnuSaleInv", "mnuSaleRet", "cmdInvoice", "cmdSaleRet", "frmInvoice/Save",
          "frmSaleRet/Save"}},
        {{S::Sale, F::Edit}, {"frmInvVw/Edit Invoice", "frmSaleRetVw/Edit SR"}},
        {{S::Sale, F::Delete}, {}},
        {{S::Sale, F::Report},
         {"mnuInvView", "mnuSaleRetView", "cmdInvoiceView", "frmInvoice/Print",
          "frmInvoice/Invoice View", "frmSaleRet/Print", "frmSaleRet/Sale Ret View",
          "frmInvVw/Print", "frmSaleRetVw/Print", "frmSaleRep/Show List", "frmSaleRep/Report"}},
        {{S::SupplierAccounts, F::Save}, {"mnuSuppAcc", "frmSuppAcc/Save"}},
        {{S::SupplierAccounts, F::Edit}, {}},
        {{S::SupplierAccounts, F::Delete}, {}},
        {{S::SupplierAccounts, F::Report},
         {"frmSuppAcc/Report", "frmStockIn/Rep", "frmStockIn/Acc"}},
        {{S::CustomerAccounts, F::Save}, {"mnuCustAcc", "frmCustAcc/Save"}},
        {{S::CustomerAccounts, F::Edit}, {}},
        {{S::CustomerAccounts, F::Delete}, {}},
        {{S::CustomerAccounts, F::Report}, {"frmCustAcc/Report", "frmInvoice/Report"}},
        {{S::Bank, F::Save}, {"mnuBank", "frmBank/Save"}},
        {{S::Bank, F::Edit}, {}},
        {{S::Bank, F::Delete}, {"frmBank/Delete"}},
        {{S::Bank, F::Report}, {"frmBank/Report", "frmBank/Show List"}},
        {{S::Expenses, F::Save}, {"mnuExpenses", "frmExpenses/Save"}},
        {{S::Expenses, F::Edit}, {"frmExpenses/Edit"}},
        {{S::Expenses, F::Delete}, {"frmExpenses/Delete"}},
        {{S::Expenses, F::Report},
         {"frmExpenses/Print", "frmExpenses/Show List", "frmExpenses/Report"}},
    };
    return table;
}

// Rights given together, and what they open beyond what each opens alone.
struct Combination {
    std::vector<std::pair<S, F>> rights;
    Keys alsoOpens;
};
// The first row gives no rights at all, so only items outside governed() may open. Each other row
// opens items that none of its rights opens alone, e.g. Purchase/Report with Sale/Report opens the
// search by name.
const std::vector<Combination> kCombinations{
    {{}, {}},
    {{{S::MasterTables, F::Save}, {S::MasterTables, F::Edit}},
     {"frmDataSetting/Change Location", "frmDataSetting/Copy Database"}},
    {{{S::Purchase, F::Report}, {S::Sale, F::Report}},
     {"mnuSearchByName", "frmSearch/Search", "frmSearch/Report", "frmSearch/Search by Name"}},
    {{{S::CustomerAccounts, F::Report}, {S::SupplierAccounts, F::Report}, {S::Expenses, F::Report}},
     {"mnuCashBook", "cmdCashBook"}},
};
// A missing right on these does nothing at all, without a message.
const Keys kSilent{"mnuPlainReport", "mnuCategoryWise", "mnuSearchByName"};

// One row per single right with nothing extra, followed by the combinations: 28 + 4 = 32 rows.
std::vector<Combination> allRows() {
    std::vector<Combination> rows;
    for (const auto& [right, keys] : singleRights())
        rows.push_back({{right}, {}});
    for (const Combination& c : kCombinations)
        rows.push_back(c);
    return rows;
}

// The union of every key in both tables. A key outside this set is expected to open under every
// set of rights.
Keys governed() {
    Keys all;
    for (const auto& [right, keys] : singleRights())
        all += keys;
    for (const Combination& c : kCombinations)
        all += c.alsoOpens;
    return all;
}

class RightsTableTest : public test::EngineTest {};

TEST_P(RightsTableTest, EachRightOpensExactlyWhatItGoverns) {
    test::ShellContext shell(db());
    MainWindow window(shell.context, registerAllScreens);
    // Every target runs a stand-in that notes it was reached.
    QStringList reached;
    // Replaces each navigation target with a command that records its name, so a triggered action
    // proves the rights check let it through without opening a real screen.
    auto standIn = [&](const QString& target) {
        window.screens().addCommand(target, [&reached, target](AppContext&) { reached << target; });
    };
    for (const NavMenu& m : MainMenus())
        for (const NavItem& i : m.items) {
            standIn(i.target);
            for (const NavItem& child : i.children)
                standIn(child.target);
        }
    for (const NavItem& i : ToolBarItems())
        standIn(i.target);
    for (const DashboardButton& b : DashboardButtons())
        standIn(b.item.target);
    window.enableMenu();
    Dashboard dashboard(shell.context, {});

    // Stand-in screens carrying every governed button and one that nothing governs.
    std::map<QString, std::unique_ptr<QWidget>> screens;
    auto addButton = [&](const QString& screen, const QString& caption) {
        auto& w = screens[screen];
        if (!w) {
            w = std::make_unique<QWidget>();
            w->setObjectName(screen);
            new QPushButton(QStringLiteral("Close"), w.get());
        }
        new QPushButton(caption, w.get());
    };
    // Only keys containing '/' are screen buttons; "frmBank/Show List" gives screen frmBank with
    // the caption "Show List".
    for (const QString& key : governed())
        if (key.contains('/')) addButton(key.section('/', 0, 0), key.section('/', 1));
    // Buttons listed by ButtonRights() are added as well, so a governed button missing from the
    // table is expected to be enabled for every row.
    for (const ButtonRight& b : ButtonRights())
        addButton(b.screen, b.button);

    const Keys governedKeys = governed();
    Keys everOpened;
    for (const Combination& row : allRows()) {
        Keys expected = row.alsoOpens;
        Rights rights;
        std::string name;
        // Expected keys are the row's own extras plus every key its single rights open. The trace
        // name casts the flag to index the captions, giving e.g. " Bank/Save".
        for (const auto& right : row.rights) {
            rights.set(right.first, right.second, true);
            expected += singleRights().at(right);
            const char* flags[] = {"Save", "Edit", "Delete", "Report"};
            name += " " + sectionCaption(right.first).toStdString() + "/" +
                    flags[static_cast<int>(right.second)];
        }
        SCOPED_TRACE("rights:" + name);
        shell.context.session.rights = rights;

        // A key must run exactly when it is ungoverned or expected; keys that open are collected
        // for the final coverage check.
        auto check = [&](const QString& key, bool ran) {
            const bool open = !governedKeys.contains(key) || expected.contains(key);
            EXPECT_EQ(ran, open) << key.toStdString();
            if (open) everOpened << key;
        };
        // Skips unnamed actions, submenus, and actions that are not the one the window returns for
        // their name. Toolbar actions must run under every set of rights.
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->objectName().isEmpty() || action->menu() ||
                window.action(action->objectName()) != action)
                continue;
            const bool onToolBar = window.toolBar()->actions().contains(action);
            reached.clear();
            shell.dialogs.shown.clear();
            action->trigger();
            const bool ran = !reached.isEmpty();
            if (onToolBar) {
                EXPECT_TRUE(ran) << "toolbar " << action->objectName().toStdString();
                continue;
            }
            check(action->objectName(), ran);
            // A refusal must show exactly one message with this text and title. The silent items
            // refuse without any message.
            const bool refusedAloud = shell.dialogs.shown.size() == 1 &&
                                      shell.dialogs.shown[0].text == "User rights restrictions." &&
                                      shell.dialogs.shown[0].title == "Rights?";
            EXPECT_EQ(refusedAloud, !ran && !kSilent.contains(action->objectName()))
                << action->objectName().toStdString();
        }
        for (QPushButton* button : dashboard.findChildren<QPushButton*>()) {
            reached.clear();
            shell.dialogs.shown.clear();
            button->click();
            check(button->objectName(), !reached.isEmpty());
            // A refused dashboard button shows one message; a button that runs shows none.
            EXPECT_EQ(shell.dialogs.shown.size(), reached.isEmpty() ? 1 : 0);
        }
        for (auto& [screenName, screen] : screens) {
            applyButtonRights(screen.get(), shell.context.session);
            for (QPushButton* button : screen->findChildren<QPushButton*>())
                check(screenName + "/" + button->text(), button->isEnabled());
        }
    }
    // Every governed item exists and opens for the rights that govern it.
    EXPECT_EQ(governedKeys - everOpened, Keys());
}

CELLSTORE_INSTANTIATE_ENGINES(RightsTableTest);

} // namespace
