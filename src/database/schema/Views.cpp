/*
 * Holds the SQL text of the program's views as two lists of name and SELECT pairs, each built once
 * on the first call and then returned by reference. supportViews describes stock movements, device
 * details, stock-card purchase lines, ledger balances and the companies of each category.
 * upgradeViews describes the four document views, net quantities and stock totals. QtyNet selects
 * from QtyInOut, a view of the other list, so it only reads correctly once QtyInOut exists.
 */
#include "database/schema/Views.h"

namespace cellstore::schema {

namespace {
// The join tail shared by the upgrade views, appended right after their "INNER JOIN Devices"
// clause. Because both joins are inner and DevModels must also match the device's company, a
// device whose company is missing, or whose model row names another company, drops out of those
// views.
const QString kDeviceJoins = QStringLiteral(
    " INNER JOIN Company ON Devices.CMP = Company.CMP"
    " INNER JOIN DevModels ON DevModels.MdID = Devices.MdID AND Company.CMP = DevModels.Cmp");
}

// A function-local static, so the list is built once, on first use, and that first construction is
// thread-safe under C++11 and later.
const std::vector<ViewDef>& supportViews() {
    // QDevDetail and QStockCard use LEFT JOINs, so devices with a missing company, model or
    // category still appear, with nulls in those columns. In the balance views COALESCE runs per
    // row, so a party with only payments still gets a number. For example, a customer with one
    // AmtRec of 200 and no AmtDue gives 0 - 200 = -200, where a plain SUM(AmtDue) would be NULL
    // and make Bal NULL. QCatComp's DISTINCT leaves one row per category and company pair.
    static const std::vector<ViewDef> views{
        // Purchase lines and sale-return lines bring stock in; invoice lines and
        // purchase-return lines take it out.
        {QStringLiteral("QtyInOut"),
         QStringLiteral("SELECT RNDT, Qty AS QtyIn, 0 AS QtyOut FROM Purchase"
                        " UNION ALL SELECT RNDT, Qty AS QtyIn, 0 AS QtyOut FROM InvoiceR"
                        " UNION ALL SELECT RNDT, 0 AS QtyIn, Qty AS QtyOut FROM Invoice"
                        " UNION ALL SELECT RNDT, 0 AS QtyIn, Qty AS QtyOut FROM PReturn")},
        // One row per device; grids read its leading columns by position.
        {QStringLiteral("QDevDetail"),
         QStringLiteral(
             "SELECT Devices.RNDT, Devices.PName, Devices.CMP, Company.CName, Devices.MdID AS MDID,"
             " DevModels.MdName, Devices.IME1, Devices.IME2, Devices.IME3, Devices.IME4,"
             " Devices.Qty, Devices.Cost, Devices.Sale, Devices.ITM, Devices.CTID, Category.CatName"
             " FROM Devices"
             " LEFT JOIN Company ON Devices.CMP = Company.CMP"
             " LEFT JOIN DevModels ON DevModels.MdID = Devices.MdID"
             " LEFT JOIN Category ON Category.CTID = Devices.CTID")},
        {QStringLiteral("QStockCard"),
         QStringLiteral(
             "SELECT Purchase.Crd, Purchase.SNO, Devices.PName, Company.CName AS CmpName,"
             " DevModels.MdName, Purchase.IME1, Purchase.IME2, Purchase.Qty,"
             " Purchase.Cost, Purchase.Net"
             " FROM Purchase INNER JOIN Devices ON Purchase.RNDT = Devices.RNDT"
             " LEFT JOIN Company ON Devices.CMP = Company.CMP"
             " LEFT JOIN DevModels ON DevModels.MdID = Devices.MdID")},
        {QStringLiteral("QCustAccBal"),
         QStringLiteral("SELECT CID, SUM(COALESCE(AmtDue, 0)) - SUM(COALESCE(AmtRec, 0)) AS Bal"
                        " FROM CustAcc GROUP BY CID")},
        {QStringLiteral("QSuppAccBal"),
         QStringLiteral("SELECT SID, SUM(COALESCE(AmtDue, 0)) - SUM(COALESCE(AmtPaid, 0)) AS Bal"
                        " FROM SuppAcc GROUP BY SID")},
        {QStringLiteral("QCatComp"),
         QStringLiteral("SELECT DISTINCT Devices.CTID, Devices.CMP, Company.CName"
                        " FROM Devices INNER JOIN Company ON Devices.CMP = Company.CMP")},
    };
    // The reference stays valid for the rest of the program, since it refers to the static.
    return views;
}

const std::vector<ViewDef>& upgradeViews() {
    // QtyNet's LEFT JOIN keeps devices with no movement, and COALESCE turns them into 0, 0 and 0.
    // Take a device bought as 3, returned by a customer as 1 and sold as 1: SumOfQtyIn is 3 + 1 =
    // 4, SumOfQtyOut is 1 and NetQty is 3. QStockTotal multiplies per device row, so Qty 2 at Cost
    // 150 gives CostTotal 300.
    static const std::vector<ViewDef> views{
        {QStringLiteral("QInvoice"),
         QStringLiteral(
             "SELECT InvM.InvNo, InvM.Dat, InvM.CID, InvM.Address, InvM.CNIC, InvM.CName,"
             " InvM.Contact, InvM.USRId, Invoice.SNO, Invoice.RNDT, Invoice.Cost, Invoice.Sale,"
             " Invoice.Qty, Invoice.Net, Devices.ITM, Devices.PName, Devices.CMP,"
             " Company.CName AS CmpName, Category.CTID, Category.CatName, Devices.MdID,"
             " Invoice.IME1, Invoice.IME2, Devices.IME3, Devices.IME4, DevModels.MdName,"
             " InvM.STime, Invoice.Profit"
             " FROM Customer INNER JOIN InvM ON InvM.CID = Customer.CID"
             " INNER JOIN Invoice ON Invoice.InvNo = InvM.InvNo"
             " INNER JOIN Devices ON Invoice.RNDT = Devices.RNDT") +
             kDeviceJoins + QStringLiteral(" INNER JOIN Category ON Category.CTID = Devices.CTID")},
        {QStringLiteral("QInvoiceR"),
         QStringLiteral(
             "SELECT InvR.InvNo, InvR.Dat, InvR.CID, InvR.Address, InvR.CNIC, InvR.CName,"
             " InvR.Contact, InvR.USRId, InvoiceR.SNO, InvoiceR.RNDT, InvoiceR.Cost,"
             " InvoiceR.Sale, InvoiceR.Qty, InvoiceR.Net, Devices.ITM, Devices.PName, Devices.CMP,"
             " Company.CName AS CmpName, Devices.CTID, Devices.MdID, InvoiceR.IME1, InvoiceR.IME2,"
             " Devices.IME3, Devices.IME4, DevModels.MdName, InvR.STime, InvoiceR.Profit"
             " FROM Customer INNER JOIN InvR ON InvR.CID = Customer.CID"
             " INNER JOIN InvoiceR ON InvoiceR.InvNo = InvR.InvNo"
             " INNER JOIN Devices ON InvoiceR.RNDT = Devices.RNDT") +
             kDeviceJoins},
        {QStringLiteral("QStockRet"),
         QStringLiteral(
             "SELECT PRetM.Crd, PRetM.Dat, PRetM.SID, PRetM.Address, PRetM.CNIC, PRetM.SName,"
             " PRetM.Contact, PRetM.USRId, PReturn.SNO, PReturn.RNDT, PReturn.Cost, PReturn.Sale,"
             " PReturn.Qty, PReturn.Net, Devices.ITM, Devices.PName, Devices.CMP, Devices.CTID,"
             " Company.CName AS CmpName, Devices.MdID, PReturn.IME1, PReturn.IME2, Devices.IME3,"
             " Devices.IME4, DevModels.MdName, PRetM.STime"
             " FROM Supplier INNER JOIN PRetM ON PRetM.SID = Supplier.SID"
             " INNER JOIN PReturn ON PReturn.Crd = PRetM.Crd"
             " INNER JOIN Devices ON PReturn.RNDT = Devices.RNDT") +
             kDeviceJoins},
        {QStringLiteral("QStockIn"),
         QStringLiteral(
             "SELECT PurchM.CRD, PurchM.Dat, PurchM.SID, PurchM.CNIC, PurchM.SName,"
             " PurchM.Address, PurchM.Contact, PurchM.USRId, Purchase.SNO, Purchase.RNDT,"
             " Category.CTID, Category.CatName, Company.CMP, Company.CName AS CmpName,"
             " Purchase.Cost, Purchase.Sale, Purchase.Qty, Purchase.Net, Devices.ITM,"
             " Devices.PName, Purchase.IME1, Purchase.IME2, Devices.IME3, Devices.IME4,"
             " DevModels.MdID, DevModels.MdName, PurchM.STime"
             " FROM Supplier INNER JOIN PurchM ON PurchM.SID = Supplier.SID"
             " INNER JOIN Purchase ON Purchase.Crd = PurchM.CRD"
             " INNER JOIN Devices ON Purchase.RNDT = Devices.RNDT") +
             kDeviceJoins + QStringLiteral(" INNER JOIN Category ON Category.CTID = Devices.CTID")},
        {QStringLiteral("QtyNet"),
         QStringLiteral("SELECT Devices.RNDT, Devices.IME1, Devices.PName,"
                        " SUM(COALESCE(QtyInOut.QtyIn, 0)) AS SumOfQtyIn,"
                        " SUM(COALESCE(QtyInOut.QtyOut, 0)) AS SumOfQtyOut,"
                        " SUM(COALESCE(QtyInOut.QtyIn, 0)) - SUM(COALESCE(QtyInOut.QtyOut, 0))"
                        " AS NetQty"
                        " FROM Devices LEFT JOIN QtyInOut ON Devices.RNDT = QtyInOut.RNDT"
                        " GROUP BY Devices.RNDT, Devices.IME1, Devices.PName")},
        {QStringLiteral("QStockTotal"),
         QStringLiteral("SELECT Devices.ITM, Devices.CTID, Devices.CMP, Company.CName,"
                        " DevModels.MdName, Devices.PName, Devices.IME1, Devices.IME2, Devices.Qty,"
                        " Devices.Cost, Devices.Sale, Devices.Qty * Devices.Cost AS CostTotal,"
                        " Devices.Qty * Devices.Sale AS SaleTotal"
                        " FROM Devices") +
             kDeviceJoins},
    };
    // Callers get the views in list order, and QtyNet comes after the views it does not depend on.
    return views;
}

} // namespace cellstore::schema
