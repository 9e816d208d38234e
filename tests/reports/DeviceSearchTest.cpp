// The device search: the IMEI and "Other" filters over the four documents,
// the quantity status, the exchange trace, the handset's history and warranty.
#include "reports/DeviceSearch.h"
#include "reports/ReportBands.h"
#include "reports/TraceShop.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// The fixed clock sets today to this date, so the screen opens on the 90 days up to it, which is 1
// Apr 2021 to 30 Jun 2021.
const QDate kToday(2021, 6, 30);

class DeviceSearchTest : public EngineTest {
protected:
    // The trace masters are added after the engine's own set-up, before any test adds items or
    // documents.
    void SetUp() override {
        EngineTest::SetUp();
        addTraceMasters(db());
    }
    // Each call builds a new DeviceSearch, destroying the previous one, so a loop gets a freshly
    // opened screen for every case. mayReport is passed straight to the constructor, and the
    // refusal test shows that false stops both the search and the reports.
    DeviceSearch& opened(bool mayReport = true) {
        search_ = std::make_unique<DeviceSearch>(db(), dialogs_, clock_, mayReport);
        search_->open();
        return *search_;
    }
    // Ticks the IMEI filter, sets its text and runs the search. It returns false when the search
    // is refused.
    bool searchImei(DeviceSearch& s, const QString& imei) {
        s.criteria().byImei = true;
        s.criteria().imei = imei;
        return s.search();
    }
    // The document numbers a tab lists, in its order.
    static QList<qint64> numbers(DeviceSearch& s, SearchTab tab) {
        QList<qint64> out;
        GridQueryModel& g = s.grid(tab);
        for (int r = 0; r < g.rowCount(); ++r)
            out << g.data(g.index(r, 2), Qt::EditRole).toLongLong();
        return out;
    }

    // Records every message the screen shows, so tests can check both that none appeared and the
    // exact text, title and icon.
    ScriptedDialogs dialogs_;
    // Fixes the current time at 09:00 on kToday, so the date range the screen opens with does not
    // depend on when the test runs.
    FixedClock clock_{QDateTime(kToday, QTime(9, 0))};
    std::unique_ptr<DeviceSearch> search_;
};

// Purchase 7 names only the first two IMEIs, yet the third and fourth are also found through the
// item. The 14-digit prefix finds nothing, and the spaces around the third IMEI are ignored.
TEST_P(DeviceSearchTest, AnImeiIsFoundOnAnyOfItsFourNumbersAndOnlyWhole) {
    addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1), traceImei(2), traceImei(3), traceImei(4)});
    addTraceDocument(db(), SearchTab::Purchase, 7, kToday.addDays(-5), QTime(10, 0), 1,
                     {{"H1", 1, traceImei(1), traceImei(2)}});
    const struct {
        QString imei;
        int rows;
    } cases[] = {{traceImei(1), 1},
                 {traceImei(2), 1},
                 {traceImei(3), 1}, // kept with the item only
                 {traceImei(4), 1},
                 {traceImei(1).left(14), 0},
                 {QStringLiteral(" ") + traceImei(3) + QStringLiteral(" "), 1}};
    DeviceSearch& s = opened();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imei.toStdString());
        ASSERT_TRUE(searchImei(s, c.imei));
        EXPECT_EQ(s.grid(SearchTab::Purchase).rowCount(), c.rows);
        // Each line carries a quantity of one, so the purchased total equals the row count.
        EXPECT_EQ(s.status().purchased, Money::whole(c.rows));
    }
    EXPECT_EQ(numbers(s, SearchTab::Purchase), QList<qint64>{7});
    EXPECT_TRUE(dialogs_.shown.isEmpty());
}

