/*
 * Builds, once, the table of which right governs each button on each screen, and looks a button up
 * in it. build lists the screens by section and calls add once for each group of buttons that
 * share the same rights. ButtonRights keeps the result in a function-local static made on first
 * use. ButtonRightFor strips '&' from a caption and returns the first entry whose screen and
 * button both match, so the order of entries matters if a pair is ever listed twice.
 */
#include "shell/ButtonRights.h"

#include "base/ScreenNames.h"

namespace cellstore {

namespace {
namespace s = screens;
using S = Section;
using F = Flag;

// Each caption gets its own entry holding a copy of the same list of needed rights. The second
// field of RightCheck is false in every entry.
void add(std::vector<ButtonRight>& all, const char* screen,
         std::initializer_list<const char*> buttons, std::vector<Right> needs) {
    for (const char* b : buttons)
        all.push_back(
            {QString::fromLatin1(screen), QString::fromLatin1(b), RightCheck{needs, false}});
}

std::vector<ButtonRight> build() {
    std::vector<ButtonRight> all;
    // Master Tables
    add(all, s::kBusinessInfo, {"Save", "Browse.."}, {{S::MasterTables, F::Save}});
    add(all, s::kParticulars, {"Save"}, {{S::MasterTables, F::Save}});
    add(all, s::kStockCard, {"Save"}, {{S::MasterTables, F::Save}});
    // These two buttons are listed with two Master Tables rights, Save and Edit; RightCheck
    // decides how the pair is combined.
    add(all, s::kDataSettings, {"Change Location", "Copy Database"},
        {{S::MasterTables, F::Save}, {S::MasterTables, F::Edit}});
    add(all, s::kParticulars, {"Delete", "Edit"}, {{S::MasterTables, F::Delete}});
    add(all, s::kParticulars, {"Report"}, {{S::MasterTables, F::Report}});
    add(all, s::kItemStock, {"Report"}, {{S::MasterTables, F::Report}});
    // Purchase / P. Return
    add(all, s::kPurchase, {"Save"}, {{S::Purchase, F::Save}});
    add(all, s::kPurchaseReturn, {"Save"}, {{S::Purchase, F::Save}});
    add(all, s::kPurchaseView, {"Edit Invoice"}, {{S::Purchase, F::Edit}});
    add(all, s::kPurchaseReturnView, {"Edit PR"}, {{S::Purchase, F::Edit}});
    add(all, s::kPurchase, {"Print", "Purchase View"}, {{S::Purchase, F::Report}});
    add(all, s::kPurchaseReturn, {"Print", "Stock Ret View"}, {{S::Purchase, F::Report}});
    add(all, s::kPurchaseView, {"Print"}, {{S::Purchase, F::Report}});
    add(all, s::kPurchaseReturnView, {"Print"}, {{S::Purchase, F::Report}});
    add(all, s::kPurchaseReport, {"Show List", "Report"}, {{S::Purchase, F::Report}});
    // The three search buttons are listed with both the Purchase and the Sale report rights.
    add(all, s::kSearch, {"Search", "Report", "Search by Name"},
        {{S::Purchase, F::Report}, {S::Sale, F::Report}});
    // Sale / S. Return
    add(all, s::kInvoice, {"Save"}, {{S::Sale, F::Save}});
    add(all, s::kSaleReturn, {"Save"}, {{S::Sale, F::Save}});
    add(all, s::kInvoiceView, {"Edit Invoice"}, {{S::Sale, F::Edit}});
    add(all, s::kSaleReturnView, {"Edit SR"}, {{S::Sale, F::Edit}});
    add(all, s::kInvoice, {"Print", "Invoice View"}, {{S::Sale, F::Report}});
    add(all, s::kSaleReturn, {"Print", "Sale Ret View"}, {{S::Sale, F::Report}});
    add(all, s::kInvoiceView, {"Print"}, {{S::Sale, F::Report}});
    add(all, s::kSaleReturnView, {"Print"}, {{S::Sale, F::Report}});
    add(all, s::kSaleReport, {"Show List", "Report"}, {{S::Sale, F::Report}});
    // Supplier and customer accounts
    add(all, s::kSupplierAccounts, {"Save"}, {{S::SupplierAccounts, F::Save}});
    add(all, s::kSupplierAccounts, {"Report"}, {{S::SupplierAccounts, F::Report}});
    // The Purchase screen's Rep and Acc buttons depend on the Supplier Accounts report right, not
    // on a Purchase right.
    add(all, s::kPurchase, {"Rep", "Acc"}, {{S::SupplierAccounts, F::Report}});
    add(all, s::kCustomerAccounts, {"Save"}, {{S::CustomerAccounts, F::Save}});
    add(all, s::kCustomerAccounts, {"Report"}, {{S::CustomerAccounts, F::Report}});
    // The Invoice screen's Report button depends on the Customer Accounts report right.
    add(all, s::kInvoice, {"Report"}, {{S::CustomerAccounts, F::Report}});
    // Bank
    add(all, s::kBank, {"Save"}, {{S::Bank, F::Save}});
    add(all, s::kBank, {"Delete"}, {{S::Bank, F::Delete}});
    add(all, s::kBank, {"Report", "Show List"}, {{S::Bank, F::Report}});
    // Expenses
    add(all, s::kExpenses, {"Save"}, {{S::Expenses, F::Save}});
    add(all, s::kExpenses, {"Edit"}, {{S::Expenses, F::Edit}});
    add(all, s::kExpenses, {"Delete"}, {{S::Expenses, F::Delete}});
    add(all, s::kExpenses, {"Print", "Show List", "Report"}, {{S::Expenses, F::Report}});
    return all;
}
} // namespace

const std::vector<ButtonRight>& ButtonRights() {
    // The table is built on the first call only, and the returned reference stays valid for the
    // rest of the program.
    static const std::vector<ButtonRight> all = build();
    return all;
}

const RightCheck* ButtonRightFor(const QString& screen, const QString& caption) {
    QString plain = caption;
    // Captions "&Save" and "Sa&ve" both become "Save" before the comparison.
    plain.remove(QLatin1Char('&'));
    for (const ButtonRight& b : ButtonRights())
        if (b.screen == screen && b.button == plain) return &b.check;
    return nullptr;
}

} // namespace cellstore
