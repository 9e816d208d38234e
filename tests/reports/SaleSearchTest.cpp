// "Search by Name": sold lines by the customer's name, contact number or IMEI.
#include "reports/SaleSearch.h"
#include "reports/TraceShop.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

// The fixture sells IMEI 3 (H2) on invoice 2, dated 9 June, to customer 2, and IMEIs 1 and 2 (H1)
// on invoice 1, dated 8 June, to customer 1. Invoice 2 is saved first, so the expected order {1,
// 2} shows that rows are ordered by date, not by save order.
class SaleSearchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addTraceMasters(db());
        addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1), traceImei(2)});
        addTraceItem(db(), "H2", 0, 1, 1, 1, {traceImei(3)});
        addTraceDocument(db(), SearchTab::Sale, 2, QDate(2021, 6, 9), QTime(9, 0), 2,
                         {{"H2", 1, traceImei(3), {}}});
        addTraceDocument(db(), SearchTab::Sale, 1, QDate(2021, 6, 8), QTime(9, 0), 1,
                         {{"H1", 1, traceImei(1), traceImei(2)}});
    }
    // Column 1 of each grid row, read as a number, is the invoice. Only the rows counted by
    // rowCount are read, which is why the limit test calls fetchAll first.
    static QList<qint64> invoices(SaleSearch& s) {
        QList<qint64> out;
        GridQueryModel& g = s.grid();
        for (int r = 0; r < g.rowCount(); ++r)
            out << g.data(g.index(r, 1), Qt::EditRole).toLongLong();
        return out;
    }
};

// "bil" matches the start of Bilal Ahmed, but "ahmed" lies inside that name. "0322" and "22-3"
// both lie in Kamran's contact 0322-3. Ten digits of an IMEI find nothing. "Kam" with IMEI 1 finds
// nothing because that IMEI went to Bilal, so both filters must hold at once.
TEST_P(SaleSearchTest, NameStartsContactContainsImeiIsExact) {
    const struct {
        const char* name;
        QString imei;
        QList<qint64> invoices;
    } cases[] = {
        {"", {}, {1, 2}}, // both empty: every sold line, oldest first
        {"bil", {}, {1}}, // the name starts with it, in any letter case
        {"ahmed", {}, {}},
        {"0322", {}, {2}}, // the contact contains it
        {"22-3", {}, {2}},
        {"%", {}, {}}, // typed pattern characters are matched as themselves
        {"", traceImei(2), {1}},
        {"", traceImei(2).left(10), {}},
        {"Kam", traceImei(1), {}},
        {"O'Brien", {}, {}},
    };
    // The second argument is the rights flag; with false nothing is listed, as the last test
    // shows.
    SaleSearch s(db(), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.imei.toStdString());
        s.setName(QString::fromLatin1(c.name));
        s.setImei(c.imei);
        EXPECT_EQ(invoices(s), c.invoices);
        EXPECT_TRUE(s.grid().lastError().isEmpty()) << s.grid().lastError().toStdString();
    }
}

// The 120 new invoices, numbered 100 to 219, are all dated after June. Under the cap of 100, the
// two fixture invoices come first and the list stops at 100 + 97 = 197.
TEST_P(SaleSearchTest, ListsAtMostAHundredLinesTheOldest) {
    addTraceItem(db(), "A1", 1, 1, 3, 2);
    Transaction tx(db());
    for (int i = 0; i < 120; ++i)
        addTraceDocument(db(), SearchTab::Sale, 100 + i, QDate(2021, 7, 1).addDays(i), QTime(9, 0),
                         1, {{"A1", 1, {}, {}}});
    tx.commit();
    SaleSearch s(db(), true);
    ASSERT_TRUE(s.refresh());
    s.grid().fetchAll();
    EXPECT_EQ(s.grid().rowCount(), SaleSearch::kMaxLines);
    const QList<qint64> shown = invoices(s);
    EXPECT_EQ(shown.first(), 1);
    EXPECT_EQ(shown.last(), 197); // 2 older invoices, then 98 of the new ones
}

TEST_P(SaleSearchTest, WithoutTheRightsNothingIsListed) {
    SaleSearch s(db(), false);
    EXPECT_FALSE(s.refresh());
    EXPECT_EQ(s.grid().rowCount(), 0);
}

CELLSTORE_INSTANTIATE_ENGINES(SaleSearchTest);

} // namespace
