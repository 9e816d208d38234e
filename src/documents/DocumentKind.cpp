/*
 * Defines the customer and supplier party rows and the one traits row for each of the four
 * documents, and traitsOf picks that row by kind. Each row is filled by position, so its order
 * must follow the field order of DocumentTraits exactly. The save code tells the customer side
 * from the supplier side by comparing an address against kCustomerSide, so every row refers to
 * these two objects themselves.
 */
#include "documents/DocumentKind.h"

#include "database/InfoSettings.h"

namespace cellstore {

// Fields in order: table, key, name, ledger, paid, balance view, message title.
const PartyTraits kCustomerSide{"Customer", "CID",         "CName",   "CustAcc",
                                "AmtRec",   "QCustAccBal", "Customer"};
const PartyTraits kSupplierSide{"Supplier", "SID",         "SName",   "SuppAcc",
                                "AmtPaid",  "QSuppAccBal", "Supplier"};

namespace {
// The invoice creates or updates its customer on every save, posts under ledger location 1 with
// the customer owing the total, stores profit per line, expects each handset to hold 0 afterwards
// and takes a payment on its screen.
const DocumentTraits kInvoice{
    DocumentKind::Invoice,
    "InvM",
    "InvNo",
    "Invoice",
    "InvNo",
    "TempInv",
    "QInvoice",
    kCustomerSide,
    PartyWrite::Always,
    1,
    "Sale Inv # :",
    true,
    true,
    false,
    true,
    info::kSaleReports,
    Section::Sale,
    0,
    "frmInvoice",
    "Invoice",
    "INVOICE",
    "Inv.No:",
    "S.Price",
    "Do you want to save this Invoice?",
    "Enter correct Code please.",
    "Save the invoice and then try print.",
    "Invoice View",
    "frmInvVw",
    "Invoice # %1 was saved at another computer meanwhile. This invoice is saved as invoice # "
    "%2.",
    "Save the invoice first and then receive the amount.",
    "Recovery?",
    false,
};

// A sale return writes only the shared account 0, posts under location 2 as paid back, expects
// each handset to hold 1 afterwards and takes no payment, so mayPay is always false.
const DocumentTraits kSaleReturn{
    DocumentKind::SaleReturn,
    "InvR",
    "InvNo",
    "InvoiceR",
    "InvNo",
    "TempSR",
    "QInvoiceR",
    kCustomerSide,
    PartyWrite::OnlyCodeZero,
    2,
    "Sale Return Invoice # :",
    false,
    true,
    false,
    false,
    info::kSaleReports,
    Section::Sale,
    1,
    "frmSaleRet",
    "Sale  Return",
    "SALE RETURN",
    "SR No.",
    "S.Price",
    "Do you want to save this InvoiceR?",
    "Enter correc Code please.",
    "Save the Return and then try print.",
    "Sale Ret View",
    "frmSaleRetVw",
    "Sale return # %1 was saved at another computer meanwhile. This sale return is saved as "
    "sale return # %2.",
    nullptr,
    nullptr,
    false,
};

// A purchase card writes its supplier only for codes above 0, stores item types on its lines,
// skips the handset check with -1 and brings in new IMEIs, so its saves run one at a time.
const DocumentTraits kPurchase{
    DocumentKind::Purchase,
    "PurchM",
    "CRD",
    "Purchase",
    "Crd",
    "TempPurch",
    "QStockIn",
    kSupplierSide,
    PartyWrite::WhenAboveZero,
    1,
    "Purchase card  # :",
    true,
    false,
    true,
    false,
    info::kPurchaseReports,
    Section::Purchase,
    -1,
    "frmStockIn",
    "Purchase",
    "STOCK IN",
    "P.No:",
    "Cost",
    "Do you want to save this purchase?",
    "Enter correc Code please.",
    "Save the invoice and then try print.",
    "Purchase View",
    "frmStockInVw",
    "Purchase card # %1 was saved at another computer meanwhile. This purchase is saved as card "
    "# %2.",
    "Save the purchase first and then receive the amount.",
    "Payment?",
    true,
};

// A purchase return expects each handset to hold 0 afterwards and, like the sale return, posts
// under location 2 and takes no payment.
const DocumentTraits kPurchaseReturn{
    DocumentKind::PurchaseReturn,
    "PRetM",
    "Crd",
    "PReturn",
    "Crd",
    "TempPR",
    "QStockRet",
    kSupplierSide,
    PartyWrite::OnlyCodeZero,
    2,
    "Purchase Return card  # :",
    false,
    false,
    false,
    false,
    info::kPurchaseReports,
    Section::Purchase,
    0,
    "frmStockRet",
    "Stock Return",
    "STOCK RETURN",
    "PR No.",
    "C.Price",
    "Do you want to save this PReturn?",
    "Enter correc Code please.",
    "Save the Return and then try print.",
    "Stock Ret View",
    "frmPRView",
    "Purchase return # %1 was saved at another computer meanwhile. This purchase return is "
    "saved as purchase return # %2.",
    nullptr,
    nullptr,
    false,
};
} // namespace

// The rows have static storage, so the returned reference stays valid for the life of the program.
const DocumentTraits& traitsOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice:
        return kInvoice;
    case DocumentKind::SaleReturn:
        return kSaleReturn;
    case DocumentKind::Purchase:
        return kPurchase;
    case DocumentKind::PurchaseReturn:
        return kPurchaseReturn;
    }
    // Reached only by a value outside the enumerators.
    return kInvoice;
}

} // namespace cellstore
