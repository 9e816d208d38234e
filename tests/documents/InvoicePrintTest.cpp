// Printing a saved invoice: the figures and blocks the options decide, and
// the printed page itself, read back with pdftotext and a bar-code scanner.
#include "documents/InvoiceData.h"
#include "documents/InvoiceReports.h"
#include "reports/AccountStatement.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

// Each test starts from the invoice shop and makes sure a GUI application exists before any report
// is built.
class DocumentPrintTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
        ensureGuiApplication();
    }
    // Customer 1, owing 1000, buys H3 for 5000 and pays 2000 (invoice 1).
    void saveInvoiceOfH3() {
        // Customer 1 starts owing 1000. After buying H3 at 5000 the grand total is 1000 + 5000 =
        // 6000, and paying 2000 leaves a net balance of 4000.
        addOpeningBalance(db(), 1, 1000);
        Counter pc(db());
        pc.enter(B::CustomerCode, "1");
        pc.sell(invoiceImei(5), 5000);
        pc.doc.type(B::Received, "2000");
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    // This returns "(none)" when the layout has no block of that name. Otherwise it joins each
    // line's caption and value with a space.
    static QStringList blockLines(const Report& r, const char* name) {
        QStringList out;
        const ReportBlock* b = r.layout.block(QString::fromLatin1(name));
        if (!b) return {"(none)"};
        for (const LabelledValue& v : b->lines)
            out << v.caption + " " + v.value;
        return out;
    }
};

