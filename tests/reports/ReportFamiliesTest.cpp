// The sale, purchase and stock report families through the report command:
// their CSV against stored references, every report as a spreadsheet, and
// the list of reports.
#include "reports/Golden.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportShop.h"
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

using namespace cellstore;

namespace {

// The business details and the report-shop data are added to each engine's database before every
// test.
class ReportFamiliesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::setBusiness(db(), true);
        test::addReportShop(db());
    }
    // Builds the report name followed by one "--param" pair for each parameter. The caller then
    // appends the output option.
    QStringList withParams(const char* name, const QStringList& params) {
        QStringList args{QString::fromLatin1(name)};
        for (const QString& p : params)
            args << QStringLiteral("--param") << p;
        return args;
    }
    // One temporary directory per test holds every file that test writes, and it is removed with
    // the fixture.
    QTemporaryDir dir;
};

// The reference name is separate from the report name, so one report can be checked against
// several references, one for each set of parameters.
TEST_P(ReportFamiliesTest, CsvMatchesTheStoredReference) {
    const struct {
        const char* golden;
        const char* report;
        QStringList params;
    } cases[] = {
        {"rptSaleRep", "rptSaleRep", {}},
        {"rptSaleRep-sale-march",
         "rptSaleRep",
         {"Kind=Sale", "From=2021-03-01", "To=31-Mar-2021", "Company=2"}},
        {"rptSaleRepTh", "rptSaleRepTh", {"InvFrom=1", "InvTo=1"}},
        {"rptPurchRep", "rptPurchRep", {}},
        {"rptPurchRep-return", "rptPurchRep", {"Kind=Return", "Supplier=1"}},
        {"rptPresentStock", "rptPresentStock", {}},
        {"rptPresentStockTh", "rptPresentStockTh", {}},
        {"rptPresentStock-itemwise", "rptPresentStock", {"ItemType=0", "Categories=1,3"}},
        {"rptPStockCatComp", "rptPStockCatComp", {}},
        {"rptPStockCatTh", "rptPStockCatTh", {}},
        {"rptSearchRep-sale-samsung",
         "rptSearchRep",
         {"Tab=Sale", "Company=2", "From=2021-01-01", "To=2021-03-31"}},
        {"rptSearchDev-purchase-ime3",
         "rptSearchDev",
         {"Imei=333333333333333", "From=2021-01-01", "To=2021-03-31"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString file = dir.filePath(QString::fromLatin1(c.golden) + QStringLiteral(".csv"));
        const auto r = test::runReport(db(), withParams(c.report, c.params) << "--csv" << file);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        test::expectGolden(QString::fromLatin1(c.golden), test::readAll(file));
    }
}

// Each parameter that cannot be read ends the run with code 2 and a message naming the parameter.
TEST_P(ReportFamiliesTest, ParametersThatCannotBeReadAreRefused) {
    const struct {
        const char* report;
        QStringList params;
        const char* says;
    } cases[] = {{"rptSaleRep", {"Kind=Weekly"}, "Kind is Sale, Return or SaleReturn."},
                 {"rptSaleRep", {"From=2021-03-01"}, "Give both From and To."},
                 {"rptSaleRep", {"From=yesterday", "To=2021-03-01"}, "From (a day"},
                 {"rptPurchRep", {"Kind=Sale"}, "Kind is Purchase or Return."},
                 {"rptPresentStock", {"Categories=1,x"}, "Categories is a list"}};
    for (const auto& c : cases) {
        const auto r =
            test::runReport(db(), withParams(c.report, c.params) << "--csv" << dir.filePath("x"));
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
}

TEST_P(ReportFamiliesTest, EveryReportIsWrittenAsASpreadsheet) {
    // Only these reports need parameters. Every other name gets none, since QMap::value returns an
    // empty list for a missing key.
    const QMap<QString, QStringList> needs{
        {"rptInvoice", {"InvNo=1"}},
        {"rptInvThermal1", {"InvNo=1"}},
        {"rptStockIn", {"CRD=1"}},
        {"rptSaleRet", {"InvNo=1"}},
        {"rptPReturn", {"Crd=1"}},
        {"rptCustAcc", {"CID=1"}},
        {"rptSuppAcc", {"SID=1"}},
        {"rptSearchDev", {"Imei=111111111111111", "From=2021-01-01"}},
        {"rptDeviceHistory", {"Imei=111111111111111"}}};
    // Walks every name the registry holds, so a newly registered report is covered without
    // changing this test.
    for (const QString& name : ReportRegistry::shop().names()) {
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name + QStringLiteral(".xlsx"));
        QStringList args{name};
        for (const QString& p : needs.value(name))
            args << QStringLiteral("--param") << p;
        const auto r = test::runReport(db(), args << "--xlsx" << file);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // An xlsx file is a zip archive, and every zip archive begins with "PK".
        EXPECT_EQ(f.read(2), "PK");
    }
    // Dates are dates (3 March 2021 is day 44258), amounts numbers, texts shared strings.
    const QString sheet = test::toolOutput(
        "unzip", {"-p", dir.filePath("rptSaleRep.xlsx"), "xl/worksheets/sheet1.xml"});
    // toolOutput gives an empty text when unzip cannot be run, so the sheet checks are skipped
    // rather than failed.
    if (sheet.isEmpty()) GTEST_SKIP() << "unzip is not available";
    EXPECT_TRUE(sheet.contains("<v>44258</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>56000</v>"));
    EXPECT_TRUE(sheet.contains("<v>-56000</v>"));
    const QString strings =
        test::toolOutput("unzip", {"-p", dir.filePath("rptSaleRep.xlsx"), "xl/sharedStrings.xml"});
    EXPECT_TRUE(strings.contains("Sale Return Report"));
    EXPECT_TRUE(strings.contains("TOTALS:"));
}

TEST_P(ReportFamiliesTest, ListNamesEveryReportWithItsParameters) {
    const auto r = test::runReport(db(), {"--list"});
    ASSERT_EQ(r.code, 0);
    // Each report name must appear as a whole line by itself. Its parameters follow below it,
    // indented by four spaces, each with a short description.
    const QStringList lines = r.out.split('\n');
    for (const QString& name : ReportRegistry::shop().names())
        EXPECT_TRUE(lines.contains(name)) << name.toStdString();
    EXPECT_TRUE(r.out.contains("    --param CRD=...  purchase card number"));
    EXPECT_TRUE(r.out.contains("    --param InvFrom=...  first invoice number"));
}

CELLSTORE_INSTANTIATE_ENGINES(ReportFamiliesTest);

} // namespace
