// The device cards and the handset history through the report command, read
// back from the PDF.
#include "reports/ReportTestSupport.h"
#include "reports/TraceShop.h"
#include "support/DataHome.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// H1 is a Xiaomi Redmi 9 of category 1, Phones, which carries a 12-month warranty. It is bought
// from Ali Traders on purchase 3 and sold to Bilal Ahmed on invoice 14 at 16:40:05 on 20 February
// 2021.
class SearchReportPdfTest : public EngineTest {
protected:
    void SetUp() override {
        ensureGuiApplication();
        EngineTest::SetUp();
        addTraceMasters(db());
        addTraceItem(db(), "H1", 0, 10012, 2, 1, {traceImei(1), traceImei(2)});
        addTraceDocument(db(), SearchTab::Purchase, 3, QDate(2021, 2, 1), QTime(9, 0), 1,
                         {{"H1", 1, traceImei(1), traceImei(2)}});
        addTraceDocument(db(), SearchTab::Sale, 14, QDate(2021, 2, 20), QTime(16, 40, 5), 1,
                         {{"H1", 1, traceImei(1), traceImei(2)}});
    }
    // The first entry names the report, and each later one is passed after its own --param. A
    // nonzero exit is recorded together with the error output, but the PDF's text is still read
    // and returned.
    QString render(const QStringList& params) {
        const QString file = dir_.filePath(QStringLiteral("search.pdf"));
        QStringList args{params.first()};
        for (qsizetype i = 1; i < params.size(); ++i)
            args << QStringLiteral("--param") << params[i];
        args << QStringLiteral("--pdf") << file;
        const auto r = runReport(db(), args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return pdfText(file);
    }
    DataHome dataHome_;
    QTemporaryDir dir_;
};

TEST_P(SearchReportPdfTest, TheSaleCardShowsTheDeviceTheCustomerAndTheInvoice) {
    // IMEI 2 is the line's second IMEI, yet the card lists both of them. Tab=Sale selects the sale
    // side, so the customer's details are shown.
    const QString text =
        render({"rptSearchDev", "Imei=" + traceImei(2), "Tab=Sale", "From=2021-01-01"});
    for (const QString& expected :
         {QStringLiteral("Device Search"), QStringLiteral("Reporting Date :"),
          QStringLiteral("Device Details:"), QStringLiteral("Item H1"), QStringLiteral("Xiaomi"),
          QStringLiteral("Redmi 9"), traceImei(1), traceImei(2), QStringLiteral("Customet Details"),
          QStringLiteral("Bilal Ahmed"), QStringLiteral("Mall Road"), QStringLiteral("35202-2"),
          QStringLiteral("0311-2"), QStringLiteral("Other Details:"),
          QStringLiteral("Mobile Sold to Customer"), QStringLiteral("20-Feb-2021"),
          QStringLiteral("16:40:05"), QStringLiteral("Tr. #"), QStringLiteral("14")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    // A sale card carries no supplier section.
    EXPECT_FALSE(text.contains("Supplier Details"));
}

TEST_P(SearchReportPdfTest, TheHistoryCardRunsTheQuantityAndTellsTheWarranty) {
    // The warranty end is the sale day plus the 12 months of Phones, so 20 February 2021 becomes
    // 20 February 2022.
    const QString text = render({"rptDeviceHistory", "Imei=" + traceImei(1)});
    for (const char* expected : {"Handset History", "Purchase", "Ali Traders", "Sale",
                                 "Bilal Ahmed", "In warranty until 20-Feb-2022"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
}

TEST_P(SearchReportPdfTest, ParametersThatCannotBeReadAreRefused) {
    // Three inputs must each end with a nonzero code and a message on the error output: an IMEI of
    // two digits, Tab=Stock (which is not one of the four document kinds), and a history with no
    // IMEI. These arguments already carry their --param flags because render is not used here.
    for (const QStringList& args :
         {QStringList{"rptSearchDev", "--param", "Imei=12"},
          QStringList{"rptSearchDev", "--param", "Imei=" + traceImei(1), "--param", "Tab=Stock"},
          QStringList{"rptDeviceHistory"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = runReport(db(), args + QStringList{"--pdf", dir_.filePath("x.pdf")});
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(r.err.isEmpty());
    }
}

CELLSTORE_INSTANTIATE_ENGINES(SearchReportPdfTest);

} // namespace
