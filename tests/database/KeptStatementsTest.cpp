// Statements the connection keeps prepared (change and select): run again
// with other values, read while the same text is read further up, after a
// failure, after a schema change, and beyond the number kept.
#include "database/Operations.h"
#include "support/TestDatabase.h"

#include <QSqlRecord>

using namespace cellstore;

namespace {

class KeptStatementsTest : public test::EngineTest {
protected:
    // The text is identical on every call, so each insert hands the connection the same statement
    // to reuse.
    static QString insertBank() {
        return QStringLiteral("INSERT INTO Bank (BID, Name) VALUES (?, ?)");
    }
    // The select text never changes; only the bound BID does, so each call reruns the same kept
    // statement with a new value.
    QStringList namesFrom(int bid) {
        QStringList names;
        Rows rows =
            db().select(QStringLiteral("SELECT Name FROM Bank WHERE BID>=? ORDER BY BID"), {bid});
        while (rows.next())
            names << rows.value(0).toString();
        return names;
    }
};

TEST_P(KeptStatementsTest, RunAgainWithOtherValues) {
    for (int bid = 1; bid <= 3; ++bid)
        EXPECT_EQ(db().change(insertBank(), {bid, QStringLiteral("Bank %1").arg(bid)}), 1);
    // This update matches BIDs 2 and 3; the identical text below is bound to 3 and must affect
    // only one row, so no value may carry over from this run.
    EXPECT_EQ(db().change(QStringLiteral("UPDATE Bank SET Name=? WHERE BID>=?"),
                          {QStringLiteral("x"), 2}),
              2);
    EXPECT_EQ(db().change(QStringLiteral("UPDATE Bank SET Name=? WHERE BID>=?"),
                          {QStringLiteral("y"), 3}),
              1);
    EXPECT_EQ(namesFrom(1), (QStringList{"Bank 1", "x", "y"}));
    EXPECT_EQ(namesFrom(3), (QStringList{"y"}));
}

TEST_P(KeptStatementsTest, TheSameTextReadWhileItIsBeingRead) {
    for (int bid = 1; bid <= 3; ++bid)
        db().change(insertBank(), {bid, QStringLiteral("Bank %1").arg(bid)});
    const QString sql = QStringLiteral("SELECT BID FROM Bank WHERE BID>=? ORDER BY BID");
    QStringList pairs;
    // While outer is still on a row, inner runs the same text; reading must keep the outer's
    // position. Outer 1 yields 11, 12, 13, outer 2 yields 22, 23, and outer 3 yields 33.
    Rows outer = db().select(sql, {1});
    while (outer.next()) {
        Rows inner = db().select(sql, {outer.value(0).toInt()});
        while (inner.next())
            pairs << outer.value(0).toString() + inner.value(0).toString();
    }
    EXPECT_EQ(pairs, (QStringList{"11", "12", "13", "22", "23", "33"}));
}

TEST_P(KeptStatementsTest, AFailedRunLeavesTheStatementUsable) {
    {
        Transaction tx(db());
        db().change(insertBank(), {1, QStringLiteral("a")});
        // The duplicate BID makes the insert throw DbError; leaving the scope without commit also
        // undoes the first insert.
        EXPECT_THROW(db().change(insertBank(), {1, QStringLiteral("b")}), DbError);
    } // undone
    EXPECT_EQ(namesFrom(1), QStringList());
    Transaction tx(db());
    // The same insert text whose last run failed must still bind and run, changing one row.
    EXPECT_EQ(db().change(insertBank(), {1, QStringLiteral("c")}), 1);
    tx.commit();
    EXPECT_EQ(namesFrom(1), (QStringList{"c"}));
}

// A kept query must read the table as it is after its columns changed.
TEST_P(KeptStatementsTest, ASchemaChangeIsSeen) {
    db().run(QStringLiteral("CREATE TABLE Kept (K INTEGER PRIMARY KEY, A TEXT)"));
    db().change(QStringLiteral("INSERT INTO Kept (K, A) VALUES (?, ?)"), {1, QStringLiteral("a")});
    const QString all = QStringLiteral("SELECT * FROM Kept WHERE K=?");
    {
        Rows rows = db().select(all, {1});
        ASSERT_TRUE(rows.next());
        // Before the ALTER the query returns two columns; afterwards the same text must return
        // three, with B at index 2.
        EXPECT_EQ(rows.query().record().count(), 2);
    }
    db().run(QStringLiteral("ALTER TABLE Kept ADD COLUMN B TEXT"));
    db().change(QStringLiteral("UPDATE Kept SET B=? WHERE K=?"), {QStringLiteral("b"), 1});
    Rows rows = db().select(all, {1});
    ASSERT_TRUE(rows.next());
    ASSERT_EQ(rows.query().record().count(), 3);
    EXPECT_EQ(rows.value(2).toString(), QStringLiteral("b"));
}

TEST_P(KeptStatementsTest, MoreTextsThanAreKept) {
    Transaction tx(db());
    // Each BID goes into the SQL text itself, so 300 different texts are run, more than the
    // connection keeps.
    for (int bid = 1; bid <= 300; ++bid)
        db().change(QStringLiteral("INSERT INTO Bank (BID, Name) VALUES (?, 'n%1')").arg(bid),
                    {bid});
    tx.commit();
    EXPECT_EQ(CountRows(db(), QStringLiteral("Bank"), Where("1=1")), 300);
    EXPECT_EQ(namesFrom(300), (QStringList{"n300"}));
}

CELLSTORE_INSTANTIATE_ENGINES(KeptStatementsTest);

} // namespace
