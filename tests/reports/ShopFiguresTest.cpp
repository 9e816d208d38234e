// The dashboard's figures: sales, profit, returns and cash of today and of
// the month, the stock on hand and the last 30 days.
#include "reports/ShopFigures.h"
#include "reports/ReportShop.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

class ShopFiguresTest : public EngineTest {};

TEST_P(ShopFiguresTest, FiguresAddUpTheDocumentsOfEachPeriodExactly) {
    addReportShop(db());
    // An invoice of February is in the chart but not in the month; receipts
    // of the month, one of today, and a return's row that pays nothing in.
    addHeader(db(), "InvM", "InvNo", "CID", 3, QDate(2021, 2, 20), 1);
    addLine(db(), "Invoice", "InvNo", 3, 1, "H1", 1000, 1200, 1, true);
    db().run(QStringLiteral("INSERT INTO CustAcc (SNO, CID, Dat, RefNo, AmtDue, AmtRec, LOC) "
                            "VALUES (1, 1, ?, 1, 57600, 10000.25, 1), (2, 1, ?, 0, 0, 500.5, 0), "
                            "(3, 1, ?, 1, 0, 99, 2), (4, 1, ?, 0, 0, 7, 0)"),
             {QDate(2021, 3, 3), QDate(2021, 3, 5), QDate(2021, 3, 5), QDate(2021, 2, 27)});

    const ShopFigures f = ReadShopFigures(db(), QDate(2021, 3, 5));
    // Today: only the return of the Galaxy.
    EXPECT_EQ(f.today.sales, Money());
    EXPECT_EQ(f.today.returns, Money::whole(56000));
    EXPECT_EQ(f.today.profit, Money::whole(-6000));
    EXPECT_EQ(f.today.cash, *Money::parse("500.5"));
    // The month: invoices 1 and 2 less the return.
    EXPECT_EQ(f.month.sales, Money::whole(56000 + 1600 + 23000));
    EXPECT_EQ(f.month.profit, Money::whole(6000 + 600 + 3000 - 6000));
    EXPECT_EQ(f.month.returns, Money::whole(56000));
    EXPECT_EQ(f.month.cash, *Money::parse("10500.75"));
    EXPECT_EQ(f.stockUnits, 10);
    EXPECT_EQ(f.stockValue, Money::whole(114500));

    ASSERT_EQ(f.daily.size(), kFigureDays);
    EXPECT_EQ(f.daily.first().day, QDate(2021, 2, 4));
    EXPECT_EQ(f.daily.last().day, QDate(2021, 3, 5));
    Money chart;
    for (const DailySales& d : f.daily)
        chart += d.sales;
    EXPECT_EQ(chart, Money::whole(56000 + 1600 + 23000 + 1200));
    EXPECT_EQ(f.daily[f.daily.size() - 3].sales, Money::whole(57600)); // 3 March
}

TEST_P(ShopFiguresTest, AnEmptyShopHasZeroFiguresAndThirtyEmptyDays) {
    const ShopFigures f = ReadShopFigures(db(), QDate(2021, 1, 1));
    EXPECT_EQ(f.month.sales, Money());
    EXPECT_EQ(f.stockUnits, 0);
    EXPECT_EQ(f.daily.size(), kFigureDays);
}

CELLSTORE_INSTANTIATE_ENGINES(ShopFiguresTest);

} // namespace
