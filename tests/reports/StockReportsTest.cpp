// The present-stock, category-wise and item-wise reports and the stock card.
#include "reports/StockReports.h"
#include "reports/ItemStockForm.h"
#include "reports/ReportCsv.h"
#include "reports/ReportShop.h"
#include "reports/StockCard.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

// Each test starts from the report shop. The clock is fixed at 10:00 on 5 March 2021, the day from
// which stock ages are counted. dialogs records every message shown in `shown` and answers
// questions from `answers`.
class StockReportsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addReportShop(db());
    }
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(10, 0))};
    ScriptedDialogs dialogs;
    ProgramValues values;

    // Column `c` of every row of a report.
    static QStringList column(const Report& r, int c) {
        QStringList out;
        // row.value(c) gives an empty variant for a short row instead of reading past its end.
        for (const QVariantList& row : r.rows)
            out << reportText(row.value(c));
        return out;
    }
};

TEST_P(StockReportsTest, OnlyItemsInStockAreReported) {
    // H3 was sold; the others stand on the shelf (the charger 7 of 10).
    const Report full = presentStockReport(db(), false, values);
    // Column 2 is the item's name.
    EXPECT_EQ(column(full, 2),
              (QStringList{"Nokia 3310 Blue", "Fast Charger", "Galaxy S21 Black", "Galaxy Tab"}));
    EXPECT_TRUE(full.heading.shown);
    // The CSV's lines end in CR LF, and trimming drops the final break so that last() is the
    // totals row. That row holds 10 units, 114,500 at cost and 127,800 at sale; the amounts are
    // quoted because of their thousands commas.
    EXPECT_EQ(reportCsv(full).trimmed().split("\r\n").last(),
              "TOTALS:,,,,,10,,,\"114,500\",\"127,800\"");
    // The thermal variant has its own layout with fewer columns, and its totals keep only the
    // units and the cost value.
    const Report thermal = presentStockReport(db(), true, values);
    EXPECT_EQ(thermal.layout.name, "rptPresentStockTh");
    EXPECT_EQ(reportCsv(thermal).trimmed().split("\r\n").last(), "TOTALS:,,10,,\"114,500\"");
}

// Rows are grouped by category and then by company, and each group ends in a total line. The
// Samsung total of 7 units matches the seven chargers on the shelf.
TEST_P(StockReportsTest, CategoryReportGroupsByCategoryAndCompany) {
    const Report r = categoryStockReport(db(), false, values);
    // An accessory is named by company and its own name, a handset by company and model.
    EXPECT_EQ(column(r, 4), (QStringList{"Samsung Fast Charger", "Nokia 3310", "Samsung Galaxy S21",
                                         "Samsung Galaxy S21"}));
    const QStringList lines = reportCsv(r).split("\r\n");
    EXPECT_TRUE(lines.contains("Total For:Samsung,7,,\"3,500\"")) << reportCsv(r).toStdString();
    EXPECT_TRUE(lines.contains("Total For:Phones,2,,\"51,000\""));
    EXPECT_TRUE(lines.contains("TOTALS:,10,,\"114,500\""));
    const Report thermal = categoryStockReport(db(), true, values);
    EXPECT_TRUE(reportCsv(thermal).contains("Total For Category:,1,,\"60,000\""));
}

