/*
 * Checks how query results fill combo boxes, list widgets and table views against a fresh SQLite
 * scratch database holding two companies. For lists, the key and name come out joined by five
 * spaces, a single-column query keeps its text untrimmed and can get a blank first entry, an empty
 * result leaves the widget empty, and a failing query throws DbError. For grids, a hidden S.NO
 * running-number column is added and widths are set. Fitted columns widen to long text up to a
 * limit. A huge result opens at once and loads more rows as the view scrolls.
 */
#include "base/ui/ScreenParts.h"
#include "database/GridQueryModel.h"
#include "database/schema/Schema.h"
#include "database/ui/FillGrid.h"
#include "database/ui/FillList.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

// Lists a combo box's item texts in order, for whole-list comparison.
QStringList entriesOf(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

class FillWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.connect();
        schema::ensureSchema(*db_);
        // Nokia's name is stored with surrounding spaces, so the tests can see where the name gets
        // trimmed.
        db_->run("INSERT INTO Company (CMP, CName) VALUES (12, ' Nokia '), (14, 'Samsung')");
    }
    test::ScratchDatabase scratch_{Engine::Sqlite};
    std::unique_ptr<Database> db_;
};

TEST_F(FillWidgetsTest, ListEntriesAreKeyFiveSpacesAndName) {
    QComboBox box;
    box.addItem("old entry");
    // The old entry is replaced; with these flags two columns give "key, five spaces, trimmed
    // name" and no blank entry.
    FillList(&box, *db_, "SELECT CMP, CName FROM Company ORDER BY CMP", {}, true, false);
    EXPECT_EQ(entriesOf(box), (QStringList{"12     Nokia", "14     Samsung"}));
    EXPECT_EQ(box.currentIndex(), 0);

    // A single column is kept as typed, spaces included, and the last flag puts a blank entry
    // first; the ? is bound to 0.
    FillList(&box, *db_, "SELECT CName FROM Company WHERE CMP > ? ORDER BY CMP", {0}, false, true);
    EXPECT_EQ(entriesOf(box), (QStringList{"", " Nokia ", "Samsung"}));
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(FillWidgetsTest, NoRowsLeaveTheBoxEmptyEvenWithBlankFirst) {
    QComboBox box;
    box.addItems({"a", "b"});
    // CMP 99 matches nothing: the blank-first flag adds no entry then, and no item is current.
    FillList(&box, *db_, "SELECT CMP, CName FROM Company WHERE CMP = ?", {99}, true, true);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);

    QListWidget list;
    list.addItem("a");
    FillList(&list, *db_, "SELECT CMP, CName FROM Company WHERE CMP = ?", {99}, true, true);
    EXPECT_EQ(list.count(), 0);
    FillList(&list, *db_, "SELECT CMP, CName FROM Company ORDER BY CMP", {}, true, true);
    // Blank entry plus two companies, so Nokia moves to index 1.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), "12     Nokia");
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(FillWidgetsTest, FailingListQueryIsRaised) {
    QComboBox box;
    EXPECT_THROW(FillList(&box, *db_, "SELECT x FROM NoSuchTable", {}, false, false), DbError);
}

TEST_F(FillWidgetsTest, GridHidesTheRunningNumberAndSizesTheColumns) {
    QTableView grid;
    ASSERT_TRUE(
        FillGrid(&grid, *db_, "SELECT CMP, CName, CMP + 1 AS Nxt FROM Company ORDER BY CMP"));
    GridQueryModel* model = gridModel(&grid);
    ASSERT_NE(model, nullptr);
    // Three selected columns plus the running-number column.
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "S.NO");
    // Running numbers start at 1, so the second row shows 2.
    EXPECT_EQ(model->data(model->index(1, 0)).toInt(), 2);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(1), grid::kFirstColumnWidth);
    EXPECT_EQ(grid.columnWidth(2), grid::kColumnWidth);
    EXPECT_EQ(grid.columnWidth(3), grid::kColumnWidth);

    // Kept fitted, once the grid has its rows a long name widens its column to
    // the whole name (up to a limit), never narrowing the others; the last one
    // stretches.
    widgets::keepColumnsFitted(&grid);
    db_->run("INSERT INTO Company (CMP, CName) VALUES (15, ?), (16, ?)",
             {QStringLiteral("Samsung Electronics Mobile Division Pakistan"), QString(400, 'W')});
    // Only the long-named company is shown, so its name drives column 2's width.
    ASSERT_TRUE(FillGrid(&grid, *db_, "SELECT CMP, CName FROM Company WHERE CMP = 15"));
    QApplication::processEvents();
    const int nameWidth = grid.columnWidth(2);
    EXPECT_GE(nameWidth, grid.fontMetrics().horizontalAdvance(
                             QStringLiteral("Samsung Electronics Mobile Division Pakistan")));
    // Widening the name column leaves the first column at its set width.
    EXPECT_EQ(grid.columnWidth(1), grid::kFirstColumnWidth);
    ASSERT_TRUE(FillGrid(&grid, *db_, "SELECT CName, CMP FROM Company ORDER BY CMP"));
    QApplication::processEvents();
    // Column 1 now holds the 400-character name, which is cut at 360 rather than its full text
    // width.
    EXPECT_EQ(grid.columnWidth(1), 360);
    EXPECT_TRUE(grid.horizontalHeader()->stretchLastSection());

    // A second fill reuses the grid; a failing one leaves the header alone.
    EXPECT_FALSE(FillGrid(&grid, *db_, "SELECT nothing FROM NoSuchTable"));
    EXPECT_EQ(gridModel(&grid), model);
    EXPECT_EQ(model->columnCount(), 1);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(FillWidgetsTest, HugeResultOpensAtOnceAndGrowsAsTheGridScrolls) {
    QTableView grid;
    grid.resize(600, 400);
    grid.show();
    QElapsedTimer clock;
    clock.start();
    // The recursive query yields 200000 numbered rows; the fill must return within two seconds.
    ASSERT_TRUE(FillGrid(&grid, *db_,
                         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                         "WHERE x < 200000) SELECT x AS Nbr, 'Item ' || x AS Name FROM n"));
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 2000);
    GridQueryModel* model = gridModel(&grid);
    const int first = model->rowCount();
    EXPECT_LT(first, 200000);
    // Only part of the rows is fetched, but the model still reports the full total.
    EXPECT_EQ(model->totalRowCount(), 200000);

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(model->rowCount(), first);
    // After scrolling to the bottom more rows are fetched, and the last Nbr equals the row count,
    // so rows arrive in order without gaps.
    EXPECT_EQ(model->data(model->index(model->rowCount() - 1, 1)).toInt(), model->rowCount());
}

} // namespace