// The purchase is 100 days old and the sale 10, so only the sale falls inside the opening range.
TEST_P(DeviceSearchTest, BoughtAndSoldInTheRangeBalancesToNothing) {
    addTraceItem(db(), "H2", 0, 1, 1, 1, {traceImei(5)});
    addTraceDocument(db(), SearchTab::Purchase, 1, kToday.addDays(-100), QTime(10, 0), 1,
                     {{"H2", 1, traceImei(5), {}}});
    addTraceDocument(db(), SearchTab::Sale, 1, kToday.addDays(-10), QTime(11, 0), 1,
                     {{"H2", 1, traceImei(5), {}}});
    DeviceSearch& s = opened();
    EXPECT_EQ(s.criteria().from, kToday.addDays(-90));
    EXPECT_EQ(s.criteria().to, kToday);

    // The purchase is older than the 90 days the screen opens with.
    ASSERT_TRUE(searchImei(s, traceImei(5)));
    EXPECT_EQ(s.grid(SearchTab::Purchase).rowCount(), 0);
    EXPECT_EQ(s.grid(SearchTab::Sale).rowCount(), 1);
    // With no purchase in range, the balance is purchased 0 minus sold 1, which is -1.
    EXPECT_EQ(s.status().balance(), Money::whole(-1));

    // The purchase's date is exactly the new start of the range, which shows the start day is
    // included.
    s.criteria().from = kToday.addDays(-100); // both ends count
    ASSERT_TRUE(s.search());
    EXPECT_EQ(s.grid(SearchTab::Purchase).rowCount(), 1);
    EXPECT_EQ(s.status().purchased, Money::whole(1));
    EXPECT_EQ(s.status().sold, Money::whole(1));
    EXPECT_EQ(s.status().balance(), Money());
}

// Sale 12 and return 4 share a date, so their order in the history comes from the times: the
// return at 10:00 comes before the sale at 15:30.
TEST_P(DeviceSearchTest, SoldReturnedAndSoldAgainShowsBothInvoicesNewestFirstAndTheHistory) {
    addTraceItem(db(), "H3", 0, 1, 1, 1, {traceImei(6)});
    const QDate bought(2021, 6, 1), returned(2021, 6, 20);
    addTraceDocument(db(), SearchTab::Purchase, 3, bought, QTime(9, 0), 1,
                     {{"H3", 1, traceImei(6), {}}});
    addTraceDocument(db(), SearchTab::Sale, 11, QDate(2021, 6, 5), QTime(12, 0), 1,
                     {{"H3", 1, traceImei(6), {}}});
    addTraceDocument(db(), SearchTab::SaleReturn, 4, returned, QTime(10, 0), 1,
                     {{"H3", 1, traceImei(6), {}}});
    // Sold again the same day, after the return.
    addTraceDocument(db(), SearchTab::Sale, 12, returned, QTime(15, 30), 2,
                     {{"H3", 1, traceImei(6), {}}});
    DeviceSearch& s = opened();
    ASSERT_TRUE(searchImei(s, traceImei(6)));
    // The sale tab lists invoice 12 (20 Jun) ahead of invoice 11 (5 Jun), newest first.
    EXPECT_EQ(numbers(s, SearchTab::Sale), (QList<qint64>{12, 11}));
    EXPECT_EQ(numbers(s, SearchTab::SaleReturn), QList<qint64>{4});
    EXPECT_EQ(s.status().balance(), Money());

    const struct {
        const char* document;
        qint64 number, qty, balance;
    } expected[] = {
        {"Purchase", 3, 1, 1}, {"Sale", 11, -1, 0}, {"Sale Return", 4, 1, 1}, {"Sale", 12, -1, 0}};
    const QList<HistoryLine>& h = s.history();
    ASSERT_EQ(h.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h[i].document, expected[i].document);
        EXPECT_EQ(h[i].number, expected[i].number);
        EXPECT_EQ(h[i].qty, expected[i].qty);
        EXPECT_EQ(h[i].balance, expected[i].balance);
    }
    EXPECT_EQ(h[3].party, "Kamran");
    EXPECT_EQ(h[3].time, "15:30:00");
    // The warranty runs from the last sale.
    EXPECT_EQ(s.traceLines(), QStringList{"In warranty until 20-Jun-2022"});

    // A refused search leaves nothing of this one on show.
    EXPECT_FALSE(searchImei(s, "123"));
    EXPECT_EQ(s.grid(SearchTab::Sale).rowCount(), 0);
    EXPECT_EQ(s.status().sold, Money());
    EXPECT_TRUE(s.traceLines().isEmpty());
    EXPECT_TRUE(s.history().isEmpty());
}