TEST_P(StockReportsTest, ItemWiseReportNarrowsByTypeCategoriesAndAge) {
    ItemStockForm f(db(), dialogs, clock, true);
    // The last constructor argument grants the rights. open fills the category list sorted by
    // name, and each entry's text is its key, then padding, then the name.
    f.open();
    ASSERT_EQ(f.categories().size(), 3);
    EXPECT_EQ(f.categories()[0].text, "2      Accessories"); // by name
    // Each case sets the item type (0 handsets, 1 accessories), the category indexes to tick, a
    // minimum age in days, the names expected in column 2, and the first heading value, or nullptr
    // where the heading is not checked. Ticking Phones and Tablets puts their keys, 1 and 3, into
    // the heading's CTID list.
    const struct {
        const char* name;
        int type;
        QList<int> ticked; // indexes into the category list (by name: Accessories, Phones, Tablets)
        int days;
        QStringList names;
        const char* line;
    } cases[] = {
        {"handsets",
         0,
         {},
         0,
         {"Nokia 3310 Blue", "Galaxy S21 Black", "Galaxy Tab"},
         "Category : ALL  , Item Type : Mobile Device"},
        {"accessories", 1, {}, 0, {"Fast Charger"}, "Category : ALL  , Item Type : Accessory"},
        {"two categories",
         0,
         {1, 2},
         0,
         {"Nokia 3310 Blue", "Galaxy S21 Black", "Galaxy Tab"},
         "Category :  CTID in (1, 3)  , Item Type : Mobile Device"},
        {"tablets",
         0,
         {2},
         0,
         {"Galaxy Tab"},
         "Category :  CTID in (3)  , Item Type : Mobile Device"},
        // Bought on 10 January: 54 days before 5 March; card 2 came on 2 March.
        {"older than 30 days",
         0,
         {},
         30,
         {"Nokia 3310 Blue", "Galaxy S21 Black"},
         "Category : ALL  , Item Type : Mobile Device , In stock over 30 days"},
        {"older than 60 days", 0, {}, 60, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is opened afresh for each case, and every field the report reads is set again.
        f.open();
        f.itemType = c.type;
        f.thermal = false;
        f.olderThanDays = c.days;
        // Use Item Category is switched on only when a case ticks something; with it off, the
        // categories play no part.
        f.setUseCategory(!c.ticked.isEmpty());
        for (int i : c.ticked)
            f.categories()[i].ticked = true;
        const auto r = f.report(values);
        ASSERT_TRUE(r);
        EXPECT_EQ(column(*r, 2), c.names);
        if (c.line) {
            EXPECT_EQ(r->layout.headingValues.value(0).value, QString::fromLatin1(c.line));
        }
    }
    // Ticking "Use Item Category" and no category refuses.
    f.open();
    f.setUseCategory(true);
    EXPECT_FALSE(f.report(values));
    // Exactly one message is shown, so the refusal stops before any other dialog appears.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "No Category is selected");
    EXPECT_EQ(dialogs.shown[0].title, "Category?");
    // Unticking it unticks every entry.
    f.categories()[0].ticked = true;
    f.setUseCategory(false);
    EXPECT_FALSE(f.categories()[0].ticked);
}

TEST_P(StockReportsTest, StockCardListsEveryItemAndFindsByNameImeiOrCode) {
    // The card lists every item, sold ones included. Filter entry 0 is empty and means no company
    // filter; the other entries read name, padding, then key.
    StockCard card(db(), dialogs, true);
    card.open();
    EXPECT_EQ(card.itemsDisplayed(), 5); // the sold handset too
    EXPECT_EQ(card.filterEntries().value(0), QString());
    EXPECT_EQ(card.filterEntries().value(3), "Xiaomi     10012");
    const struct {
        const char* search;
        const char* company;
        qint64 found;
    } cases[] = {{"333333333333333", "", 1}, // its third IMEI
                 {"galaxy", "", 2},          // a name's start, in any letter case
                 {"A1", "", 1},              // the code
                 {"3333", "", 0},            // IMEIs match whole
                 {"", "Xiaomi     10012", 1},
                 {"Galaxy", "Nokia     1", 0}};
    // Both company and search are set in each round, so one case's filter never carries into the
    // next. The last case shows that the two filters combine, since no Nokia item is named Galaxy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        card.setFilterCompany(QString::fromLatin1(c.company));
        card.setSearch(QString::fromLatin1(c.search));
        EXPECT_EQ(card.itemsDisplayed(), c.found);
    }
}

