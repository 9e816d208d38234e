#include "documents/SaleReturnReport.h"

#include "database/InfoSettings.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

Report SaleReturnReport(Database& db, const DocumentPrint& print, const ProgramValues& values,
                        bool costColumn) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptSaleRet");
    layout.title = QStringLiteral("SALE RETURN");
    layout.fields = {reportField("S.No", 0.6, Qt::AlignCenter),
                     reportField("Device Name", 2.0),
                     reportField("Device Model", 1.4),
                     reportField("IME1", 1.8),
                     reportField("IME2", 1.8),
                     reportField("Qty", 0.5, Qt::AlignCenter, FieldFormat::Number),
                     reportField("Sale", 0.9, Qt::AlignRight, FieldFormat::Number),
                     reportField("Item Net", 1.0, Qt::AlignRight, FieldFormat::Number)};
    layout.footer.caption = QStringLiteral("TOTAL:            Items:");
    layout.footer.figures = {
        {Aggregate::Count, 2, 0}, {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    // Two to a line: the customer at the left, the return at the right.
    layout.headingValues = {{QStringLiteral("CUSTOMER Details:"), print.customerName},
                            {QStringLiteral("SR.No:"), QString::number(print.number)},
                            {QString(), print.address},
                            {QStringLiteral("Date:"), print.date},
                            {QString(), print.cnicContact},
                            {QStringLiteral("Time:"), print.time}};
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Stacked;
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
    if (q.next()) {
        p.customerName = reportText(q.value(0));
        p.address = reportText(q.value(1));
        p.cnicContact = reportText(q.value(2)) + QStringLiteral(" (") + reportText(q.value(3)) +
                        QStringLiteral(")");
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        if (!q.value(5).isNull())
            p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
    }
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