// The handset is bought as `before`, exchanged on 12 Jun, then sold as `after`.
TEST_P(DeviceSearchTest, AnExchangedImeiTracesTheExchangeAndTheItemsDocuments) {
    const QString before = traceImei(7), after = traceImei(8);
    addTraceItem(db(), "H4", 0, 1, 1, 1, {before});
    addTraceDocument(db(), SearchTab::Purchase, 5, QDate(2021, 6, 2), QTime(9, 0), 1,
                     {{"H4", 1, before, {}}});
    addTraceExchange(db(), "H4", QDate(2021, 6, 12), before, after);
    addTraceDocument(db(), SearchTab::Sale, 21, QDate(2021, 6, 15), QTime(9, 0), 1,
                     {{"H4", 1, after, {}}});
    // Another handset's documents stay out of the trace.
    addTraceItem(db(), "H5", 0, 1, 1, 1, {traceImei(9)});
    addTraceDocument(db(), SearchTab::Purchase, 6, QDate(2021, 6, 2), QTime(9, 0), 1,
                     {{"H5", 1, traceImei(9), {}}});

    DeviceSearch& s = opened();
    for (const QString& imei : {before, after}) {
        SCOPED_TRACE(imei.toStdString());
        ASSERT_TRUE(searchImei(s, imei));
        // Searching by either IMEI finds both the purchase made under the old number and the sale
        // made under the new one.
        EXPECT_EQ(numbers(s, SearchTab::Purchase), QList<qint64>{5});
        EXPECT_EQ(numbers(s, SearchTab::Sale), QList<qint64>{21});
        EXPECT_EQ(s.status().balance(), Money());
        ASSERT_FALSE(s.traceLines().isEmpty());
        EXPECT_EQ(s.traceLines().first(),
                  QStringLiteral("Exchanged 12-Jun-2021: %1 for %2").arg(before, after));
        QStringList documents;
        for (const HistoryLine& l : s.history())
            documents << l.document;
        // The exchange appears in the history between the purchase (2 Jun) and the sale (15 Jun),
        // in date order.
        EXPECT_EQ(documents, (QStringList{"Purchase", "IMEI Exchange", "Sale"}));
    }
}

// Each case opens a new screen with its own mayReport and clears the dialog log first, so only
// that case's messages are counted.
TEST_P(DeviceSearchTest, ATooShortImeiOrAMissingRightSearchesNothing) {
    addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1)});
    addTraceDocument(db(), SearchTab::Purchase, 1, kToday, QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}});
    const struct {
        QString imei;
        bool mayReport;
        bool refused;
    } cases[] = {{QStringLiteral(" 12 "), true, true},
                 {QStringLiteral("123"), true, true},
                 {traceImei(1), false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imei.toStdString());
        dialogs_.shown.clear();
        // " 12 " is two characters once trimmed and "123" is three, and both are refused. A valid
        // IMEI without the right is not refused; it simply returns false without a message.
        DeviceSearch& s = opened(c.mayReport);
        EXPECT_FALSE(searchImei(s, c.imei));
        EXPECT_EQ(s.imeiRefused(), c.refused);
        EXPECT_EQ(s.grid(SearchTab::Purchase).rowCount(), 0);
        EXPECT_EQ(s.status().purchased, Money());
        if (!c.refused) {
            EXPECT_TRUE(dialogs_.shown.isEmpty());
            // Without the right, asking for a report also gives nothing.
            EXPECT_FALSE(s.report(SearchTab::Purchase, {}).has_value());
            continue;
        }
        ASSERT_EQ(dialogs_.shown.size(), 1);
        EXPECT_EQ(dialogs_.shown[0].text, "Enter a valid IME code please.");
        EXPECT_EQ(dialogs_.shown[0].title, "IME");
        EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    }
}

