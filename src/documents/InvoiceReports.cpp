/*
 * Builds the printed sale invoice in one of two layouts over the invoice's QInvoice rows: a
 * full-page table, or an 80 mm roll with each line stacked. InvoiceReport picks the layout and
 * runs the query through ShowReport, with bar-code columns made from the IMEIs. It then writes
 * warranty end dates into the device names and, for the roll only, prepends a totals block.
 * SavedInvoicePrint gathers a stored invoice's figures and print switches from InvM and the Info
 * settings. registerInvoiceReports ties both layout names to that path, so the registry can print
 * an invoice from its number alone.
 */
#include "documents/InvoiceReports.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {

// The bar code of a handset's IMEI: the IMEI between Code 39's start and stop
// characters; empty for an accessory or an empty IMEI.
QString barcodeColumn(const char* imei) {
    // An accessory (ITM not 0) or a blank IMEI gives an empty string; a handset IMEI of 12345
    // gives "*12345*". The column name is pasted into the SQL text, so only literal column names
    // are passed in.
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

bool infoSwitch(Database& db, int nbr) {
    return InfoNumber(db, nbr) != 0;
}

// When the block is hidden, the Info text is not read and the block carries an empty note.
ReportBlock endNoteBlock(Database& db, bool shown) {
    // Caption "نوٹ:", Urdu for "Note:".
    const QString note = shown ? InfoText(db, info::kEndNoteText).trimmed() : QString();
    return {QStringLiteral("EndNote"),
            {{QString::fromUtf8("\u0646\u0648\u0679:"), note}},
            shown,
            false};
}

// Grand Total is the bill total plus the previous balance, and Net Balance subtracts the received
// amount. A bill of 5000, a previous balance of 1000 and 4000 received print as 6000 and 2000.
ReportBlock balanceBlock(const DocumentPrint& p) {
    // DocumentPrint's figures are already 0 when the block is hidden.
    return {QStringLiteral("Balance"),
            {{QStringLiteral("Previous Balance:"), figure(p.prevBal)},
             {QStringLiteral("Grand Total:"), figure(p.billTot + p.prevBal)},
             {QStringLiteral("Received Amount:"), figure(p.received)},
             {QStringLiteral("Net Balance:"), figure(p.billTot + p.prevBal - p.received)}},
            p.balanceBlock,
            true};
}

// Each of the two extra business lines is appended as an unlabelled heading value unless it is
// blank or "..".
void addBusinessLines(QList<LabelledValue>& values, const ProgramValues& program) {
    for (const QString& line : {program.BusinessContact2, program.BusinessContact3})
        if (const QString t = businessLine(line); !t.isEmpty()) values.append({QString(), t});
}

ReportLayout fullPageLayout(Database& db, const DocumentPrint& p, const ProgramValues& program) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptInvoice");
    layout.title = QStringLiteral("SALE INVOICE");
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Table;
    layout.fields = {reportField("S.No", 0.6, Qt::AlignCenter),
                     reportField("Device Name", 2.0),
                     reportField("Device Model", 1.3),
                     reportField("IME1", 1.75),
                     reportField("IME2", 1.75),
                     reportField("Qty", 0.5, Qt::AlignCenter, FieldFormat::Number),
                     reportField("Sale", 1.0, Qt::AlignRight, FieldFormat::Number),
                     reportField("Item Net", 1.1, Qt::AlignRight, FieldFormat::Number),
                     reportField("IME1:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     reportField("IME2:", 1, Qt::AlignLeft, FieldFormat::Barcode)};
    layout.footer.caption = QStringLiteral("TOTAL:            Items:");
    layout.footer.figures = {
        {Aggregate::Count, 2, 0}, {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    // The "Invoice Total" heading figure is summed from the stored Net of the invoice's lines,
    // separately from p.billTot, and printed rounded to a whole number.
    const Money total =
        SumColumn(db, QStringLiteral("SELECT Net FROM Invoice WHERE InvNo=?"), {p.number});
    // Two to a line: the customer at the left, the invoice at the right.
    layout.headingValues = {{QStringLiteral("Customer Details:"), QString()},
                            {QStringLiteral("Inv #"), QString::number(p.number)},
                            {QStringLiteral("Name:"), p.customerName},
                            {QStringLiteral("Date:"), p.date},
                            {QStringLiteral("Address:"), p.address},
                            {QStringLiteral("Time:"), p.time},
                            {QStringLiteral("Contact:"), p.cnicContact},
                            {QStringLiteral("Invoice Total : "), figure(total.roundedWhole())}};
    addBusinessLines(layout.headingValues, program);
    // The signature block is always shown; the end note shows only when p.endNote is set, and the
    // balance block only when p.balanceBlock is set.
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

ReportLayout thermalLayout(Database& db, const DocumentPrint& p, const ProgramValues& program) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptInvThermal1");
    layout.paper = PageFormat::Thermal80;
    layout.title = QStringLiteral("SALE INVOICE");
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Stacked;
    layout.fields = {reportField("Device Name", 2.2, Qt::AlignLeft, FieldFormat::Text, "Name:"),
                     reportField("Device Model", 1.4, Qt::AlignLeft, FieldFormat::Text, "Model:"),
                     reportField("IME1:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     reportField("IME2:", 1, Qt::AlignLeft, FieldFormat::Barcode),
                     reportField("Qty", 0.5, Qt::AlignCenter, FieldFormat::Number, "Qty:"),
                     reportField("Rate", 0.9, Qt::AlignRight, FieldFormat::Number, "Rate:"),
                     reportField("Net", 1.0, Qt::AlignRight, FieldFormat::Number, "Net:"),
                     reportField("S.No", 0.4, Qt::AlignCenter)};
    // S.No is selected last and hidden on the roll. It stays in each row so addWarranties can
    // match lines by column 7.
    layout.fields.last().visible = false;
    layout.headingValues = {{QStringLiteral("Customer Details:"), p.customerName},
                            {QString(), p.address},
                            {QString(), p.cnicContact},
                            {QStringLiteral("Inv #"), QString::number(p.number)},
                            {QStringLiteral("Date:"), p.date},
                            {QStringLiteral("Time:"), p.time}};
    addBusinessLines(layout.headingValues, program);
    layout.blocks = {endNoteBlock(db, p.endNote), balanceBlock(p)};
    return layout;
}
// Puts "Warranty until <date>" under the name of each handset whose category
// gives a warranty, counted from the invoice's date.
void addWarranties(Database& db, Report& report, qint64 invNo, int snoColumn, int nameColumn) {
    // Only handsets (ITM 0) in a category with a positive warranty qualify. The warranty's months
    // are added to the invoice date, so a warranty of 12 gives a date one year after the invoice.
    QSqlQuery q =
        db.run(QStringLiteral("SELECT Invoice.SNO, Category.Warranty, InvM.Dat FROM "
                              "Invoice INNER JOIN InvM ON InvM.InvNo = Invoice.InvNo "
                              "INNER JOIN Devices ON Devices.RNDT = Invoice.RNDT INNER "
                              "JOIN Category ON Category.CTID = Devices.CTID WHERE "
                              "Invoice.InvNo=? AND Devices.ITM=0 AND Category.Warranty>0"),
               {invNo});
    QHash<qint64, QDate> until;
    while (q.next())
        until.insert(q.value(0).toLongLong(), q.value(2).toDate().addMonths(q.value(1).toInt()));
    // Rows are matched by line number. A line with no warranty, or with an invalid date because
    // the invoice date is missing, keeps its name unchanged.
    for (QVariantList& row : report.rows) {
        const auto found = until.constFind(row.value(snoColumn).toLongLong());
        if (found == until.constEnd() || !found->isValid()) continue;
        row[nameColumn] = reportText(row.value(nameColumn)) + QStringLiteral("\nWarranty until ") +
                          QLocale::c().toString(*found, QStringLiteral("dd-MMM-yyyy"));
    }
}
} // namespace

Report InvoiceReport(Database& db, const DocumentPrint& print, const ProgramValues& values) {
    const QString bar1 = barcodeColumn("IME1"), bar2 = barcodeColumn("IME2");
    if (!print.thermal) {
        // The full page selects SNO first and the device name second, hence columns 0 and 1 for
        // the warranty lines. The bar codes come as a second IME1 and IME2 column.
        Report report =
            ShowReport(db, fullPageLayout(db, print, values),
                       QStringLiteral("SELECT SNO, PName, MdName, IME1, IME2, Qty, Sale, Net, "
                                      "%1 AS IME1, %2 AS IME2 FROM QInvoice WHERE InvNo=? "
                                      "ORDER BY SNO")
                           .arg(bar1, bar2),
                       {print.number}, print.heading, values);
        addWarranties(db, report, print.number, 0, 1);
        return report;
    }
    Report report = ShowReport(db, thermalLayout(db, print, values),
                               QStringLiteral("SELECT PName, MdName, %1, %2, Qty, Sale, Net, SNO "
                                              "FROM QInvoice WHERE InvNo=? ORDER BY SNO")
                                   .arg(bar1, bar2),
                               {print.number}, print.heading, values);
    // On the roll, the device name is column 0 and SNO column 7.
    addWarranties(db, report, print.number, 7, 0);
    // The roll's end: the quantity and the amount of the whole invoice.
    Money qty, amount;
    // Quantity is column 4 and the line net column 6. The totals are summed from the report rows
    // and prepended, so they print before the end note and balance blocks.
    for (const QVariantList& row : report.rows) {
        qty += Money::fromVariant(row.value(4));
        amount += Money::fromVariant(row.value(6));
    }
    report.layout.blocks.prepend({QStringLiteral("Totals"),
                                  {{QStringLiteral("Total Qty:"), qty.toDisplay()},
                                   {QStringLiteral("Total Amount:"), amount.toDisplay()}},
                                  true,
                                  false});
    return report;
}

// The switches here come from the Info settings, not from ProgramValues as on the invoice screen.
// The balance figures are rounded to whole numbers and zeroed when the block is off, the same rule
// Invoice::print applies.
DocumentPrint SavedInvoicePrint(Database& db, qint64 invNo, bool thermal) {
    DocumentPrint p = SavedDocumentPrint(db, DocumentKind::Invoice, invNo);
    QSqlQuery q =
        db.run(QStringLiteral("SELECT BillTot, PrevBal, Rec FROM InvM WHERE InvNo=?"), {invNo});
    if (q.next()) {
        p.billTot = Money::fromVariant(q.value(0)).roundedWhole();
        p.prevBal = Money::fromVariant(q.value(1)).roundedWhole();
        p.received = Money::fromVariant(q.value(2)).roundedWhole();
    }
    q.finish();
    p.thermal = thermal;
    p.endNote = infoSwitch(db, info::kPrintEndNote);
    p.balanceBlock = infoSwitch(db, info::kPrintPreviousBalance);
    p.direct = infoSwitch(db, info::kPrintDirect);
    if (!p.balanceBlock) p.prevBal = p.billTot = p.received = 0;
    return p;
}

// The thermal flag overrides the printer's paper. Only Letter and Legal are recognised; any other
// paper falls back to A4.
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

// Registers two entries, the full page and the roll, each capturing its own flag by value. Both
// take the invoice number as the "InvNo" parameter.
void registerInvoiceReports(ReportRegistry& registry) {
    for (const bool thermal : {false, true}) {
        registry.add(thermal ? QStringLiteral("rptInvThermal1") : QStringLiteral("rptInvoice"),
                     [thermal](Database& db, const ReportRequest& request) {
                         return InvoiceReport(
                             db, SavedInvoicePrint(db, request.number("InvNo"), thermal),
                             request.values);
                     },
                     {{QStringLiteral("InvNo"), QStringLiteral("invoice number")}});
    }
}

} // namespace cellstore
