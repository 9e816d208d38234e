/*
 * Builds the printed sale invoice in one of two forms, a full-page table or an 80 mm thermal roll,
 * and registers it together with the customer statement. A registered report reads the invoice
 * number from its request. SavedInvoicePrint then loads the saved invoice head from InvM and the
 * Info switches into an InvoicePrint. InvoiceReport picks the layout and runs the detail query on
 * QInvoice through ShowReport. Both layouts share the end note and balance blocks, and the thermal
 * form also gets a totals block summed from the rows the query returned.
 */
#include "reports/InvoiceReports.h"

#include "database/Operations.h"
#include "reports/CustomerStatement.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
// Row numbers (NBR) in the Info table: the heading flags of sale reports and customer accounts,
// the three Vallu2 switches read through infoSwitch, and the row whose Vallu holds the end note
// text.
constexpr int kSaleReportsRow = 3;
constexpr int kCustomerAccountsRow = 5;
constexpr int kEndNoteSwitchRow = 11;
constexpr int kBalanceSwitchRow = 12;
constexpr int kDirectSwitchRow = 13;
constexpr int kEndNoteRow = 19;

// Every field made here is visible; the label stays empty unless given, as the full-page layout
// leaves it, while the thermal layout passes captions such as "Name:".
ReportField field(const char* caption, double width, Qt::Alignment align = Qt::AlignLeft,
                  FieldFormat format = FieldFormat::Text, const char* label = "") {
    return {QString::fromUtf8(caption), width, align, format, true, QString::fromUtf8(label)};
}

// The bar code of a handset's IMEI: the IMEI between Code 39's start and stop
// characters; empty for an accessory or an empty IMEI.
QString barcodeColumn(const char* imei) {
    // Example: a handset row (ITM=0) with IME1 ' 351234 ' yields '*351234*'; an accessory row or a
    // blank IMEI yields ''. The column name is pasted into the SQL text, so only the fixed names
    // "IME1" and "IME2" are passed here.
    return QStringLiteral("CASE WHEN ITM=0 AND TRIM(COALESCE(%1,''))<>'' THEN '*' || TRIM(%1) || "
                          "'*' ELSE '' END")
        .arg(QLatin1String(imei));
}

QString figure(qint64 amount) {
    return Money::whole(amount).toDisplay();
}

// The two further business lines; the placeholder ".." of an unset line prints nothing.
QString businessLine(const QString& line) {
    const QString t = line.trimmed();
    return t == QLatin1String("..") ? QString() : t;
}

// A switch is on only when Vallu2, trimmed, parses as a non-zero number; a missing row, an empty
// value or non-numeric text all read as 0 and so as off.
bool infoSwitch(Database& db, int nbr) {
    const QVariant v =
        ReadValue(db, QStringLiteral("Info"), QStringLiteral("Vallu2"), Where("NBR=?", {nbr}));
    return v.toString().trimmed().toDouble() != 0;
}

// Throws ReportParamError when the parameter is absent or does not convert to an integer, so a
// registered report never runs with a defaulted invoice or customer key.
qint64 param(const ReportRequest& request, const char* name) {
    bool ok = false;
    const qint64 n = request.params.value(QString::fromLatin1(name)).toLongLong(&ok);
    if (!ok)
        throw ReportParamError(
            QStringLiteral("The parameter %1 (a number) is missing.").arg(QLatin1String(name)));
    return n;
}

// With the switch off no query runs, the note stays empty and the block is flagged hidden; with it
// on but no matching Info row, the block shows with an empty note.
ReportBlock endNoteBlock(Database& db, bool shown) {
    // Caption "نوٹ:", Urdu for "Note:".
    QString note;
    if (shown) {
        QSqlQuery q = db.run(QStringLiteral("SELECT Vallu FROM Info WHERE NBR=?"), {kEndNoteRow});
        if (q.next()) note = q.value(0).toString().trimmed();
    }
    return {QStringLiteral("EndNote"),
            {{QString::fromUtf8("\u0646\u0648\u0679:"), note}},
            shown,
            false};
}

// A hidden block carries zero amounts. Worked: previous 500, bill 1200, received 1000 gives Grand
// Total 1700 and Net Balance 1700 - 1000 = 700.
ReportBlock balanceBlock(const InvoicePrint& p) {
    const bool shown = p.balanceBlock;
    const qint64 prev = shown ? p.prevBal : 0;
    const qint64 bill = shown ? p.billTot : 0;
    const qint64 received = shown ? p.received : 0;
    return {QStringLiteral("Balance"),
            {{QStringLiteral("Previous Balance:"), figure(prev)},
             {QStringLiteral("Grand Total:"), figure(bill + prev)},
             {QStringLiteral("Received Amount:"), figure(received)},
             {QStringLiteral("Net Balance:"), figure(bill + prev - received)}},
            shown,
            true};
}

