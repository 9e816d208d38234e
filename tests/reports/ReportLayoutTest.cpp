// The report layer without a database: formats, groups and footers, blocks,
// lazy pagination and the thermal roll.
#include "reports/ReportBands.h"
#include "reports/ReportCsv.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

// Each row pairs an input value and format with the text expected on paper. Number rounds to a
// whole number with thousands separators, so "125000.5" shows as "125,001". Text holding a number
// or an ISO date is read as that type. A null variant and a null string both show as empty.
// Barcode drops the surrounding asterisks. Text keeps its spaces as typed.
TEST(ReportFormat, ShowsValuesAsTheirBoxesFormatThem) {
    const struct {
        QVariant value;
        FieldFormat format;
        const char* shown;
    } cases[] = {
        {1234567.25, FieldFormat::Number, "1,234,567"},
        {QStringLiteral("125000.5"), FieldFormat::Number, "125,001"},
        {-2500, FieldFormat::Number, "-2,500"},
        {0, FieldFormat::Number, "0"},
        {QVariant(), FieldFormat::Number, ""},
        {QString(), FieldFormat::Number, ""},
        {QDate(2021, 3, 5), FieldFormat::Date, "05-Mar-2021"},
        {QStringLiteral("2021-12-31"), FieldFormat::Date, "31-Dec-2021"},
        {QDateTime(QDate(2021, 3, 5), QTime(0, 0)), FieldFormat::Date, "05-Mar-2021"},
        {QStringLiteral("*356938035643809*"), FieldFormat::Barcode, "356938035643809"},
        {QString(), FieldFormat::Barcode, ""},
        {QStringLiteral(" as typed "), FieldFormat::Text, " as typed "},
    };
    // The value's own text is streamed with a failure, so the failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.shown))
            << c.value.toString().toStdString();
}

// Rows: company, model, item, qty, amount.
Report groupedReport() {
    Report r;
    r.layout.title = QStringLiteral("Stock");
    // The CSV expected below has only Item, Qty and Amount as columns, so the false flag keeps
    // Company and Model out of the columns; they appear only through their group headings.
    r.layout.fields = {{"Company", 1, Qt::AlignLeft, FieldFormat::Text, false, {}},
                       {"Model", 1, Qt::AlignLeft, FieldFormat::Text, false, {}},
                       {"Item", 2, Qt::AlignLeft, FieldFormat::Text, true, {}},
                       {"Qty", 1, Qt::AlignRight, FieldFormat::Text, true, {}},
                       {"Amount", 1, Qt::AlignRight, FieldFormat::Text, true, {}}};
    // Groups are keyed on column 0 (company) and then column 1 (model); each closes with its own
    // footer of aggregates.
    r.layout.groups = {{0, "Company: ", -1, {"Company total", {{Aggregate::Sum, 4, 4}}}},
                       {1, "Model: ", -1, {"Items:", {{Aggregate::Count, 3, 0}}}}};
    // Count counts rows, not quantities: the "Items:" line for model 105 shows 1 although that
    // row's Qty is 2.
    r.layout.footer = {"Total:", {{Aggregate::Count, 3, 0}, {Aggregate::Sum, 4, 4}}};
    // The expected CSV ends with the note and holds no "Net Balance:" line, so of these two blocks
    // only the first reaches the CSV.
    r.layout.blocks = {{"note", {{"Note:", "thank you"}}, true, false},
                       {"balance", {{"Net Balance:", "0"}}, false, true}};
    // Amounts are strings so the sums come out exact: 0.1 + 0.2 + 1000000.0001 gives 1000000.3001,
    // with no binary rounding tail.
    r.rows = {{"Nokia", "3310", "A", 1, "0.1"},
              {"Nokia", "3310", "B", 1, "0.2"},
              {"Nokia", "105", "C", 2, "1000000.0001"},
              {"Vivo", "Y20", "D", 1, "-0.3"}};
    return r;
}

TEST(ReportBands, GroupsCloseInsideOutWithExactSumsAndCounts) {
    // A footer's value lands under the column it aggregates. The company Sum over column 4
    // therefore fills the third CSV cell, and the count over column 3 fills the second. The grand
    // total is 1000000.3001 - 0.3 = 1000000.0001.
    EXPECT_EQ(reportCsv(groupedReport()), "Stock\r\n"
                                          "Item,Qty,Amount\r\n"
                                          "Company: Nokia\r\n"
                                          "Model: 3310\r\n"
                                          "A,1,0.1\r\n"
                                          "B,1,0.2\r\n"
                                          "Items:,2,\r\n"
                                          "Model: 105\r\n"
                                          "C,2,1000000.0001\r\n"
                                          "Items:,1,\r\n"
                                          "Company total,,1000000.3001\r\n"
                                          "Company: Vivo\r\n"
                                          "Model: Y20\r\n"
                                          "D,1,-0.3\r\n"
                                          "Items:,1,\r\n"
                                          "Company total,,-0.3\r\n"
                                          "Total:,4,1000000.0001\r\n"
                                          "Note:,thank you\r\n");
}

