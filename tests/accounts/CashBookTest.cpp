/*
 * Checks CashBook's cash view of 5 March 2021, drawn from the customer and supplier ledgers, the
 * expenses and the invoice names. Each ledger location code turns into a type label and a signed
 * amount, and the tests trace those amounts into the purchase, sale and expense totals and the net
 * amount. Further tests cover how ticked parts limit totals and report lines, how From and To
 * bound the rows, and how the detail and summary reports are laid out. Each test builds a new book
 * for the day, sets dates or parts, and calls refresh before reading grids or totals.
 */
#include "accounts/CashBook.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

const QDate kDay(2021, 3, 5);

// One row of each location code in both ledgers, one expense, and rows
// outside the period that must not count.
class CashBookTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        // Invoice 8 belongs to customer 2 (Walk-in) but carries the name Sara, which the sales
        // grid shows for that counter sale.
        db().run("INSERT INTO Customer (CID, CName, Address, Balance, Typ) VALUES "
                 "(1, 'Bilal', 'Mall Road', 0, 0), (2, 'Walk-in', '', 0, 1)");
        db().run("INSERT INTO Supplier (SID, SName, Address, Balance, Typ) VALUES "
                 "(1, 'Ali', 'Hall Road', 0, 0)");
        db().run("INSERT INTO InvM (InvNo, Dat, CID, CName, Address) VALUES (7, ?, 1, 'Bilal', "
                 "'Mall Road'), (8, ?, 2, 'Sara', 'Gulberg')",
                 {kDay, kDay});
        db().run("INSERT INTO PurchM (CRD, Dat, SID, SName, Address) VALUES (3, ?, 1, 'Ali', "
                 "'Hall Road')",
                 {kDay});
        // loc, refNo, due, paid
        const int customer[][4] = {
            {1, 7, 5000, 2000}, // invoice: 2000 received
            {1, 8, 900, 900},   // counter sale, paid in full
            {0, 0, 0, 700},     // manual receipt
            {0, 0, 500, 0},     // money paid to the customer
            {2, 4, 0, 1500},    // sale return
        };
        // The counter-sale row, ref 8, is posted to customer 2 and the others to customer 1.
        for (const auto& r : customer)
            addLedger("CustAcc", "CID", "AmtRec", r[1] == 8 ? 2 : 1, r, kDay);
        const int supplier[][4] = {
            {1, 3, 10000, 10000}, // purchase paid in full
            {0, 0, 0, 400},       // manual payment
            {0, 0, 300, 0},       // money received from the supplier
            {2, 6, 0, 2000},      // purchase return
        };
        for (const auto& r : supplier)
            addLedger("SuppAcc", "SID", "AmtPaid", 1, r, kDay);
        // One row dated the day before and one the day after, so they join only when the period is
        // widened; their large amount would show in any total they reached.
        const int outside[4] = {0, 0, 0, 99999};
        addLedger("CustAcc", "CID", "AmtRec", 1, outside, kDay.addDays(-1));
        addLedger("SuppAcc", "SID", "AmtPaid", 1, outside, kDay.addDays(1));
        db().run("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'Rent')");
        // The February expense of 777 falls a month before the day and must stay out.
        db().run("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) VALUES "
                 "(1, ?, 1, 'Rent', 'March', 250), (2, ?, 1, 'Rent', 'Feb', 777)",
                 {kDay, kDay.addMonths(-1)});
    }
    // Every inserted row gets SNO 1; table, key and paid column are substituted by name, and the
    // bound values follow the placeholders: account, day, ref, due, paid, location.
    void addLedger(const char* table, const char* key, const char* paid, int account,
                   const int r[4], const QDate& day) {
        db().run(QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, Details, BillTot, AmtDue, "
                                "%3, Balance, LOC) VALUES (1, ?, ?, ?, 'row', 0, ?, ?, 0, ?)")
                     .arg(QLatin1String(table), QLatin1String(key), QLatin1String(paid)),
                 {account, day, r[1], r[2], r[3], r[0]});
    }
    // Reads the EditRole value, the stored data rather than display text.
    static QStringList column(GridQueryModel& grid, int column) {
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << grid.data(grid.index(r, column), Qt::EditRole).toString();
        return out;
    }
    // Rounds each cell to whole units so comparisons ignore decimals.
    static QList<int> amounts(GridQueryModel& grid, int column) {
        QList<int> out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << static_cast<int>(
                Money::fromVariant(grid.data(grid.index(r, column), Qt::EditRole)).roundedWhole());
        return out;
    }
};

TEST_P(CashBookTest, EveryLocationCodeGivesItsSignedCashItem) {
    CashBook book(db(), kDay);
    book.refresh();
    // Purchases: manual payment −400, paid purchase −10000, money from the supplier as Adj +300,
    // return as PR +2000; total −8100.
    EXPECT_EQ(column(book.purchases(), CashBook::TypCol), (QStringList{"P", "P", "Adj", "PR"}));
    EXPECT_EQ(amounts(book.purchases(), CashBook::AmountCol),
              (QList<int>{-400, -10000, 300, 2000}));
    EXPECT_EQ(column(book.sales(), CashBook::TypCol), (QStringList{"S", "S", "S", "Adj", "SR"}));
    // Sales: receipt +700, invoice +2000, counter sale +900, Adj −500, return −1500; total 1600,
    // and net −8100+1600−250 = −6750.
    EXPECT_EQ(amounts(book.sales(), CashBook::AmountCol),
              (QList<int>{700, 2000, 900, -500, -1500}));
    // A counter sale shows the buyer the invoice names.
    EXPECT_EQ(column(book.sales(), CashBook::NameCol).value(2), "Sara");
    // Only the March expense falls on the day.
    EXPECT_EQ(book.expenses().rowCount(), 1);
    EXPECT_EQ(book.purchaseTotal(), Money::whole(-8100));
    EXPECT_EQ(book.saleTotal(), Money::whole(1600));
    EXPECT_EQ(book.expenseTotal(), Money::whole(-250));
    EXPECT_EQ(book.netAmount(), Money::whole(-6750));
}

