/*
 * Gathers the string names screens, commands and particulars tabs are registered and opened under,
 * as inline constexpr character arrays, so each header user shares one definition. Screen names
 * carry the "frm" prefix; commands and parts are plain words.
 */
#pragma once

// The names screens and commands are registered and opened under. A screen's
// name is also its widget's objectName.
namespace cellstore::screens {

// Because a screen's name is also its widget's objectName, changing one of these strings renames
// the widget and every lookup by that name.
inline constexpr char kLogin[] = "frmLogin";
// The dashboard is registered under "frmMain".
inline constexpr char kDashboard[] = "frmMain";
inline constexpr char kAdmin[] = "frmAdmin";
inline constexpr char kChangePassword[] = "frmChangePW";
inline constexpr char kAbout[] = "frmAbout";
inline constexpr char kBusinessInfo[] = "frmInfo";
inline constexpr char kOptions[] = "frmOptions";
inline constexpr char kPrinters[] = "frmPrinter";
// The particulars screen's tabs are chosen with the part names at the end of this namespace.
inline constexpr char kParticulars[] = "frmAdd";
inline constexpr char kStockCard[] = "frmStockCard";
inline constexpr char kPurchase[] = "frmStockIn";
inline constexpr char kPurchaseReturn[] = "frmStockRet";
inline constexpr char kInvoice[] = "frmInvoice";
inline constexpr char kSaleReturn[] = "frmSaleRet";
// The view screens are registered under names of their own, apart from the entry screens.
inline constexpr char kPurchaseView[] = "frmStockInVw";
inline constexpr char kPurchaseReturnView[] = "frmPRView";
inline constexpr char kInvoiceView[] = "frmInvVw";
inline constexpr char kSaleReturnView[] = "frmSaleRetVw";
inline constexpr char kReplaceMobile[] = "frmChange";
inline constexpr char kCustomerAccounts[] = "frmCustAcc";
inline constexpr char kSupplierAccounts[] = "frmSuppAcc";
inline constexpr char kBank[] = "frmBank";
inline constexpr char kExpenses[] = "frmExpenses";
inline constexpr char kCashBook[] = "frmCBook";
inline constexpr char kPurchaseReport[] = "frmPurchRep";
inline constexpr char kSaleReport[] = "frmSaleRep";
inline constexpr char kSearch[] = "frmSearch";
inline constexpr char kSearchByName[] = "frmSearchbyN";
inline constexpr char kItemStock[] = "frmItemStock";
inline constexpr char kDataSettings[] = "frmDataSetting";
inline constexpr char kDataClear[] = "frmDataClear";

// Commands: menu items that run something rather than open a screen.
inline constexpr char kAdministrator[] = "Administrator";
// Commands run something when chosen instead of opening a screen.
inline constexpr char kChangeDefaultPrinter[] = "ChangeDefaultPrinter";
inline constexpr char kCalculator[] = "Calculator";
inline constexpr char kExit[] = "Exit";
inline constexpr char kPresentStockPlain[] = "PresentStockPlain";
inline constexpr char kPresentStockCategory[] = "PresentStockCategory";
inline constexpr char kDataUpdate[] = "DataUpdate";
inline constexpr char kWebSite[] = "WebSite";
inline constexpr char kTutorial[] = "Tutorial";

// Parts (tabs) of the particulars screen.
inline constexpr char kPartCompany[] = "Company";
// A part is given as openScreen's second argument along with the particulars screen's name.
inline constexpr char kPartModel[] = "Model";
inline constexpr char kPartCategory[] = "Category";
inline constexpr char kPartCustomers[] = "Customers";
inline constexpr char kPartSuppliers[] = "Suppliers";

} // namespace cellstore::screens