TEST_P(StockReportsTest, StockCardChecksTheEditPanelInOrder) {
    StockCard card(db(), dialogs, true);
    card.open();
    card.setSearch(QStringLiteral("H1"));
    ASSERT_TRUE(card.pick(0));
    // The edit panel's entries read key, padding, then name, the reverse of the filter list's
    // order.
    EXPECT_EQ(card.item().company, "1     Nokia");
    EXPECT_EQ(card.item().model, "1     3310");
    EXPECT_EQ(card.item().category, "1     Phones");
    EXPECT_EQ(card.item().cost, "1000");
    const StockCardItem good = card.item();
    // Each case spoils one field of a good item and expects save to refuse with one message and
    // focus on that field's box. A name of blanks only counts as empty, and a cost of zero counts
    // as invalid.
    const struct {
        std::function<void(StockCardItem&)> spoil;
        const char* text;
        const char* title;
        StockCard::Box box;
    } cases[] = {
        {[](StockCardItem& i) { i.code.clear(); }, "Select an item from the list.", "Item?",
         StockCard::Box::None},
        {[](StockCardItem& i) { i.company.clear(); }, "Add a company for the items.", "Company?",
         StockCard::Box::Company},
        {[](StockCardItem& i) { i.model.clear(); }, "Add a model for the items.", "Model?",
         StockCard::Box::Model},
        {[](StockCardItem& i) { i.name = "  "; }, "Write item name.", "Name?",
         StockCard::Box::Name},
        {[](StockCardItem& i) { i.category.clear(); }, "Add a category for the items.", "Category?",
         StockCard::Box::Category},
        {[](StockCardItem& i) { i.cost = "0"; }, "Enter a valid Cost price for the selected item.",
         "Cost Price?", StockCard::Box::Cost},
        {[](StockCardItem& i) { i.sale.clear(); },
         "Enter a valid Sale price for the selected item.", "Sale Price?", StockCard::Box::Sale},
        {[](StockCardItem& i) {
             i.cost = "1000";
             i.sale = "900";
         },
         "Sale price should not be lesser than Cost price.", "Price?", StockCard::Box::Sale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.shown.clear();
        // Restoring the good item first keeps each case to exactly one bad field.
        card.item() = good;
        c.spoil(card.item());
        EXPECT_FALSE(card.save());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(dialogs.shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(card.focus(), c.box);
    }
    // None of the refused saves wrote anything: H1's sale price is still 1,200.
    EXPECT_EQ(money(db(), "SELECT Sale FROM Devices WHERE RNDT='H1'"), Money::whole(1200));
    // Equal prices pass; No to the question writes nothing.
    dialogs.shown.clear();
    card.item() = good;
    card.item().sale = "1000";
    EXPECT_FALSE(card.save());
    EXPECT_EQ(dialogs.shown.value(0).text, "Do you want to save this item?");
    EXPECT_EQ(money(db(), "SELECT Sale FROM Devices WHERE RNDT='H1'"), Money::whole(1200));
    // An item deleted meanwhile.
    dialogs.answers = {true};
    card.item().code = "GONE";
    EXPECT_FALSE(card.save());
    EXPECT_EQ(dialogs.shown.last().text, "Item does not exist.");
}

TEST_P(StockReportsTest, AnItemCorrectedOnTheStockCardShowsInTheNextReport) {
    StockCard card(db(), dialogs, true);
    card.open();
    card.setSearch(QStringLiteral("H1"));
    ASSERT_TRUE(card.pick(0));
    // Choosing Xiaomi narrows the model entries to its one model. The name given with outer spaces
    // is stored trimmed, as the report finds it as "Redmi 9 Blue".
    card.chooseCompany(QStringLiteral("10012     Xiaomi"));
    EXPECT_EQ(card.modelEntries(), (QStringList{"3     Redmi 9"}));
    card.item().model = card.modelEntries()[0];
    card.item().name = QStringLiteral("  Redmi 9 Blue ");
    card.item().category = QStringLiteral("3     Tablets");
    card.item().cost = "1100";
    card.item().sale = "1500";
    dialogs.answers = {true};
    ASSERT_TRUE(card.save());
    EXPECT_EQ(deviceQty(db(), "H1"), 1); // quantity and IMEIs untouched
    EXPECT_EQ(value(db(), "SELECT IME3 FROM Devices WHERE RNDT='H1'").toString(),
              "333333333333333");

    // In the present-stock report, column 0 is the company, column 1 the model and column 8 the
    // cost, and all three show the corrected values.
    const Report r = presentStockReport(db(), false, values);
    const int at = static_cast<int>(column(r, 2).indexOf("Redmi 9 Blue"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(reportText(r.rows[at][0]), "Xiaomi");
    EXPECT_EQ(reportText(r.rows[at][1]), "Redmi 9");
    EXPECT_EQ(Money::fromVariant(r.rows[at][8]), Money::whole(1100));
    ItemStockForm f(db(), dialogs, clock, true);
    f.open();
    f.setUseCategory(true);
    f.thermal = false;
    f.categories()[2].ticked = true; // Tablets
    // The handset moved to Tablets now appears in the item-wise report for that category.
    EXPECT_EQ(column(*f.report(values), 2), (QStringList{"Galaxy Tab", "Redmi 9 Blue"}));
}

// Without the save right, save returns false before any dialog is shown, not even the
// confirmation.
TEST_P(StockReportsTest, WithoutTheSaveRightTheStockCardWritesNothing) {
    StockCard card(db(), dialogs, false);
    card.open();
    ASSERT_TRUE(card.pick(0));
    dialogs.answers = {true};
    EXPECT_FALSE(card.save());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

CELLSTORE_INSTANTIATE_ENGINES(StockReportsTest);

} // namespace