TEST_P(CashBookTest, TheTotalsFollowTheTickedParts) {
    struct Case {
        CashBookParts parts;
        int purchase, sale, expense;
        std::optional<int> purchaseLine, saleLine, prLine, srLine, expLine;
    };
    const CashBookParts none{false, false, false, false, false};
    CashBookParts onlyExpenses = none;
    onlyExpenses.expenses = true;
    CashBookParts returns = none;
    returns.purchaseReturn = returns.saleReturn = true;
    const Case cases[] = {
        {CashBookParts{}, -8100, 1600, -250, -10100, 3100, 2000, -1500, -250},
        {onlyExpenses, 0, 0, -250, {}, {}, {}, {}, -250},
        {returns, 2000, -1500, 0, {}, {}, 2000, -1500, {}},
        {none, 0, 0, 0, {}, {}, {}, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        CashBook book(db(), kDay);
        book.parts = c.parts;
        book.refresh();
        EXPECT_EQ(book.purchaseTotal(), Money::whole(c.purchase));
        EXPECT_EQ(book.saleTotal(), Money::whole(c.sale));
        EXPECT_EQ(book.expenseTotal(), Money::whole(c.expense));
        const CashBookTotals t = book.totals();
        const auto same = [](const std::optional<Money>& m, const std::optional<int>& v) {
            return m.has_value() == v.has_value() && (!m || *m == Money::whole(*v));
        };
        // A totals line is empty exactly when its part is unticked, and holds the expected amount
        // otherwise.
        EXPECT_TRUE(same(t.purchase, c.purchaseLine));
        EXPECT_TRUE(same(t.sale, c.saleLine));
        EXPECT_TRUE(same(t.purchaseReturn, c.prLine));
        EXPECT_TRUE(same(t.saleReturn, c.srLine));
        EXPECT_TRUE(same(t.expenses, c.expLine));
        EXPECT_EQ(t.net(), book.netAmount());
        // A detail report exists only when at least one part is ticked.
        EXPECT_EQ(book.detailReport({}).has_value(), c.parts.any());
    }
}

TEST_P(CashBookTest, ThePeriodBoundsBothEnds) {
    CashBook book(db(), kDay);
    book.from = kDay.addDays(-1);
    book.to = kDay.addDays(1);
    book.refresh();
    // Both ends are inclusive: the day-before customer row and the day-after supplier row join,
    // giving 6 sales and 5 purchases.
    EXPECT_EQ(book.sales().rowCount(), 6);
    EXPECT_EQ(book.purchases().rowCount(), 5);
    // From after To lists nothing.
    book.from = kDay.addDays(1);
    book.to = kDay;
    book.refresh();
    EXPECT_EQ(book.sales().rowCount() + book.purchases().rowCount() + book.expenses().rowCount(),
              0);
    // With nothing listed, the net equals a default-constructed Money.
    EXPECT_EQ(book.netAmount(), Money());
}

TEST_P(CashBookTest, TheDetailReportListsTheTickedPartsInOrderWithTheSummary) {
    CashBook book(db(), kDay);
    const std::optional<Report> r = book.detailReport({});
    ASSERT_TRUE(r);
    QStringList types;
    // Column 5 holds each row's type label.
    for (const QVariantList& row : r->rows)
        types << row.value(5).toString();
    // Purchases and their Adj come first, then sales and their Adj, then purchase return, sale
    // return and expense.
    EXPECT_EQ(types, (QStringList{"Purchase", "Purchase", "Adj", "Sale", "Sale", "Sale", "Adj",
                                  "P.Return", "S.Return", "Expense"}));
    EXPECT_EQ(r->rows.last().value(6).toString(), "-250.00");
    ASSERT_EQ(r->layout.headingValues.size(), 2);
    EXPECT_EQ(r->layout.headingValues[0].value, "05-Mar-2021  To : 05-Mar-2021");
    EXPECT_EQ(r->layout.headingValues[1].value,
              "Purchase , Sale , P. Return , Sale Return , Expense");
    ASSERT_EQ(r->layout.blocks.size(), 1);
    const QList<LabelledValue>& lines = r->layout.blocks[0].lines;
    // Six summary lines, beginning with Purchase and ending with Net Amount, shown as whole
    // numbers.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].caption, "Purchase:");
    EXPECT_EQ(lines[0].value, "-10100");
    EXPECT_EQ(lines[5].caption, "Net Amount:");
    EXPECT_EQ(lines[5].value, "-6750");
    EXPECT_TRUE(r->heading.shown);

    book.parts.saleRecovery = false;
    const Report summary = book.summaryReport({});
    EXPECT_EQ(summary.layout.title, "Cash Book Summary");
    EXPECT_EQ(summary.layout.blocks[0].lines[1].value, "-");
}

CELLSTORE_INSTANTIATE_ENGINES(CashBookTest);

} // namespace