// Adds the second and third business contacts as uncaptioned heading values, skipping any that is
// blank or the ".." placeholder.
void addBusinessLines(QList<LabelledValue>& values, const ProgramValues& program) {
    for (const QString& line : {program.BusinessContact2, program.BusinessContact3})
        if (const QString t = businessLine(line); !t.isEmpty()) values.append({QString(), t});
}

ReportLayout fullPageLayout(Database& db, const InvoicePrint& p, const ProgramValues& program) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptInvoice");
    layout.title = QStringLiteral("SALE INVOICE");
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Table;
    layout.fields = {field("S.No", 0.6, Qt::AlignCenter),
                     field("Device Name", 2.0),
                     field("Device Model", 1.3),
                     field("IME1", 1.75),
                     field("IME2", 1.75),
                     field("Qty", 0.5, Qt::AlignCenter, FieldFormat::Number),
                     field("Sale", 1.0, Qt::AlignRight, FieldFormat::Number),
                     field("Item Net", 1.1, Qt::AlignRight, FieldFormat::Number),
                     field("IME1:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     field("IME2:", 1, Qt::AlignLeft, FieldFormat::Barcode)};
    layout.footer.caption = QStringLiteral("TOTAL:            Items:");
    // Footer figures point at fields by position: a count on field 2 (Device Model) and sums of
    // field 5 (Qty) and field 7 (Item Net); the field list and the SELECT order in InvoiceReport
    // must stay in step with these indices.
    layout.footer.figures = {
        {Aggregate::Count, 2, 0}, {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    // The heading's invoice total is summed from the Net lines in Invoice, not taken from InvM's
    // BillTot, then rounded to a whole amount.
    const Money total =
        SumColumn(db, QStringLiteral("SELECT Net FROM Invoice WHERE InvNo=?"), {p.invNo});
    // Two to a line: the customer at the left, the invoice at the right.
    layout.headingValues = {{QStringLiteral("Customer Details:"), QString()},
                            {QStringLiteral("Inv #"), QString::number(p.invNo)},
                            {QStringLiteral("Name:"), p.customerName},
                            {QStringLiteral("Date:"), p.date},
                            {QStringLiteral("Address:"), p.address},
                            {QStringLiteral("Time:"), p.time},
                            {QStringLiteral("Contact:"), p.cnicContact},
                            {QStringLiteral("Invoice Total : "), figure(total.roundedWhole())}};
    addBusinessLines(layout.headingValues, program);
    // Blocks print in this order: signature line, end note, balance.
    layout.blocks = {{QStringLiteral("Signature"),
                      {{QString(), QString()},
                       {QString(), QStringLiteral("____________________")},
                       {QString(), QStringLiteral("Signature")}},
                      true,
                      false},
                     endNoteBlock(db, p.endNote),
                     balanceBlock(p)};
    return layout;
}

ReportLayout thermalLayout(Database& db, const InvoicePrint& p, const ProgramValues& program) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptInvThermal1");
    layout.paper = PageFormat::Thermal80;
    layout.title = QStringLiteral("SALE INVOICE");
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Stacked;
    layout.fields = {field("Device Name", 2.2, Qt::AlignLeft, FieldFormat::Text, "Name:"),
                     field("Device Model", 1.4, Qt::AlignLeft, FieldFormat::Text, "Model:"),
                     field("IME1:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     field("IME2:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     field("Qty", 0.5, Qt::AlignCenter, FieldFormat::Number, "Qty:"),
                     field("Rate", 0.9, Qt::AlignRight, FieldFormat::Number, "Rate:"),
                     field("Net", 1.0, Qt::AlignRight, FieldFormat::Number, "Net:"),
                     field("S.No", 0.4, Qt::AlignCenter)};
    // S.No is selected but not printed on the roll. It is kept last so that Qty stays at index 4
    // and Net at index 6, the positions InvoiceReport sums.
    layout.fields.last().visible = false;
    // On the roll the customer name sits beside its caption, and the address and contact follow as
    // uncaptioned lines.
    layout.headingValues = {{QStringLiteral("Customer Details:"), p.customerName},
                            {QString(), p.address},
                            {QString(), p.cnicContact},
                            {QStringLiteral("Inv #"), QString::number(p.invNo)},
                            {QStringLiteral("Date:"), p.date},
                            {QStringLiteral("Time:"), p.time}};
    addBusinessLines(layout.headingValues, program);
    // The roll has no signature block; the Totals block is put in front of these by InvoiceReport
    // once the rows are known.
    layout.blocks = {endNoteBlock(db, p.endNote), balanceBlock(p)};
    return layout;
}
} // namespace

Report InvoiceReport(Database& db, const InvoicePrint& print, const ProgramValues& values) {
    const QString bar1 = barcodeColumn("IME1"), bar2 = barcodeColumn("IME2");
    // The full-page query aliases the two bar-code columns as IME1 and IME2, so the barcode fields
    // follow the plain IMEI columns at positions 8 and 9.
    if (!print.thermal) {
        return ShowReport(db, fullPageLayout(db, print, values),
                          QStringLiteral("SELECT SNO, PName, MdName, IME1, IME2, Qty, Sale, Net, "
                                         "%1 AS IME1, %2 AS IME2 FROM QInvoice WHERE InvNo=? "
                                         "ORDER BY SNO")
                              .arg(bar1, bar2),
                          {print.invNo}, print.heading, values);
    }
    Report report = ShowReport(db, thermalLayout(db, print, values),
                               QStringLiteral("SELECT PName, MdName, %1, %2, Qty, Sale, Net, SNO "
                                              "FROM QInvoice WHERE InvNo=? ORDER BY SNO")
                                   .arg(bar1, bar2),
                               {print.invNo}, print.heading, values);
    // The roll's end: the quantity and the amount of the whole invoice.
    Money qty, amount;
    // Totals are summed from the rows actually returned, Qty at index 4 and Net at index 6; an
    // invoice without detail rows gives zero for both.
    for (const QVariantList& row : report.rows) {
        qty += Money::fromVariant(row.value(4));
        amount += Money::fromVariant(row.value(6));
    }
    // Prepending puts Totals ahead of the end note and balance blocks.
    report.layout.blocks.prepend({QStringLiteral("Totals"),
                                  {{QStringLiteral("Total Qty:"), qty.toDisplay()},
                                   {QStringLiteral("Total Amount:"), amount.toDisplay()}},
                                  true,
                                  false});
    return report;
}

// When no InvM row matches, the customer fields, date, time and amounts keep their defaults, but
// the heading flag and the switches are still read.
InvoicePrint SavedInvoicePrint(Database& db, qint64 invNo, bool thermal) {
    InvoicePrint p;
    p.invNo = invNo;
    QSqlQuery q = db.run(QStringLiteral("SELECT CName, Address, CNIC, Contact, Dat, STime, "
                                        "BillTot, PrevBal, Rec FROM InvM WHERE InvNo=?"),
                         {invNo});
    const auto text = [](const QVariant& v) {
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    if (q.next()) {
        p.customerName = text(q.value(0));
        p.address = text(q.value(1));
        // Example: CNIC "12345" and Contact "678" give "12345 (678)"; when both are blank the text
        // is " ()".
        p.cnicContact =
            text(q.value(2)) + QStringLiteral(" (") + text(q.value(3)) + QStringLiteral(")");
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        if (!q.value(5).isNull())
            p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
        p.billTot = Money::fromVariant(q.value(6)).roundedWhole();
        p.prevBal = Money::fromVariant(q.value(7)).roundedWhole();
        p.received = Money::fromVariant(q.value(8)).roundedWhole();
    }
    // Ends this result set before the further queries on the same database below.
    q.finish();
    p.heading = reportHeadingFlag(db, kSaleReportsRow);
    p.thermal = thermal;
    p.endNote = infoSwitch(db, kEndNoteSwitchRow);
    p.balanceBlock = infoSwitch(db, kBalanceSwitchRow);
    p.direct = infoSwitch(db, kDirectSwitchRow);
    // When the balance switch is off, the amounts are cleared here as well, so the print itself
    // carries none, not just the block.
    if (!p.balanceBlock) p.prevBal = p.billTot = p.received = 0;
    return p;
}

// The thermal choice overrides the printer paper; any paper other than Letter or Legal, unknown
// sizes included, falls back to A4.
PageFormat InvoicePageFormat(bool thermal, const QPageSize& printerPaper) {
    if (thermal) return PageFormat::Thermal80;
    switch (printerPaper.id()) {
    case QPageSize::Letter:
        return PageFormat::Letter;
    case QPageSize::Legal:
        return PageFormat::Legal;
    default:
        return PageFormat::A4;
    }
}

// Registers two invoice reports, full-page and thermal, each closure capturing its own thermal
// flag; every report registered here stamps printedOn with the request's day.
void registerInvoiceReports(ReportRegistry& registry) {
    for (const bool thermal : {false, true}) {
        registry.add(thermal ? QStringLiteral("rptInvThermal1") : QStringLiteral("rptInvoice"),
                     [thermal](Database& db, const ReportRequest& request) {
                         Report report = InvoiceReport(
                             db, SavedInvoicePrint(db, param(request, "InvNo"), thermal),
                             request.values);
                         report.printedOn = request.today;
                         return report;
                     });
    }
    // The customer statement takes its heading flag from Info row 5 and its customer key from the
    // "CID" parameter.
    registry.add(QStringLiteral("rptCustAcc"), [](Database& db, const ReportRequest& request) {
        Report report = CustomerStatementReport(
            db, param(request, "CID"), reportHeadingFlag(db, kCustomerAccountsRow), request.values);
        report.printedOn = request.today;
        return report;
    });
}

} // namespace cellstore