// What "Print" on the screen hands to the layouts, and what they show of it.
TEST_P(DocumentPrintTest, TheBalanceBlockAndEndNoteFollowTheirOptions) {
    saveInvoiceOfH3();
    // Info row 19 holds the end note's text, and the first case expects it on the page.
    db().run("UPDATE Info SET Vallu=? WHERE NBR=19", {QStringLiteral("No return after 7 days.")});
    // With PrintPreviousBalance off, the Balance block is still built but hidden, and all four of
    // its figures are 0.
    const struct {
        const char* name;
        bool balance, endNote, thermal;
        QStringList figures; // the balance block's lines
    } cases[] = {
        {"balance and note, full page",
         true,
         true,
         false,
         {"Previous Balance: 1,000", "Grand Total: 6,000", "Received Amount: 2,000",
          "Net Balance: 4,000"}},
        {"no balance, thermal",
         false,
         false,
         true,
         {"Previous Balance: 0", "Grand Total: 0", "Received Amount: 0", "Net Balance: 0"}},
        {"balance only, thermal",
         true,
         false,
         true,
         {"Previous Balance: 1,000", "Grand Total: 6,000", "Received Amount: 2,000",
          "Net Balance: 4,000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counter pc(db());
        pc.values.PrintPreviousBalance = c.balance;
        pc.values.PrintEndNote = c.endNote;
        pc.values.ThermalInvoice = c.thermal;
        // The saved invoice 1 is loaded again, and print hands its DocumentPrint to the Counter's
        // print hook.
        pc.doc.editDocument(1);
        pc.doc.print();
        ASSERT_EQ(pc.printed.size(), 1u);
        const DocumentPrint& p = pc.printed[0];
        EXPECT_EQ(p.number, 1);
        EXPECT_EQ(p.customerName, "Bilal Ahmed");
        EXPECT_EQ(p.cnicContact, "35202-1 (0300-1)");
        EXPECT_EQ(p.date, "05-Mar-2021");
        // The time comes from the Counter's fixed clock, 16:40:05.
        EXPECT_EQ(p.time, "4:40:05 PM");
        const Report r = InvoiceReport(db(), p, pc.values);
        // The thermal option alone picks the layout: rptInvThermal1 or rptInvoice.
        EXPECT_EQ(r.layout.name, c.thermal ? "rptInvThermal1" : "rptInvoice");
        const auto* balance = r.layout.block("Balance");
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->visible, c.balance);
        EXPECT_EQ(blockLines(r, "Balance"), c.figures);
        const auto* note = r.layout.block("EndNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->visible, c.endNote);
        EXPECT_EQ(note->lines[0].value, c.endNote ? "No return after 7 days." : "");
    }
}

TEST_P(DocumentPrintTest, PrintWaitsForTheSaveAndACounterBlockBalancesToNothing) {
    Counter pc(db());
    pc.values.PrintPreviousBalance = true;
    // With no line on the screen, print does nothing and shows no message.
    pc.doc.print(); // no line: nothing
    EXPECT_TRUE(pc.printed.empty());
    pc.enter(B::CustomerCode, "9");
    pc.sell("Cover", 1200, 2);
    pc.doc.print();
    // Unsaved lines are not printed. A message is shown instead.
    EXPECT_EQ(pc.last().text, "Save the invoice and then try print.");
    EXPECT_EQ(pc.last().title, "Print");
    EXPECT_TRUE(pc.printed.empty());
    pc.save();
    pc.doc.print();
    ASSERT_EQ(pc.printed.size(), 1u);
    const Report r = InvoiceReport(db(), pc.printed[0], pc.values);
    // Walk-in customer 9 buys two Covers at 1200, a total of 2400. The balance block shows 2400
    // received, no previous balance and a net balance of 0.
    EXPECT_EQ(blockLines(r, "Balance"), (QStringList{"Previous Balance: 0", "Grand Total: 2,400",
                                                     "Received Amount: 2,400", "Net Balance: 0"}));
}

// A handset whose category gives a warranty carries its last day under its
// name, on both layouts; other lines stay as they are.
TEST_P(DocumentPrintTest, AHandsetLineShowsItsWarrantyUntil) {
    // Category 1 gets 12 months of warranty. H3 sold on 05-Mar-2021 therefore shows 05-Mar-2022,
    // while the Charger, in category 2, shows no date.
    db().run("UPDATE Category SET Warranty=12 WHERE CTID=1");
    Counter pc(db());
    pc.enter(B::CustomerCode, "9");
    pc.sell(invoiceImei(5), 5000);
    pc.sell("Charger", 150, 1);
    pc.save();
    pc.doc.print();
    ASSERT_EQ(pc.printed.size(), 1u);
    for (const bool thermal : {false, true}) {
        SCOPED_TRACE(thermal);
        DocumentPrint p = pc.printed[0];
        p.thermal = thermal;
        const Report r = InvoiceReport(db(), p, pc.values);
        // The item name sits in column 0 of a thermal row and in column 1 of a full-page row.
        const int name = thermal ? 0 : 1;
        QStringList names;
        for (const QVariantList& row : r.rows)
            names << row.value(name).toString();
        EXPECT_EQ(names, (QStringList{"Galaxy A10\nWarranty until 05-Mar-2022", "Charger"}));
    }
}

// "Report": the statement of the customer in the code box, only when he exists.
TEST_P(DocumentPrintTest, ReportShowsTheStatementOfAnExistingCustomer) {
    saveInvoiceOfH3();
    Counter pc(db());
    // An empty code, a non-numeric code and an unknown customer each call no statement hook.
    for (const char* code : {"", "abc", "77"}) {
        pc.doc.type(B::CustomerCode, QString::fromLatin1(code));
        pc.doc.follow(DocumentOutlet::Statement);
    }
    EXPECT_TRUE(pc.statements.empty());
    pc.enter(B::CustomerCode, "1");
    pc.doc.follow(DocumentOutlet::Statement);
    EXPECT_EQ(pc.statements, (std::vector<qint64>{1}));

    const Report r = AccountStatementReport(db(), Ledger::Customer, 1, false, pc.values);
    EXPECT_EQ(r.layout.name, "rptCustAcc");
    ASSERT_EQ(r.rows.size(), 2);
    // Column 6 is the running balance. The opening 1000, plus the 5000 sale, less the 2000
    // received, gives 4000.00, which matches the closing line.
    EXPECT_EQ(r.rows[0][2].toString(), "Old account"); // oldest first
    EXPECT_EQ(r.rows[1][2].toString(), "Sale Inv # :1");
    EXPECT_EQ(r.rows[1][6].toString(), "4000.00");
    EXPECT_EQ(blockLines(r, "Closing"), QStringList{"Closing Balance  4000.00"});
}

// The full page through the report command: its text, and its one bar code
// (the handset's IME1; the empty IME2 and the accessory print none) scanned
// back from the page printed at 300 dpi.
TEST_P(DocumentPrintTest, ThePrintedInvoiceReadsBackAndItsImeiScans) {
    saveInvoiceOfH3();
    {
        Counter pc(db());
        pc.doc.editDocument(1);
        // Two Chargers at 150 are added to invoice 1. The invoice total becomes 5000 + 300 = 5300,
        // the grand total 1000 + 5300 = 6300, and the net balance 6300 − 2000 = 4300.
        pc.sell("Charger", 150, 2);
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    db().run("UPDATE Info SET Vallu2='1' WHERE NBR IN (3, 11, 12)");
    db().run("UPDATE Info SET Vallu=? WHERE NBR=19", {QStringLiteral("No return after 7 days.")});
    // Info row 1's text is expected as the first line of the page, and row 20's text further down.
    db().run("UPDATE Info SET Vallu=? WHERE NBR=1", {QStringLiteral("Star Mobiles")});
    db().run("UPDATE Info SET Vallu=? WHERE NBR=20", {QStringLiteral("Easypaisa 0300-7654321")});
    // The directory and every file written in it are deleted when it goes out of scope.
    QTemporaryDir dir;
    for (const char* name : {"rptInvoice", "rptInvThermal1"}) {
        SCOPED_TRACE(name);
        const bool thermal = QLatin1String(name) == QLatin1String("rptInvThermal1");
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(name)));
        // Both layouts print invoice 1 to a PDF in the temporary directory. The thermal one is
        // also given the Thermal page.
        QStringList args{QString::fromLatin1(name), "--param", "InvNo=1", "--pdf", pdf};
        if (thermal)
            args << "--param"
                 << "page=Thermal";
        const CommandResult run = runReport(db(), args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString text = pdfText(pdf);
        // An empty text means pdftotext could not be run, so the test is skipped rather than
        // failed.
        if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
        QStringList expected{"Star Mobiles",
                             "SALE INVOICE",
                             "Customer Details:",
                             "Bilal Ahmed",
                             "Hall Road",
                             "35202-1 (0300-1)",
                             "Inv #",
                             "05-Mar-2021",
                             "4:40:05 PM",
                             "Easypaisa 0300-7654321",
                             "Galaxy A10",
                             "A10",
                             invoiceImei(5),
                             "Charger",
                             "No return after 7 days.",
                             "Previous Balance:",
                             "1,000",
                             "Grand Total:",
                             "6,300",
                             "Received Amount:",
                             "2,000",
                             "Net Balance:",
                             "4,300"};
        if (thermal)
            expected << "Name:"
                     << "Model:"
                     << "Rate:"
                     << "Total Qty:"
                     << "Total Amount:"
                     << "5,300";
        else
            expected << "S.No"
                     << "Device Name"
                     << "Item Net"
                     << "Invoice Total :"
                     << "5,300"
                     << "TOTAL:            Items:"
                     << "Signature"
                     << "IME1:";
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        // H3 has an empty second IMEI, so the page prints no IME2 label.
        EXPECT_FALSE(text.contains("IME2:")) << "no second bar code";

        const QString png = dir.filePath(QLatin1String(name));
        // Only page 1 is rendered at 300 dpi, to a single file named after the layout with ".png"
        // added. zbarimg with --raw then prints only the decoded data.
        test::toolOutput("pdftoppm",
                         {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        const QString scanned =
            test::toolOutput("zbarimg", {"--quiet", "--raw", png + ".png"}).trimmed();
        // The missing image is checked after the scan. Without it, the scan result would be empty
        // because pdftoppm did not run.
        if (!QFile::exists(png + ".png")) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(scanned, invoiceImei(5));
    }
}

TEST(InvoicePageFormat, FollowsThePrintersPaperAndTheThermalOption) {
    // The thermal option outranks the paper size. A default QPageSize falls back to A4.
    EXPECT_EQ(InvoicePageFormat(false, QPageSize(QPageSize::A4)), PageFormat::A4);
    EXPECT_EQ(InvoicePageFormat(false, QPageSize(QPageSize::Letter)), PageFormat::Letter);
    EXPECT_EQ(InvoicePageFormat(false, QPageSize(QPageSize::Legal)), PageFormat::Legal);
    EXPECT_EQ(InvoicePageFormat(false, QPageSize()), PageFormat::A4);
    EXPECT_EQ(InvoicePageFormat(true, QPageSize(QPageSize::A4)), PageFormat::Thermal80);
}

// Each test runs once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(DocumentPrintTest);

} // namespace
