/*
 * Builds the fixed tables behind the menu bar, the toolbar and the dashboard. The helpers turn
 * Latin-1 literals into NavItem and NavMenu values, and need() bundles section/flag pairs into a
 * RightCheck. Each public accessor builds its table on the first call into a function-local static
 * and then hands out a const reference. All callers therefore share one copy that nothing here
 * changes afterwards. The order of entries in each vector is the order in which they are laid out.
 */
#include "shell/Navigation.h"

#include "base/ScreenNames.h"

namespace cellstore {

namespace {
namespace s = screens;
using S = Section;
using F = Flag;

// Packs one or more section/flag pairs and the silent flag into a RightCheck. For example,
// need({{S::Sale, F::Report}}, true) gives a one-pair check with silent set.
RightCheck need(std::vector<Right> rights, bool silent = false) {
    return RightCheck{std::move(rights), silent};
}

// An item given no check carries a default RightCheck with no pairs. part defaults to empty, so
// only the entries that open a tabbed screen name a tab.
NavItem item(const char* name, const char* caption, const char* shortcut, const char* target,
             RightCheck check = {}, const char* part = "") {
    NavItem i;
    i.name = QString::fromLatin1(name);
    i.caption = QString::fromLatin1(caption);
    i.shortcut = QString::fromLatin1(shortcut);
    i.target = QString::fromLatin1(target);
    i.part = QString::fromLatin1(part);
    i.check = std::move(check);
    return i;
}

// Takes the item by value and returns the changed copy, so it can wrap an item() call inline where
// the entry is listed.
NavItem sep(NavItem i) {
    i.separatorAfter = true;
    return i;
}

// alwaysEnabled starts false here; buildMenus switches it on for one menu only.
NavMenu menu(const char* name, const char* caption, std::vector<NavItem> items) {
    return NavMenu{QString::fromLatin1(name), QString::fromLatin1(caption), std::move(items),
                   false};
}

std::vector<NavMenu> buildMenus() {
    // This entry has no target of its own; its two children carry the targets. It is placed in the
    // Reports menu as a submenu, and both children need the master-tables report right with silent
    // set.
    NavItem presentStock = item("mnuPresentStock", "Present Stock", "", "");
    presentStock.children = {
        item("mnuPlainReport", "Plain Report", "", s::kPresentStockPlain,
             need({{S::MasterTables, F::Report}}, true)),
        item("mnuCategoryWise", "Category Wise", "", s::kPresentStockCategory,
             need({{S::MasterTables, F::Report}}, true)),
    };
    // Menus follow the bar order from left to right, and items follow the drop-down order. A sep()
    // wrapper puts the separator after the wrapped item. The five entries of the Add menu all open
    // the same particulars screen and differ only in the part they name.
    std::vector<NavMenu> menus{
        menu("mnuMain", "Main",
             {
                 item("mnuBasicInfo", "Basic Info", "Ctrl+J", s::kBusinessInfo),
                 item("mnuAdmin", "Administrartor", "Ctrl+M", s::kAdministrator),
                 sep(item("mnuChangePW", "Change User Password", "", s::kChangePassword)),
                 item("mnuPrinter", "Printer Settings", "Ctrl+P", s::kPrinters),
                 sep(item("mnuChangPrinter", "Change Default Printer", "F6",
                          s::kChangeDefaultPrinter)),
                 item("mnuOptions", "Options", "", s::kOptions),
                 sep(item("mnuCalculator", "Calculator", "Ctrl+T", s::kCalculator)),
                 item("mnuExit", "Exit", "F4", s::kExit),
             }),
        menu("mnuAdd", "Add",
             {
                 item("mnuCompany", "Company", "Ctrl+U", s::kParticulars, {}, s::kPartCompany),
                 item("mnuDevModel", "Device Model", "", s::kParticulars, {}, s::kPartModel),
                 sep(item("mnuCategory", "Category", "", s::kParticulars, {}, s::kPartCategory)),
                 item("mnuCustomer", "Customer", "", s::kParticulars, {}, s::kPartCustomers),
                 item("mnuSupplier", "Supplier", "", s::kParticulars, {}, s::kPartSuppliers),
             }),
        menu("mnuStock", "Stock",
             {
                 sep(item("mnuStockCard", "Stock Card", "", s::kStockCard,
                          need({{S::Purchase, F::Edit}}))),
                 item("mnuPurchase", "Purchase", "Ctrl+F1", s::kPurchase,
                      need({{S::Purchase, F::Save}})),
                 sep(item("mnuPurchRet", "Purchase Return", "Ctrl+F2", s::kPurchaseReturn,
                          need({{S::Purchase, F::Save}}))),
                 item("mnuSaleInv", "Sale Invoice", "Ctrl+F3", s::kInvoice,
                      need({{S::Sale, F::Save}})),
                 sep(item("mnuSaleRet", "Sale Return", "Ctrl+F4", s::kSaleReturn,
                          need({{S::Sale, F::Save}}))),
                 item("mnuPurchView", "Purchase View", "Ctrl+F5", s::kPurchaseView,
                      need({{S::Purchase, F::Report}})),
                 sep(item("mnuPurchRetView", "Purch Return View", "Ctrl+F6", s::kPurchaseReturnView,
                          need({{S::Purchase, F::Report}}))),
                 item("mnuInvView", "Invoice View", "Ctrl+F7", s::kInvoiceView,
                      need({{S::Sale, F::Report}})),
                 sep(item("mnuSaleRetView", "Sale Return View", "Ctrl+F8", s::kSaleReturnView,
                          need({{S::Sale, F::Report}}))),
                 item("mnuReplace", "Replace Mobile", "F3", s::kReplaceMobile,
                      need({{S::Purchase, F::Edit}})),
             }),
        menu("mnuAccounts", "Accounts",
             {
                 item("mnuCustAcc", "Customer Accounts", "F11", s::kCustomerAccounts,
                      need({{S::CustomerAccounts, F::Save}})),
                 sep(item("mnuSuppAcc", "Supplier Accounts", "F12", s::kSupplierAccounts,
                          need({{S::SupplierAccounts, F::Save}}))),
                 item("mnuBank", "Bank Accounts", "F8", s::kBank, need({{S::Bank, F::Save}})),
                 sep(item("mnuExpenses", "Expenses", "F9", s::kExpenses,
                          need({{S::Expenses, F::Save}}))),
                 item("mnuCashBook", "Cash Book", "", s::kCashBook,
                      need({{S::CustomerAccounts, F::Report},
                            {S::SupplierAccounts, F::Report},
                            {S::Expenses, F::Report}})),
             }),
        menu("mnuReports", "Reports",
             {
                 item("mnuPurchRep", "Purchase Report", "", s::kPurchaseReport),
                 item("mnuSaleRep", "Sale Report", "Ctrl+K", s::kSaleReport),
                 item("mnuSearch", "Search Device", "Ctrl+I", s::kSearch),
                 sep(item("mnuSearchByName", "Search Sale by Name", "", s::kSearchByName,
                          need({{S::Sale, F::Report}, {S::Purchase, F::Report}}, true))),
                 presentStock,
                 item("mnuItemStock", "Item Wise Stock", "", s::kItemStock),
             }),
        menu("mnuDataBase", "Data Base",
             {
                 item("mnuCopyDB", "Copy Data base", "", s::kDataSettings),
                 item("mnuEmptyDB", "Emptyfiy Data Base", "", s::kDataClear),
                 item("mnuDataUpdate", "Data Update", "", s::kDataUpdate),
             }),
        menu("mnuTarnwick", "Tarnwick",
             {
                 item("mnuWebSite", "Web Site", "", s::kWebSite),
                 item("mnuTutorial", "Learning Tutorial", "", s::kTutorial),
                 item("mnuAbout", "About Us", "", s::kAbout),
             }),
    };
    // back() is the last menu in the list above, so reordering the list changes which menu stays
    // enabled.
    menus.back().alwaysEnabled = true;
    return menus;
}

// Each button is given as {item, column, row}. Columns 0, 1 and 2 hold rows 0 to 3 each, and Exit
// alone uses column -1 at row 4 for the wide bottom button. The Add button opens the particulars
// screen at the company part and needs the master-tables report right. The Cash Book button needs
// the same three report pairs as its menu item.
std::vector<DashboardButton> buildDashboard() {
    return {
        {item("cmdStockRet", "Stock Return", "", s::kPurchaseReturn,
              need({{S::Purchase, F::Save}})),
         0, 0},
        {item("cmdStockRetView", "Stock Return View", "", s::kPurchaseReturnView,
              need({{S::Purchase, F::Report}})),
         0, 1},
        {item("cmdSaleRet", "Sale Return", "", s::kSaleReturn, need({{S::Sale, F::Save}})), 0, 2},
        {item("cmdSaleRetView", "Sale Return View", "", s::kSaleReturnView,
              need({{S::Purchase, F::Report}})),
         0, 3},
        {item("cmdInvoice", "Invoice", "", s::kInvoice, need({{S::Sale, F::Save}})), 1, 0},
        {item("cmdInvoiceView", "Invoice View", "", s::kInvoiceView, need({{S::Sale, F::Report}})),
         1, 1},
        {item("cmdSearch", "Search", "", s::kSearch), 1, 2},
        {item("cmdInterchange", "Interchange", "", s::kReplaceMobile,
              need({{S::Purchase, F::Edit}})),
         1, 3},
        {item("cmdPurchase", "Purchase", "", s::kPurchase, need({{S::Purchase, F::Save}})), 2, 0},
        {item("cmdPurchaseView", "Purchase View", "", s::kPurchaseView,
              need({{S::Purchase, F::Report}})),
         2, 1},
        {item("cmdAdd", "Add", "", s::kParticulars, need({{S::MasterTables, F::Report}}),
              s::kPartCompany),
         2, 2},
        {item("cmdCashBook", "Cash Book", "", s::kCashBook,
              need({{S::CustomerAccounts, F::Report},
                    {S::SupplierAccounts, F::Report},
                    {S::Expenses, F::Report}})),
         2, 3},
        {item("cmdExit", "Exit", "", s::kExit), -1, 4},
    };
}

// No entry is given a check, so every toolbar button keeps the default empty RightCheck. The Add
// button names no part.
std::vector<NavItem> buildToolBar() {
    return {
        item("B1", "Main", "", s::kDashboard),
        item("B2", "Add", "", s::kParticulars),
        item("B4", "Purchase", "", s::kPurchase),
        item("B5", "Purch Vw", "", s::kPurchaseView),
        item("B6", "Sale", "", s::kInvoice),
        item("B7", "Sale Vw", "", s::kInvoiceView),
        item("B9", "Supplier", "", s::kSupplierAccounts),
        item("B10", "Cust", "", s::kCustomerAccounts),
        item("B11", "Bank", "", s::kBank),
        item("B12", "Exp", "", s::kExpenses),
        item("B14", "Report", "", s::kSaleReport),
        item("S12", "Search", "", s::kSearch),
        item("B15", "Close", "", s::kExit),
    };
}
} // namespace

// The function-local static is built on the first call, and its initialisation is thread-safe
// under C++11. Every later call returns the same vector.
const std::vector<NavMenu>& MainMenus() {
    static const std::vector<NavMenu> menus = buildMenus();
    return menus;
}

// Same once-only build as MainMenus(), for the toolbar table.
const std::vector<NavItem>& ToolBarItems() {
    static const std::vector<NavItem> items = buildToolBar();
    return items;
}

// Same once-only build, for the dashboard table with each button's column and row.
const std::vector<DashboardButton>& DashboardButtons() {
    static const std::vector<DashboardButton> buttons = buildDashboard();
    return buttons;
}

} // namespace cellstore