TEST_P(DeviceSearchTest, OtherListsTheLinesOfTheTickedBoxes) {
    addTraceItem(db(), "N1", 0, 1, 1, 1, {traceImei(1)});
    addTraceItem(db(), "X1", 0, 10012, 2, 1, {traceImei(2)});
    addTraceItem(db(), "A1", 1, 1, 3, 2);
    addTraceDocument(db(), SearchTab::Purchase, 1, kToday.addDays(-3), QTime(9, 0), 1,
                     {{"N1", 1, traceImei(1), {}}, {"X1", 1, traceImei(2), {}}, {"A1", 5, {}, {}}});
    // This purchase is 200 days old, outside the opening range, so its two A1 units never count.
    // With no box ticked, the total is 1 + 1 + 5 = 7.
    addTraceDocument(db(), SearchTab::Purchase, 2, kToday.addDays(-200), QTime(9, 0), 1,
                     {{"A1", 2, {}, {}}});
    DeviceSearch& s = opened();
    // Xiaomi's key has five digits: it is read whole from its entry.
    EXPECT_TRUE(s.companyEntries().contains("Xiaomi     10012"));
    // Choosing a company limits the model entries to that company's models.
    s.chooseCompany("Xiaomi     10012");
    EXPECT_EQ(s.modelEntries(), QStringList{"Redmi 9     2"});

    const struct {
        const char* what;
        void (*tick)(SearchCriteria&);
        int lines;
        int qty;
        const char* description;
    } cases[] = {
        {"nothing", [](SearchCriteria&) {}, 3, 7, ""},
        {"accessories",
         [](SearchCriteria& c) {
             c.byType = true;
             c.type = "1     Accessory";
         },
         1, 5, " Type (Accessory), "},
        {"company",
         [](SearchCriteria& c) {
             c.byCompany = true;
             c.company = "Xiaomi     10012";
         },
         1, 1, " Comp (Xiaomi), "},
        {"category and model",
         [](SearchCriteria& c) {
             c.byCategory = true;
             c.category = "Phones     1";
             c.byModel = true;
             c.model = "3310     1";
         },
         1, 1, " Categ (Phones),  Model (3310), "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchCriteria& criteria = s.criteria();
        criteria.byImei = false;
        // Every box is cleared before each case, so only the case's own tick applies to the
        // search.
        criteria.byType = criteria.byCategory = criteria.byCompany = criteria.byModel = false;
        c.tick(criteria);
        ASSERT_TRUE(s.search());
        EXPECT_EQ(s.grid(SearchTab::Purchase).rowCount(), c.lines);
        EXPECT_EQ(s.status().purchased, Money::whole(c.qty));
        EXPECT_EQ(searchFilter(db(), criteria).description, c.description);
        // Trace lines come only from an IMEI search, so they stay empty here.
        EXPECT_TRUE(s.traceLines().isEmpty());
    }
}

TEST_P(DeviceSearchTest, TheReportsOfTheShownTab) {
    addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1)});
    addTraceItem(db(), "A1", 1, 1, 3, 2);
    addTraceDocument(db(), SearchTab::Purchase, 8, kToday.addDays(-3), QTime(9, 5), 1,
                     {{"H1", 1, traceImei(1), {}}, {"A1", 4, {}, {}}});
    DeviceSearch& s = opened();
    ASSERT_TRUE(searchImei(s, traceImei(1)));
    // Nothing sold: no card to print.
    EXPECT_FALSE(s.report(SearchTab::Sale, {}).has_value());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "No record to print.");
    EXPECT_EQ(dialogs_.shown[0].title, "No record");

    // With an IMEI search, the purchase tab prints a one-row device card. Its date, 27-Jun-2021,
    // is kToday less 3 days.
    std::optional<Report> card = s.report(SearchTab::Purchase, {});
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->layout.name, "rptSearchDev");
    ASSERT_EQ(card->rows.size(), 1);
    QStringList shown;
    for (int f = 0; f < card->layout.fields.size(); ++f)
        shown << card->layout.fields[f].caption + fieldText(*card, 0, f);
    EXPECT_EQ(shown, (QStringList{"Device Details:", "Name:Item H1", "Company:Nokia", "Model:3310",
                                  "IME1:" + traceImei(1),
                                  "IME2:", "IME3:", "IME4:", "Supplier Details", "Name:Ali Traders",
                                  "Address:Hall Road", "CNIC:35202-1", "Contact #0300-1",
                                  "Other Details:", "Status:Mobile Purchased from Supplier",
                                  "Date:27-Jun-2021", "Time:09:05:00", "Tr. #8"}));

    // "Other" with nothing ticked: every line, oldest first, nothing after "Search By : ".
    s.criteria().byImei = false;
    // Only the criteria change here, with no new search run, and the report becomes the table form
    // over every line in range.
    std::optional<Report> table = s.report(SearchTab::Purchase, {});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->layout.name, "rptSearchRep");
    EXPECT_EQ(table->layout.title, "Purchase Search Report");
    EXPECT_TRUE(table->heading.shown);
    ASSERT_EQ(table->layout.headingValues.size(), 2);
    // The range shown is the opening one: 30 Jun 2021 less 90 days is 1 Apr 2021.
    EXPECT_EQ(table->layout.headingValues[0].value, "01-Apr-2021  To : 30-Jun-2021");
    EXPECT_EQ(table->layout.headingValues[1].caption, "Search By : ");
    EXPECT_EQ(table->layout.headingValues[1].value, "");
    const QList<ReportBand> bands = buildBands(*table);
    ASSERT_FALSE(bands.isEmpty());
    // The last band's first two figures are 2 lines (H1 and A1) and 1 + 4 = 5 units.
    EXPECT_EQ(bands.last().figures, (QStringList{"2", "5", "500"}));
}

