#include "reports/CustomerStatement.h"

#include "reports/AmountText.h"

#include <QSqlQuery>

namespace cellstore {

namespace {
ReportField field(const char* caption, double width, Qt::Alignment align = Qt::AlignLeft,
                  FieldFormat format = FieldFormat::Text) {
    return {QString::fromLatin1(caption), width, align, format, true, {}};
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}
} // namespace

Report CustomerStatementReport(Database& db, qint64 cid, bool heading,
                               const ProgramValues& values) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptCustAcc");
    layout.title = QStringLiteral("Customer Acconts Details");
    const auto amount = [](const char* caption) { return field(caption, 1.2, Qt::AlignRight); };
    layout.fields = {field("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
                     field("Entry #", 0.7, Qt::AlignCenter),
                     field("Detail", 2.6),
                     amount("Invoice Total"),
                     amount("Due"),
                     amount("Rec"),
                     amount("Balance")};
    QString name, address;
    Money closing;
    {
        QSqlQuery q = db.run(
            QStringLiteral("SELECT CName, Address, Balance FROM Customer WHERE CID=?"), {cid});
        if (q.next()) {
            name = text(q.value(0));
            address = text(q.value(1));
            closing = Money::fromVariant(q.value(2));
        }
    }
    layout.headingValues = {
        {QStringLiteral("Customer Name :"), QString::number(cid) + QLatin1Char('/') + name},
        {QStringLiteral("Address :"), address},
        {QString(), QStringLiteral("Opening Bal =  0.00")}};
    layout.blocks = {{QStringLiteral("Closing"),
                      {{QStringLiteral("Closing Balance "), TwoDecimals(closing)}},
                      true,
                      false}};
    Report report = ShowReport(db, layout,
                               QStringLiteral("SELECT Dat, RefNo, Details, BillTot, AmtDue, "
                                              "AmtRec, Balance FROM CustAcc WHERE CID=? ORDER BY "
                                              "Dat, SNO, RefNo"),
                               {cid}, heading, values);
    for (QVariantList& row : report.rows)
        for (int c = 3; c < row.size(); ++c)
            row[c] = TwoDecimals(Money::fromVariant(row[c]));
    return report;
}

} // namespace cellstore
