/*
 * Builds the cash book out of ledger and expense rows, since cash in and out is read from the
 * customer and supplier ledgers by location code and from the expenses. Each kind of cash movement
 * is a SQL fragment (CashPart). unionOf joins the chosen fragments with UNION ALL and binds the
 * period once for each fragment. refresh fills the purchase, sale and expense grids from those
 * unions and keeps their whole-number totals. totals recounts the five ticked lines for the
 * reports, which build their layouts from them. Amounts carry their sign, so cash in is positive
 * and cash out negative.
 */
#include "accounts/CashBook.h"

#include "database/Operations.h"
#include "reports/AccountsReports.h"
#include "reports/AmountText.h"

#include <QLocale>

#include <vector>

namespace cellstore {

namespace {

// One source of cash items. `sql` selects, for the period bound twice, the
// columns Typ, RefNo, Dated, ID, Name, Address, Details, Amt (signed: cash in
// positive), then the part's place (%2) and a key that orders its rows;
// %1 is the type text.
struct CashPart {
    // The Typ text the grids show; reportType is what the detail report shows instead, picked by
    // unionOf's reportTypes flag.
    const char* screenType;
    const char* reportType;
    const char* sql;
};

// A ledger's rows by location and amount, with the account's name.
#define LEDGER_PART(ledger, party, key, name, amount, sign, loc)                                   \
    "SELECT '%1' AS Typ, a.RefNo AS RefNo, a.Dat AS Dated, p." key " AS ID, p." name " AS Name, "  \
    "p.Address AS Address, a.Details AS Details, " sign "a." amount " AS Amt, %2 AS Part, "        \
    "a.RowID AS RowKey FROM " ledger " a INNER JOIN " party " p ON p." key " = a." key             \
    " WHERE a.LOC=" loc " AND a." amount ">0 AND a.Dat>=? AND a.Dat<=?"

// Supplier ledger rows at location 0 with a paid amount, negated because a payment is cash out;
// dated by the ledger row, unlike kPurchasePayment, which takes location 1 and the purchase card's
// date.
const CashPart kSupplierPayment{
    "P", "Purchase", LEDGER_PART("SuppAcc", "Supplier", "SID", "SName", "AmtPaid", "-", "0")};
// Paid on a purchase: the name and address as the card has them, the card's date.
const CashPart kPurchasePayment{
    "P", "Purchase",
    "SELECT '%1' AS Typ, a.RefNo AS RefNo, a.Dat AS Dated, a.SID AS ID, m.SName AS Name, "
    "m.Address AS Address, a.Details AS Details, -a.AmtPaid AS Amt, %2 AS Part, a.RowID AS "
    "RowKey FROM SuppAcc a INNER JOIN PurchM m ON m.CRD = a.RefNo AND m.SID = a.SID WHERE "
    "a.LOC=1 AND a.AmtPaid>0 AND m.Dat>=? AND m.Dat<=?"};
// Keeps AmtDue's sign, so a supplier adjustment counts as cash in, the opposite of
// kCustomerAdjustment, which negates it.
const CashPart kSupplierAdjustment{
    "Adj", "Adj", LEDGER_PART("SuppAcc", "Supplier", "SID", "SName", "AmtDue", "", "0")};
// Location 2 rows with AmtPaid left positive: money back from a supplier is cash in.
const CashPart kPurchaseReturn{
    "PR", "P.Return", LEDGER_PART("SuppAcc", "Supplier", "SID", "SName", "AmtPaid", "", "2")};
// Customer ledger rows at location 0; a receipt is cash in, so AmtRec keeps its sign.
const CashPart kCustomerReceipt{
    "S", "Sale", LEDGER_PART("CustAcc", "Customer", "CID", "CName", "AmtRec", "", "0")};
// Received on an invoice: the buyer as the invoice names him (a counter sale too).
const CashPart kInvoiceReceipt{
    "S", "Sale",
    "SELECT '%1' AS Typ, a.RefNo AS RefNo, a.Dat AS Dated, a.CID AS ID, m.CName AS Name, "
    "m.Address AS Address, a.Details AS Details, a.AmtRec AS Amt, %2 AS Part, a.RowID AS RowKey "
    "FROM CustAcc a INNER JOIN InvM m ON m.InvNo = a.RefNo AND m.CID = a.CID WHERE a.LOC=1 AND "
    "a.AmtRec>0 AND m.Dat>=? AND m.Dat<=?"};
const CashPart kCustomerAdjustment{
    "Adj", "Adj", LEDGER_PART("CustAcc", "Customer", "CID", "CName", "AmtDue", "-", "0")};
// Location 2 rows with AmtRec negated: money paid back to a customer is cash out.
const CashPart kSaleReturn{"SR", "S.Return",
                           LEDGER_PART("CustAcc", "Customer", "CID", "CName", "AmtRec", "-", "2")};
// Has no screen type text and no address; the expense's SNO serves as both reference and row key,
// and the amount is negated as cash out.
const CashPart kExpense{
    "", "Expense",
    "SELECT '%1' AS Typ, e.SNO AS RefNo, e.Dat AS Dated, h.EHead AS ID, h.HName AS Name, '' AS "
    "Address, e.Details AS Details, -e.Amount AS Amt, %2 AS Part, e.SNO AS RowKey FROM ExpHead h "
    "INNER JOIN Expenses e ON h.EHead = e.EHead WHERE e.Dat>=? AND e.Dat<=?"};
#undef LEDGER_PART

// The union of `parts`, each with its place, and the period bound for each.
struct CashQuery {
    QString sql;
    QVariantList values;
};
// %1 becomes the type text and %2 the fragment's 1-based position, so ORDER BY Part keeps the
// parts in the order given. Each fragment has two ? placeholders, so three parts give the values
// from, to, from, to, from, to. The union is wrapped as "(...) u" so callers can select from it.
CashQuery unionOf(const std::vector<const CashPart*>& parts, bool reportTypes, const QDate& from,
                  const QDate& to) {
    QStringList selects;
    CashQuery q;
    for (size_t i = 0; i < parts.size(); ++i) {
        const CashPart& p = *parts[i];
        selects << QString::fromLatin1(p.sql)
                       .arg(QString::fromLatin1(reportTypes ? p.reportType : p.screenType))
                       .arg(i + 1);
        q.values << from << to;
    }
    q.sql =
        QStringLiteral("(") + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u");
    return q;
}

// The exact sum of the items of `parts`, rounded to a whole number.
Money totalOf(Database& db, const std::vector<const CashPart*>& parts, const QDate& from,
              const QDate& to) {
    // With no parts there is no union to build, so the sum is zero and nothing is queried.
    if (parts.empty()) return Money();
    const CashQuery q = unionOf(parts, false, from, to);
    // The exact sum over the union's Amt column, rounded to a whole number only at the end.
    return Money::whole(
        SumColumn(db, QStringLiteral("SELECT Amt FROM ") + q.sql, q.values).roundedWhole());
}

void fillGrid(GridQueryModel& grid, const std::vector<const CashPart*>& parts, const QDate& from,
              const QDate& to) {
    // A query that can return no rows leaves the grid empty when every part behind it is unticked.
    if (parts.empty()) {
        grid.setQuery(QStringLiteral("SELECT 1 AS Typ WHERE 1=0"));
        return;
    }
    const CashQuery q = unionOf(parts, false, from, to);
    // Rows come grouped by part in the order of `parts`, then by date, then by row key within a
    // day.
    grid.setQuery(QStringLiteral("SELECT Typ, RefNo, Dated, ID, Name, Address, Details, Amt, Part, "
                                 "RowKey FROM ") +
                      q.sql + QStringLiteral(" ORDER BY Part, Dated, RowKey"),
                  q.values);
}

} // namespace

// Unticked lines are none and are skipped. The signs are already in the values, so purchase -500,
// sale 800 and expenses -100 give 200.
Money CashBookTotals::net() const {
    Money sum;
    for (const auto& t : {purchase, sale, purchaseReturn, saleReturn, expenses})
        if (t) sum += *t;
    return sum;
}

CashBook::CashBook(Database& db, const QDate& today)
    : from(today), to(today), db_(db), purchases_(std::make_unique<GridQueryModel>(db)),
      sales_(std::make_unique<GridQueryModel>(db)),
      expenses_(std::make_unique<GridQueryModel>(db)) {}

CashBook::~CashBook() = default;

// The purchase grid takes payments plus purchase returns, and the sale grid takes receipts plus
// sale returns. The totals below use the same part lists, so each total matches its grid.
void CashBook::refresh() {
    std::vector<const CashPart*> purchase, sale;
    if (parts.purchasePayments)
        purchase = {&kSupplierPayment, &kPurchasePayment, &kSupplierAdjustment};
    if (parts.purchaseReturn) purchase.push_back(&kPurchaseReturn);
    if (parts.saleRecovery) sale = {&kCustomerReceipt, &kInvoiceReceipt, &kCustomerAdjustment};
    if (parts.saleReturn) sale.push_back(&kSaleReturn);
    fillGrid(*purchases_, purchase, from, to);
    fillGrid(*sales_, sale, from, to);
    // Gives one row per expense with its amount negated, ordered by date and then SNO.
    if (parts.expenses)
        expenses_->setQuery(QStringLiteral("SELECT e.Dat AS Dated, h.EHead, h.HName, e.Details, "
                                           "-e.Amount AS Expenses FROM ExpHead h INNER JOIN "
                                           "Expenses e ON h.EHead = e.EHead WHERE e.Dat>=? AND "
                                           "e.Dat<=? ORDER BY e.Dat, e.SNO"),
                            {from, to});
    else
        expenses_->setQuery(QStringLiteral("SELECT 1 AS Dated WHERE 1=0"));
    purchaseTotal_ = totalOf(db_, purchase, from, to);
    saleTotal_ = totalOf(db_, sale, from, to);
    expenseTotal_ = parts.expenses ? totalOf(db_, {&kExpense}, from, to) : Money();
}

// Counted from the database again, each line alone. Here the purchase line leaves out returns,
// while purchaseTotal includes them.
CashBookTotals CashBook::totals() {
    CashBookTotals t;
    if (parts.purchasePayments)
        t.purchase =
            totalOf(db_, {&kSupplierPayment, &kPurchasePayment, &kSupplierAdjustment}, from, to);
    if (parts.saleRecovery)
        t.sale =
            totalOf(db_, {&kCustomerReceipt, &kInvoiceReceipt, &kCustomerAdjustment}, from, to);
    if (parts.purchaseReturn) t.purchaseReturn = totalOf(db_, {&kPurchaseReturn}, from, to);
    if (parts.saleReturn) t.saleReturn = totalOf(db_, {&kSaleReturn}, from, to);
    if (parts.expenses) t.expenses = totalOf(db_, {&kExpense}, from, to);
    return t;
}

namespace {
// The C locale gives English month names whatever the system locale is.
QString dayText(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy"));
}

// An unticked line prints "-"; every value, Net Amount included, is rounded to a whole number.
ReportBlock summaryBlock(const CashBookTotals& t) {
    const auto line = [](const char* caption, const std::optional<Money>& m) {
        return LabelledValue{QString::fromLatin1(caption),
                             m ? QString::number(m->roundedWhole()) : QStringLiteral("-")};
    };
    return {QStringLiteral("SUMMARY"),
            {line("Purchase:", t.purchase),
             line("Sale:", t.sale),
             line("Purchase Return:", t.purchaseReturn),
             line("Sale Return:", t.saleReturn),
             line("Expenses:", t.expenses),
             {QStringLiteral("Net Amount:"), QString::number(t.net().roundedWhole())}},
            true,
            true};
}
} // namespace

Report CashBook::summaryReport(const ProgramValues& values) {
    ReportLayout layout = cashBookSummaryLayout();
    layout.headingValues = {
        {QStringLiteral("From Date : "), dayText(from) + QStringLiteral("  To : ") + dayText(to)}};
    layout.blocks = {summaryBlock(totals())};
    // The query can return no rows, so the report carries only its heading and the summary block.
    Report report =
        ShowReport(db_, layout, QStringLiteral("SELECT NBR FROM Info WHERE 1=0"), {}, true, values);
    return report;
}

// Every type name after the first ticked one is prefixed ", ". If purchase is unticked, the
// leading ", " is cut off. With only sale and expenses ticked, ", Sale , Expense " becomes "Sale ,
// Expense".
std::optional<Report> CashBook::detailReport(const ProgramValues& values) {
    std::vector<const CashPart*> parts;
    QString typeText;
    if (this->parts.purchasePayments) {
        parts.insert(parts.end(), {&kSupplierPayment, &kPurchasePayment, &kSupplierAdjustment});
        typeText += QStringLiteral("Purchase ");
    }
    if (this->parts.saleRecovery) {
        parts.insert(parts.end(), {&kCustomerReceipt, &kInvoiceReceipt, &kCustomerAdjustment});
        typeText += QStringLiteral(", Sale ");
    }
    if (this->parts.purchaseReturn) {
        parts.push_back(&kPurchaseReturn);
        typeText += QStringLiteral(", P. Return ");
    }
    if (this->parts.saleReturn) {
        parts.push_back(&kSaleReturn);
        typeText += QStringLiteral(", Sale Return ");
    }
    if (this->parts.expenses) {
        parts.push_back(&kExpense);
        typeText += QStringLiteral(", Expense ");
    }
    // Nothing is ticked, so there is nothing to list.
    if (parts.empty()) return std::nullopt;
    if (typeText.startsWith(QStringLiteral(", "))) typeText.remove(0, 2);
    ReportLayout layout = cashBookDetailLayout();
    layout.headingValues = {
        {QStringLiteral("From Date : "), dayText(from) + QStringLiteral("  To : ") + dayText(to)},
        {QStringLiteral("Type : "), typeText.trimmed()}};
    layout.blocks = {summaryBlock(totals())};
    // Uses the report's type texts ("Purchase", "P.Return" ...) rather than the grids' short
    // codes.
    const CashQuery q = unionOf(parts, true, from, to);
    Report report = ShowReport(db_, layout,
                               QStringLiteral("SELECT RefNo, Dated, ID, Name, Details, Typ, Amt "
                                              "FROM ") +
                                   q.sql + QStringLiteral(" ORDER BY Part, Dated, RowKey"),
                               q.values, true, values);
    // Amt is the seventh selected column; it is replaced by two-decimal text, and shorter rows are
    // left alone.
    for (QVariantList& row : report.rows)
        if (row.size() > 6) row[6] = TwoDecimals(Money::fromVariant(row[6]));
    return report;
}

} // namespace cellstore
