// Reports rendered to PDF, read back with pdftotext.
#include "reports/ListReports.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"
#include "support/DataHome.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace cellstore;

namespace {

// Every test here runs once per engine. Each test gets its own data home, so the report logo it
// writes is its own, and a temporary directory for its PDFs. file_ holds the last rendered PDF,
// which the page-counting helpers then read.
class ReportPdfTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The GUI application is made before the engine fixture sets up.
        test::ensureGuiApplication();
        EngineTest::SetUp();
    }
    // The report rendered through the command; its text.
    QString render(const QString& name, const QString& page = QStringLiteral("A4")) {
        // The PDF is named after the report, so rendering the same report again overwrites it.
        file_ = dir_.filePath(name + QStringLiteral(".pdf"));
        // The page format goes in as a report parameter, and the PDF is written to file_.
        const auto r = test::runReport(db(), {name, "--param", "page=" + page, "--pdf", file_});
        // On failure the command's error output is printed.
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // pdfText gives empty text when pdftotext cannot run, so every contains check below would
        // then fail.
        return test::pdfText(file_);
    }
    test::DataHome dataHome_; // the report logo of this test alone
    QTemporaryDir dir_;
    QString file_;
};

// Balances are "125000.5", -2500, 0, null and "1234567.25". Their sum, 1357067.75, rounds to
// "1,357,068". All five parties are counted, the one with a null balance included.
TEST_P(ReportPdfTest, ListReportShowsCaptionsValuesCountAndSum) {
    test::setBusiness(db(), true);
    test::addListData(db());
    const QString text = render(QStringLiteral("rptCustomer"));
    for (const char* expected :
         {"Customers Report", "Reporting Date :", "CID", "Customer Name", "Address", "Contact #",
          "CNIC #", "Balance", "Ali Traders", "Hall Road, Lahore", "0300-0000001",
          "35202-0000005-1", "125,001", "-2,500", "1,234,567", "O'Brien Mobiles",
          "Total:", "1,357,068", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The count of rows follows "Total:".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total:\\s+5\\s"))))
        << text.toStdString();
}

TEST_P(ReportPdfTest, HeadingFollowsTheMasterReportsSwitch) {
    // The report title shows either way; only the business name, address and phone follow the
    // switch.
    for (const bool heading : {true, false}) {
        SCOPED_TRACE(heading);
        test::setBusiness(db(), heading);
        const QString text = render(QStringLiteral("rptCompany"));
        EXPECT_EQ(text.contains("Star Mobiles"), heading);
        EXPECT_EQ(text.contains("12 Mall Road, Lahore"), heading);
        EXPECT_EQ(text.contains("0300-1234567"), heading);
        EXPECT_TRUE(text.contains("Company Report"));
    }
}

// A shown heading carries the logo path only once a file exists at reportLogoPath(). A hidden
// heading carries neither the logo nor the business name.
TEST_P(ReportPdfTest, HeadingTakesTheLogoOnlyWhenShownAndPresent) {
    test::setBusiness(db(), true);
    ProgramValues values;
    values.BusinessName = QStringLiteral("Star Mobiles");
    const QString sql = QStringLiteral("SELECT CMP, CName FROM Company");
    Report without = ShowReport(db(), companyReportLayout(), sql, {}, true, values);
    EXPECT_TRUE(without.heading.shown);
    EXPECT_TRUE(without.heading.logoPath.isEmpty());

    // The logo's folder under this test's data home is created first, or the save could fail.
    QDir().mkpath(QFileInfo(reportLogoPath()).path());
    // Any small image will do; only its presence is checked.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(reportLogoPath(), "JPG"));
    Report with = ShowReport(db(), companyReportLayout(), sql, {}, true, values);
    EXPECT_EQ(with.heading.logoPath, reportLogoPath());
    EXPECT_EQ(with.heading.name, "Star Mobiles");
    Report off = ShowReport(db(), companyReportLayout(), sql, {}, false, values);
    EXPECT_FALSE(off.heading.shown);
    EXPECT_TRUE(off.heading.logoPath.isEmpty());
    EXPECT_TRUE(off.heading.name.isEmpty());
    // The logo is drawn: the PDF holds an image.
    ReportDocument doc(with, PageFormat::A4);
    const QString file = dir_.filePath("logo.pdf");
    ASSERT_TRUE(writeReportPdf(doc, file));
    // Each non-empty line of "pdfimages -list" output is counted.
    const QStringList images =
        test::toolOutput("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3); // two heading lines and the logo
}

TEST_P(ReportPdfTest, PageHeadingRepeatsOnEveryPageOfALongReport) {
    test::setBusiness(db(), true);
    // 150 companies are enough to spread the company list over at least three A4 pages.
    for (int i = 1; i <= 150; ++i)
        db().run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (?, ?)"),
                 {i, QStringLiteral("Maker %1").arg(i)});
    render(QStringLiteral("rptCompany"));
    const int pages = test::pdfPages(file_);
    ASSERT_GE(pages, 3);
    // pdftotext numbers pages from 1, as does the "Page n" footer.
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = test::pdfText(file_, p);
        for (const char* expected :
             {"Star Mobiles", "Company Report", "Reporting Date :", "SNO", "Company Name"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(p)));
    }
    const QString last = test::pdfText(file_, pages);
    // The total row, with its count of 150, appears on the last page after the last maker.
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("Total:\\s+150\\s"))));
    EXPECT_TRUE(last.contains("Maker 150"));
    // The total does not show on the first page.
    EXPECT_FALSE(test::pdfText(file_, 1).contains("Total:"));
}

