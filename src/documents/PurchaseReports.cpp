#include "documents/PurchaseReports.h"

#include "database/Operations.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
constexpr int kPurchaseReportsRow = 2;
constexpr int kSupplierAccountsRow = 4;

ReportField field(const char* caption, double width, Qt::Alignment align = Qt::AlignLeft,
                  FieldFormat format = FieldFormat::Text) {
    return {QString::fromUtf8(caption), width, align, format, true, {}};
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// "0.00"
QString twoDecimals(const QVariant& v) {
    const Money m = Money::fromVariant(v);
    const std::int64_t cents = (m.units() >= 0 ? m.units() + 50 : m.units() - 50) / 100;
    const std::int64_t whole = cents / 100;
    const std::int64_t part = cents < 0 ? -(cents % 100) : cents % 100;
    const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

qint64 param(const ReportRequest& request, const char* name) {
    bool ok = false;
    const qint64 n = request.params.value(QString::fromLatin1(name)).toLongLong(&ok);
    if (!ok)
        throw ReportParamError(
            QStringLiteral("The parameter %1 (a number) is missing.").arg(QLatin1String(name)));
    return n;
}
} // namespace

Report PurchaseCardReport(Database& db, const PurchaseCardPrint& print,
                          const ProgramValues& values) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptStockIn");
    layout.title = QStringLiteral("STOCK IN");
    layout.fields = {field("S.No", 0.6, Qt::AlignCenter),
                     field("Device Name", 1.7),
                     field("Device Model", 1.4),
                     field("IME1", 1.9),
                     field("IME2", 1.9),
                     field("Qty", 0.5, Qt::AlignCenter),
                     field("Cost", 0.9, Qt::AlignRight, FieldFormat::Number),
                     field("Item Net", 1.0, Qt::AlignRight, FieldFormat::Number)};
    layout.footer.caption = QStringLiteral("TOTAL:            Items:");
    layout.footer.figures = {
        {Aggregate::Count, 2, 0}, {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    // Two to a line: the supplier's details at the left, the card's at the right.
    layout.headingValues = {{QStringLiteral("Supplier Details:"), print.supplierName},
                            {QStringLiteral("P.No:"), QString::number(print.crd)},
                            {QString(), print.address},
                            {QStringLiteral("Date:"), print.date},
                            {QString(), print.cnicContact},
                            {QStringLiteral("Time:"), print.time}};
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Stacked;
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
    if (q.next()) {
        p.supplierName = text(q.value(0));
        p.address = text(q.value(1));
        p.cnicContact =
            text(q.value(2)) + QStringLiteral(" (") + text(q.value(3)) + QStringLiteral(")");
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
    }
    p.heading = reportHeadingFlag(db, kPurchaseReportsRow);
    return p;
}

Report SupplierStatementReport(Database& db, qint64 sid, bool heading,
                               const ProgramValues& values) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptSuppAcc");
    layout.title = QStringLiteral("Supplier Acconts Details");
    const auto amount = [](const char* caption) { return field(caption, 1.2, Qt::AlignRight); };
    layout.fields = {field("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
                     field("Entry #", 0.9, Qt::AlignCenter),
                     field("Detail", 2.2),
                     field("Invoice Total", 1.4, Qt::AlignRight),
                     amount("Amt Due"),
                     amount("Amt Paid"),
                     amount("Balance")};
    QString name, address;
    Money closing;
    {
        QSqlQuery q = db.run(
            QStringLiteral("SELECT SName, Address, Balance FROM Supplier WHERE SID=?"), {sid});
        if (q.next()) {
            name = text(q.value(0));
            address = text(q.value(1));
            closing = Money::fromVariant(q.value(2));
        }
    }
    // One to a line (the heading shows two to a line).
    layout.headingValues = {{QStringLiteral("Supplier Name :"), name},
                            {},
                            {QStringLiteral("Address :"), address},
                            {},
                            {QString(), QStringLiteral("Opening Bal =  0.00")}};
    layout.blocks = {{QStringLiteral("Closing"),
                      {{QStringLiteral("Closing Balance "), twoDecimals(closing.toVariant())}},
                      true,
                      false}};
    Report report = ShowReport(db, layout,
                               QStringLiteral("SELECT Dat, RefNo, Details, BillTot, AmtDue, "
                                              "AmtPaid, Balance FROM SuppAcc WHERE SID=? ORDER "
                                              "BY Dat, SNO, RefNo"),
                               {sid}, heading, values);
    // Amounts print with two decimals.
    for (QVariantList& row : report.rows)
        for (int c = 3; c < row.size(); ++c)
            row[c] = twoDecimals(row[c]);
    return report;
}

void registerPurchaseReports(ReportRegistry& registry) {
    registry.add(QStringLiteral("rptStockIn"), [](Database& db, const ReportRequest& request) {
        Report report =
            PurchaseCardReport(db, PurchaseCardHeading(db, param(request, "CRD")), request.values);
        report.printedOn = request.today;
        return report;
    });
    registry.add(QStringLiteral("rptSuppAcc"), [](Database& db, const ReportRequest& request) {
        Report report = SupplierStatementReport(
            db, param(request, "SID"), reportHeadingFlag(db, kSupplierAccountsRow), request.values);
        report.printedOn = request.today;
        return report;
    });
}

} // namespace cellstore