// The purchase card always prints the business heading; the other cards follow
// the "Other Reports" switch.
TEST_P(DeviceSearchTest, TheCardsHeadingFollowsTheOtherReportsSwitchBesidesThePurchases) {
    addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1)});
    addTraceDocument(db(), SearchTab::Purchase, 1, kToday.addDays(-3), QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}});
    addTraceDocument(db(), SearchTab::Sale, 1, kToday.addDays(-2), QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}});
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The switch is set before the screen is opened in each pass, so each pass's reports see
        // its own value.
        db().run("UPDATE Info SET Vallu2=? WHERE NBR=6",
                 {on ? QStringLiteral("1") : QStringLiteral("0")});
        DeviceSearch& s = opened();
        ASSERT_TRUE(searchImei(s, traceImei(1)));
        const std::optional<Report> purchase = s.report(SearchTab::Purchase, {});
        const std::optional<Report> sale = s.report(SearchTab::Sale, {});
        ASSERT_TRUE(purchase && sale);
        EXPECT_TRUE(purchase->heading.shown);
        // The purchase card keeps its heading whatever the switch says, while the sale card
        // follows it.
        EXPECT_EQ(sale->heading.shown, on);
        EXPECT_EQ(sale->layout.fields[8].caption, "Customet Details");
        // Field 14 is the status line, which names the tab's movement.
        EXPECT_EQ(fieldText(*sale, 0, 14), "Mobile Sold to Customer");
    }
}

// Runs once, not per engine, since warrantyText works only on dates.
TEST(WarrantyTest, InWarrantyUpToTheLastDayEndedAfterIt) {
    const QDate sold(2021, 1, 31);
    const struct {
        int months;
        QDate today;
        const char* text;
    } cases[] = {
        {0, QDate(2021, 2, 1), ""},
        {1, QDate(2021, 2, 1), "In warranty until 28-Feb-2021"},
        {1, QDate(2021, 2, 28), "In warranty until 28-Feb-2021"},
        {1, QDate(2021, 3, 1), "Warranty ended 28-Feb-2021"},
        {12, QDate(2021, 6, 1), "In warranty until 31-Jan-2022"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(warrantyText(sold, c.months, c.today), QString::fromLatin1(c.text));
    }
    // A null sale date gives an empty string.
    EXPECT_EQ(warrantyText(QDate(), 12, sold), QString());
}

TEST_P(DeviceSearchTest, AHandsetReturnedOrWithoutWarrantyHasNoWarrantyLine) {
    addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1)});
    addTraceItem(db(), "H2", 0, 1, 1, 2, {traceImei(2)}); // a category without warranty
    addTraceDocument(db(), SearchTab::Purchase, 1, QDate(2021, 6, 1), QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}, {"H2", 1, traceImei(2), {}}});
    addTraceDocument(db(), SearchTab::Sale, 1, QDate(2021, 6, 2), QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}, {"H2", 1, traceImei(2), {}}});
    // H1 was sold on 2 Jun 2021, and its category gives a year, so cover runs to 2 Jun 2022.
    EXPECT_EQ(HandsetWarranty(db(), "H1", kToday), "In warranty until 02-Jun-2022");
    EXPECT_EQ(HandsetWarranty(db(), "H2", kToday), "");
    addTraceDocument(db(), SearchTab::SaleReturn, 1, QDate(2021, 6, 3), QTime(9, 0), 1,
                     {{"H1", 1, traceImei(1), {}}});
    // Once the sale is returned, the handset has no warranty line.
    EXPECT_EQ(HandsetWarranty(db(), "H1", kToday), "");
}

// Runs each DeviceSearchTest case against every database engine.
CELLSTORE_INSTANTIATE_ENGINES(DeviceSearchTest);

} // namespace
