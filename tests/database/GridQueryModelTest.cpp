/*
 * Tests GridQueryModel on every engine. Column 0 is a running number headed "S.NO" in bold,
 * followed by the query's columns under their spelling in the statement or table. Null values show
 * as 0, and dates show as day-month-year. Rows are read a page of kPageSize at a time, while
 * totalRowCount counts without reading. A failing query leaves only the running-number column and
 * an error text.
 */
#include "database/GridQueryModel.h"
#include "support/TestDatabase.h"

#include <QFont>

using namespace cellstore;

namespace {

// TEST_P runs every test once per engine, through CELLSTORE_INSTANTIATE_ENGINES at the end of the
// file.
class GridQueryModelTest : public test::EngineTest {
protected:
    void addCompanies() {
        db().run("INSERT INTO Company (CMP, CName) VALUES (12, 'Nokia'), (14, 'Samsung')");
    }
    QString header(const GridQueryModel& m, int column) {
        return m.headerData(column, Qt::Horizontal).toString();
    }
    // A query of `n` rows numbered 1..n, without any table.
    static QString numbers(int n) {
        // The recursive CTE produces 1 to n in the column Nbr, so no table needs filling to test
        // paging.
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                              "WHERE x < %1) SELECT x AS Nbr FROM n ORDER BY x")
            .arg(n);
    }
};

TEST_P(GridQueryModelTest, HeaderIsRunningNumberThenTheQueryColumns) {
    addCompanies();
    GridQueryModel m(db());
    ASSERT_TRUE(m.setQuery("SELECT CMP, CName, CMP * 2 AS Twice FROM Company ORDER BY CMP"));
    // Four columns: the running number plus the three query columns.
    ASSERT_EQ(m.columnCount(), 4);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(header(m, 0), "S.NO");
    EXPECT_TRUE(m.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
    // Names keep the spelling of the statement on both engines.
    EXPECT_EQ(header(m, 1), "CMP");
    EXPECT_EQ(header(m, 2), "CName");
    EXPECT_EQ(header(m, 3), "Twice");
    EXPECT_EQ(m.data(m.index(0, 0)).toInt(), 1);
    EXPECT_EQ(m.data(m.index(1, 0)).toInt(), 2);
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "Nokia");
    // Query columns start at 1. ORDER BY CMP puts 14 in the second row, and Twice there is 14 * 2
    // = 28.
    EXPECT_EQ(m.data(m.index(1, 1)).toInt(), 14);
    EXPECT_EQ(m.data(m.index(1, 3)).toInt(), 28);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.totalRowCount(), 2);
    // Numbers stand to the right, text to the left.
    const auto alignment = [&](int column) {
        return m.data(m.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight);
    EXPECT_EQ(alignment(1), Qt::AlignRight);
    EXPECT_EQ(alignment(2), Qt::AlignLeft);
}

TEST_P(GridQueryModelTest, StarTakesTheTableSpellingOfTheColumns) {
    addCompanies();
    GridQueryModel m(db());
    // The statement is all lower case, yet the headers come out as the table spells them.
    ASSERT_TRUE(m.setQuery("select * from company where cmp = ?", {12}));
    EXPECT_EQ(header(m, 1), "CMP");
    EXPECT_EQ(header(m, 2), "CName");
    EXPECT_EQ(m.rowCount(), 1);
}

TEST_P(GridQueryModelTest, EmptyValuesShowAsZeroAndDatesAsDayMonthYear) {
    db().run("INSERT INTO Customer (CID, CName, Address, Balance, Typ) "
             "VALUES (1, 'Ali', NULL, NULL, 0)");
    db().run("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'Rent')");
    db().run("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) "
             "VALUES (1, ?, 1, 'Rent', NULL, 150)",
             {QDate(2021, 3, 5)});
    GridQueryModel m(db());
    ASSERT_TRUE(m.setQuery("SELECT CName, Address, Balance FROM Customer"));
    // Column 2 is Address, which is NULL, and column 3 is Balance, which is NULL; both read as 0.
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "0");
    EXPECT_EQ(m.data(m.index(0, 3), Qt::EditRole).toInt(), 0);
    ASSERT_TRUE(m.setQuery("SELECT Dat, Details, Amount FROM Expenses"));
    // The stored date 2021-03-05 shows as 05-Mar-2021.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "05-Mar-2021");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "0");
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), "150");
}

TEST_P(GridQueryModelTest, LargeResultIsReadPageByPage) {
    GridQueryModel m(db());
    ASSERT_TRUE(m.setQuery(numbers(5000)));
    // Only the first page is read after setQuery.
    EXPECT_EQ(m.rowCount(), GridQueryModel::kPageSize);
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(m.totalRowCount(), 5000);
    EXPECT_EQ(m.rowCount(), GridQueryModel::kPageSize); // counting reads no rows

    m.fetchMore();
    ASSERT_EQ(m.rowCount(), 2 * GridQueryModel::kPageSize);
    // Row index 2 * kPageSize - 1 holds last + 1 in both the running number and Nbr, since both
    // start at 1.
    const int last = 2 * GridQueryModel::kPageSize - 1;
    EXPECT_EQ(m.data(m.index(last, 0)).toInt(), last + 1);
    EXPECT_EQ(m.data(m.index(last, 1)).toInt(), last + 1);

    m.fetchAll();
    EXPECT_EQ(m.rowCount(), 5000);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.data(m.index(4999, 1)).toInt(), 5000);
    // No result set stays open: the connection can write at once.
    EXPECT_NO_THROW(db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'x')"));
}

TEST_P(GridQueryModelTest, ExactlyOnePageLeavesNothingToFetch) {
    GridQueryModel m(db());
    // A result that ends exactly at a page boundary offers no further page.
    ASSERT_TRUE(m.setQuery(numbers(GridQueryModel::kPageSize)));
    EXPECT_EQ(m.rowCount(), GridQueryModel::kPageSize);
    EXPECT_FALSE(m.canFetchMore());
}

TEST_P(GridQueryModelTest, StatementWithItsOwnLimitKeepsIt) {
    GridQueryModel m(db());
    // The statement's own LIMIT and trailing semicolon survive the paging, so three rows come
    // back.
    ASSERT_TRUE(m.setQuery(numbers(50) + " LIMIT 3;"));
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(header(m, 1), "Nbr");
}

TEST_P(GridQueryModelTest, FailingQueryLeavesTheHeaderAlone) {
    addCompanies();
    GridQueryModel m(db());
    ASSERT_TRUE(m.setQuery("SELECT CMP FROM Company"));
    // The failed query clears the earlier result, and the next lines check what remains.
    EXPECT_FALSE(m.setQuery("SELECT Nothing FROM NoSuchTable"));
    EXPECT_EQ(m.columnCount(), 1);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(header(m, 0), "S.NO");
    EXPECT_FALSE(m.lastError().isEmpty());
    EXPECT_FALSE(m.canFetchMore());
}

TEST_P(GridQueryModelTest, QueryWithoutRowsHasHeaderAndNoBody) {
    GridQueryModel m(db());
    ASSERT_TRUE(m.setQuery("SELECT CMP, CName FROM Company"));
    // Even with no rows, the query's columns make up the header.
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(header(m, 2), "CName");
}

CELLSTORE_INSTANTIATE_ENGINES(GridQueryModelTest);

} // namespace
