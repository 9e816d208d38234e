/*
 * Builds the customer account statement. It sets up a fixed seven-column layout, takes the heading
 * lines from the Customer row and builds a closing block from that row's stored Balance. It then
 * reads the CustAcc ledger through ShowReport. After that, the amount cells of the returned rows
 * are rewritten as two-decimal text.
 */
#include "reports/CustomerStatement.h"

#include "reports/AmountText.h"

#include <QSqlQuery>

namespace cellstore {

Report CustomerStatementReport(Database& db, qint64 cid, bool heading,
                               const ProgramValues& values) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptCustAcc");
    layout.title = QStringLiteral("Customer Acconts Details");
    // Amount columns are right-aligned but get no number format, because their cells are replaced
    // by text below.
    const auto amount = [](const char* caption) {
        return reportField(caption, 1.2, Qt::AlignRight);
    };
    layout.fields = {reportField("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
                     reportField("Entry #", 0.7, Qt::AlignCenter),
                     reportField("Detail", 2.6),
                     amount("Invoice Total"),
                     amount("Due"),
                     amount("Rec"),
                     amount("Balance")};
    QString name, address;
    Money closing;
    {
        QSqlQuery q = db.run(
            QStringLiteral("SELECT CName, Address, Balance FROM Customer WHERE CID=?"), {cid});
        // For an unknown CID, name and address stay empty and closing keeps its
        // default-constructed Money.
        if (q.next()) {
            name = reportText(q.value(0));
            address = reportText(q.value(1));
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
    // Columns 3 to 6 (Invoice Total, Due, Rec, Balance) become text such as "1.24". Date, Entry #
    // and Detail stay as read.
    for (QVariantList& row : report.rows)
        for (int c = 3; c < row.size(); ++c)
            row[c] = TwoDecimals(Money::fromVariant(row[c]));
    return report;
}

} // namespace cellstore