TEST_P(ReportPdfTest, ThermalRollIsOneNarrowPageWithEveryRow) {
    test::addListData(db());
    const QString text = render(QStringLiteral("rptSupplier"), QStringLiteral("Thermal"));
    EXPECT_EQ(test::pdfPages(file_), 1);
    // The tolerance allows for pdfinfo reporting the width as 227.
    EXPECT_NEAR(test::pdfPageSize(file_).width(), 226.77, 0.5); // 80 mm
    for (const char* expected :
         {"Suppliers Report", "Ali Traders", "Zain Telecom", "Balance", "1,234,567", "Total:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// A document's own heading (its party and number) comes before the column
// captions, and text too long for its column wraps instead of being cut.
TEST(ReportPdf, DocumentHeadingComesFirstAndLongTextWraps) {
    // This test builds its report by hand, so it needs no database.
    test::ensureGuiApplication();
    Report report;
    report.layout.title = QStringLiteral("SALE INVOICE");
    // Net is given by far the largest share of the width, which leaves Device Name too narrow for
    // "Sony Xperia 10 IV 128GB Purple" on one line.
    report.layout.fields = {{"S.No", 0.5, Qt::AlignCenter, FieldFormat::Text, true, {}},
                            {"Device Name", 1.2, Qt::AlignLeft, FieldFormat::Text, true, {}},
                            {"Net", 6, Qt::AlignRight, FieldFormat::Number, true, {}}};
    // These label-value pairs form the document's own heading.
    report.layout.headingValues = {{"Customer Details:", "Counter Sale"}, {"Inv #", "68"}};
    report.rows = {{1, "Sony Xperia 10 IV 128GB Purple", 202200}, {2, "Nokia 105", 4500}};
    QTemporaryDir dir;
    const QString file = dir.filePath("wrap.pdf");
    ReportDocument doc(report, PageFormat::A4);
    ASSERT_TRUE(writeReportPdf(doc, file));
    const QString text = test::pdfText(file);
    // In the extracted text, the party line comes before the column caption.
    EXPECT_LT(text.indexOf("Customer Details:"), text.indexOf("Device Name")) << text.toStdString();
    for (const char* word : {"Sony", "Xperia", "128GB", "Purple", "202,200", "Nokia 105"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    // U+2026 is the horizontal ellipsis, which would mark text elided to fit its column.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "text cut short";
}

// This registers ReportPdfTest once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(ReportPdfTest);

} // namespace