TEST(ReportBands, AnInnerGroupRestartsWhenAnOuterKeyChanges) {
    Report r = groupedReport();
    r.layout.blocks.clear();
    // Both rows share model "X". If only the model key were compared, the second row would stay in
    // the first model group instead of opening both groups again.
    r.rows = {{"Nokia", "X", "A", 1, 1}, {"Vivo", "X", "B", 1, 1}};
    // Blocks were cleared above, so the expected kinds end at the report footer.
    const QList<ReportBand> bands = buildBands(r);
    QList<ReportBand::Kind> kinds;
    for (const ReportBand& b : bands)
        kinds << b.kind;
    using K = ReportBand::Kind;
    EXPECT_EQ(kinds, (QList<K>{K::GroupHeading, K::GroupHeading, K::Detail, K::GroupFooter,
                               K::GroupFooter, K::GroupHeading, K::GroupHeading, K::Detail,
                               K::GroupFooter, K::GroupFooter, K::ReportFooter}));
}

Report longReport(int rows) {
    Report r;
    r.layout.title = QStringLiteral("Long");
    r.layout.fields = {{"No", 1, Qt::AlignLeft, FieldFormat::Text, true, {}},
                       {"Name", 4, Qt::AlignLeft, FieldFormat::Text, true, {}}};
    // Every row counts towards the footer, so the last page of an n-row report totals n.
    r.layout.footer = {"Total:", {{Aggregate::Count, 1, 0}}};
    for (int i = 1; i <= rows; ++i)
        r.rows.append({i, QStringLiteral("Name %1").arg(i)});
    return r;
}

// ensurePage(0) lays out just the first page and leaves the document incomplete. Asking for page 2
// extends the layout to three pages. pageCount() lays out the rest, which makes the document
// complete, and an index equal to the page count lies past the last page.
TEST(ReportDocument, LaysOutOnlyThePagesAskedFor) {
    test::ensureGuiApplication();
    ReportDocument doc(longReport(3000), PageFormat::A4);
    ASSERT_TRUE(doc.ensurePage(0));
    EXPECT_EQ(doc.knownPages(), 1);
    EXPECT_FALSE(doc.complete());
    EXPECT_TRUE(doc.ensurePage(2));
    EXPECT_EQ(doc.knownPages(), 3);
    const int pages = doc.pageCount();
    // 3000 rows on A4 cannot fit in 30 pages.
    EXPECT_GT(pages, 30);
    EXPECT_TRUE(doc.complete());
    EXPECT_FALSE(doc.ensurePage(pages));
}

TEST(ReportDocument, LongerPaperHoldsMoreRows) {
    test::ensureGuiApplication();
    const auto pagesOn = [](PageFormat f) {
        return ReportDocument(longReport(1000), f).pageCount();
    };
    // Legal (14 in) is longer than A4 (about 11.7 in), which is longer than Letter (11 in), so the
    // page counts run in the opposite order.
    EXPECT_LT(pagesOn(PageFormat::Legal), pagesOn(PageFormat::A4));
    EXPECT_LT(pagesOn(PageFormat::A4), pagesOn(PageFormat::Letter));
}

TEST(ReportDocument, ThermalRollIsOnePageAsLongAsItsContent) {
    test::ensureGuiApplication();
    ReportDocument small(longReport(3), PageFormat::Thermal80);
    ReportDocument big(longReport(60), PageFormat::Thermal80);
    ASSERT_EQ(small.pageCount(), 1);
    ASSERT_EQ(big.pageCount(), 1);
    // The width is 80 mm in points: 80 × 72 / 25.4 ≈ 226.77.
    EXPECT_NEAR(small.pageSize(0).width(), 80 * 72 / 25.4, 0.01);
    EXPECT_GT(small.pageSize(0).height(), small.pageSize(0).width());
    // Twenty times the rows share the same heading and footer, so only growth beyond five times
    // the short roll's height is asked for.
    EXPECT_GT(big.pageSize(0).height(), small.pageSize(0).height() * 5);
}

TEST(ReportDocument, EmptyReportHasOnePage) {
    test::ensureGuiApplication();
    ReportDocument doc(longReport(0), PageFormat::A4);
    // Zero rows still give one page, not zero.
    EXPECT_EQ(doc.pageCount(), 1);
}

} // namespace
