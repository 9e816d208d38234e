/*
 * Prints a saved sale return on the "rptSaleRet" layout. SavedSaleReturnPrint reads the return's
 * header row from InvR by number, along with the heading flag for sale reports. SaleReturnReport
 * lays those values out above the QInvoiceR lines of the same InvNo, in SNO order.
 * registerSaleReturnReport adds the command that chains the two, taking the number from the InvNo
 * parameter.
 */
#include "documents/SaleReturnReport.h"

#include "documents/DocumentLayout.h"

#include "database/InfoSettings.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

Report SaleReturnReport(Database& db, const DocumentPrint& print, const ProgramValues& values,
                        bool costColumn) {
    // The price column is captioned "Sale" whichever price it shows.
    ReportLayout layout = DocumentLinesLayout("rptSaleRet", "SALE RETURN", "Sale");
    // Two to a line: the customer at the left, the return at the right.
    layout.headingValues = {{QStringLiteral("CUSTOMER Details:"), print.customerName},
                            {QStringLiteral("SR.No:"), QString::number(print.number)},
                            {QString(), print.address},
                            {QStringLiteral("Date:"), print.date},
                            {QString(), print.cnicContact},
                            {QStringLiteral("Time:"), print.time}};
    // costColumn replaces the Sale column with Cost in the select only; the caption stays "Sale".
    return ShowReport(db, layout,
                      QStringLiteral("SELECT SNO, PName, MdName, IME1, IME2, Qty, %1, Net FROM "
                                     "QInvoiceR WHERE InvNo=? ORDER BY SNO")
                          .arg(costColumn ? QStringLiteral("Cost") : QStringLiteral("Sale")),
                      {print.number}, print.heading, values);
}

DocumentPrint SavedSaleReturnPrint(Database& db, qint64 number) {
    DocumentPrint p;
    p.kind = DocumentKind::SaleReturn;
    p.number = number;
    QSqlQuery q = db.run(
        QStringLiteral("SELECT CName, Address, CNIC, Contact, Dat, STime FROM InvR WHERE InvNo=?"),
        {number});
    // When InvR has no row for this number, the text fields stay empty; the heading flag is still
    // read.
    if (q.next()) {
        p.customerName = reportText(q.value(0));
        p.address = reportText(q.value(1));
        p.cnicContact = reportText(q.value(2)) + QStringLiteral(" (") + reportText(q.value(3)) +
                        QStringLiteral(")");
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        // A null STime leaves the time empty instead of formatting an invalid time.
        if (!q.value(5).isNull())
            p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
    }
    // Finishing releases this query's result set before reportHeadingFlag runs its own query on
    // the same database.
    q.finish();
    p.heading = reportHeadingFlag(db, info::kSaleReports);
    return p;
}

void registerSaleReturnReport(ReportRegistry& registry) {
    registry.add(QStringLiteral("rptSaleRet"),
                 [](Database& db, const ReportRequest& request) {
                     return SaleReturnReport(db, SavedSaleReturnPrint(db, request.number("InvNo")),
                                             request.values);
                 },
                 {{QStringLiteral("InvNo"), QStringLiteral("sale return number")}});
}

} // namespace cellstore
