/*
 * Builds and registers the stock-in print of a saved purchase card. PurchaseCardHeading reads the
 * card's header row from PurchM by CRD, along with the heading flag for purchase reports.
 * PurchaseCardReport lays those values out above the QStockIn lines of the same CRD, in SNO order.
 * The registered "rptStockIn" command chains the two, taking the card number from the request's
 * CRD parameter.
 */
#include "documents/PurchaseReports.h"

#include "documents/DocumentLayout.h"

#include "database/InfoSettings.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

Report PurchaseCardReport(Database& db, const PurchaseCardPrint& print,
                          const ProgramValues& values) {
    ReportLayout layout = DocumentLinesLayout("rptStockIn", "STOCK IN", "Cost");
    // Two to a line: the supplier's details at the left, the card's at the right.
    layout.headingValues = {{QStringLiteral("Supplier Details:"), print.supplierName},
                            {QStringLiteral("P.No:"), QString::number(print.crd)},
                            {QString(), print.address},
                            {QStringLiteral("Date:"), print.date},
                            {QString(), print.cnicContact},
                            {QStringLiteral("Time:"), print.time}};
    // The CRD bound here is the same number shown in the heading, so the lines always belong to
    // the card whose header is printed.
    return ShowReport(db, layout,
                      QStringLiteral("SELECT SNO, PName, MdName, IME1, IME2, Qty, Cost, Net FROM "
                                     "QStockIn WHERE CRD=? ORDER BY SNO"),
                      {print.crd}, print.heading, values);
}

PurchaseCardPrint PurchaseCardHeading(Database& db, qint64 crd) {
    PurchaseCardPrint p;
    p.crd = crd;
    QSqlQuery q = db.run(
        QStringLiteral("SELECT SName, Address, CNIC, Contact, Dat, STime FROM PurchM WHERE CRD=?"),
        {crd});
    // When PurchM has no row for this CRD, every text stays empty and only crd and heading are
    // set, so the print still comes out with a blank heading.
    if (q.next()) {
        p.supplierName = reportText(q.value(0));
        p.address = reportText(q.value(1));
        // CNIC and contact share one heading cell: the CNIC followed by the contact in brackets.
        p.cnicContact = reportText(q.value(2)) + QStringLiteral(" (") + reportText(q.value(3)) +
                        QStringLiteral(")");
        // The C locale keeps month names and AM/PM in English whatever the machine's locale is.
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
    }
    p.heading = reportHeadingFlag(db, info::kPurchaseReports);
    return p;
}

void registerPurchaseReports(ReportRegistry& registry) {
    registry.add(QStringLiteral("rptStockIn"),
                 [](Database& db, const ReportRequest& request) {
                     return PurchaseCardReport(db, PurchaseCardHeading(db, request.number("CRD")),
                                               request.values);
                 },
                 {{QStringLiteral("CRD"), QStringLiteral("purchase card number")}});
}

} // namespace cellstore
