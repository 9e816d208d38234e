/*
 * Checks the helper reads and writes on the database: single values, last values, whole rows,
 * counts, next numbers, exact and rounded sums, list entries, random row keys, IMEI stock lookups
 * and saved views. Each test runs on every engine through the shared fixture and seeds its own
 * rows with plain SQL first. Several cases pin down how failure differs between helpers: ReadValue
 * and ReadLastValue return null and leave the connection usable, while ReadRowFields, CountRows
 * and SaveQuery throw DbError.
 */
#include "database/Operations.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace cellstore;

namespace {

class OperationsTest : public test::EngineTest {
protected:
    // NextNumber is read before each insert, so amounts get SNO 1, 2, 3… in list order; a null
    // QVariant stores an empty Amount.
    void addExpenses(const QVariantList& amounts) {
        for (const QVariant& a : amounts)
            db().run("INSERT INTO Expenses (SNO, Amount) VALUES (?, ?)",
                     {NextNumber(db(), "Expenses", "SNO"), a});
    }
};

TEST_P(OperationsTest, ReadValueDistinguishesMissingRowEmptyValueAndFailure) {
    db().run("UPDATE Info SET Vallu='Shop' WHERE NBR=1");
    const QVariant found = ReadValue(db(), "Info", "Vallu", Where("NBR=?", {1}));
    EXPECT_EQ(found.toString(), "Shop");

    // A missing row comes back as the non-null value "0", which is different from the null of an
    // empty column.
    const QVariant missing = ReadValue(db(), "Info", "Vallu", Where("NBR=?", {7}));
    EXPECT_FALSE(missing.isNull());
    EXPECT_EQ(missing.toString(), "0");

    const QVariant empty = ReadValue(db(), "Info", "Vallu", Where("NBR=?", {2}));
    EXPECT_TRUE(empty.isNull());

    // Starting at 1 makes sure the null really comes from ReadValue and not from the initial
    // value.
    QVariant failed = 1;
    EXPECT_NO_THROW(failed = ReadValue(db(), "NoSuchTable", "Vallu", Where("NBR=1")));
    EXPECT_TRUE(failed.isNull());
    EXPECT_NO_THROW(failed = ReadValue(db(), "Info", "NoSuchColumn", Where("NBR=1")));
    EXPECT_TRUE(failed.isNull());
    // The connection is still usable afterwards.
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=1")).toString(), "Shop");
}

TEST_P(OperationsTest, ReadLastValueTakesTheLastRowInTheGivenOrder) {
    db().run("INSERT INTO Company (CMP, CName) VALUES (3, 'Apple'), (1, 'Nokia'), (2, 'Zte')");
    // Ordered by CMP the last row is CMP 3, Apple; for CMP<3 ordered by CName (Nokia, Zte) it is
    // Zte.
    EXPECT_EQ(ReadLastValue(db(), "Company", "CName", Where("1=1"), "CMP").toString(), "Apple");
    EXPECT_EQ(ReadLastValue(db(), "Company", "CName", Where("CMP<?", {3}), "CName").toString(),
              "Zte");
    const QVariant none = ReadLastValue(db(), "Company", "CName", Where("CMP>9"), "CMP");
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(none.toInt(), 0);
    QVariant failed = 1;
    EXPECT_NO_THROW(failed = ReadLastValue(db(), "Company", "Nope", Where("1=1"), "CMP"));
    EXPECT_TRUE(failed.isNull());
}

TEST_P(OperationsTest, ReadRowFieldsFillsTheAskedSlotsAndEmptiesTheRest) {
    db().run(
        "INSERT INTO Customer (CID, CName, Address, Contact) VALUES (4, 'Bilal', NULL, '0300')");
    // Three slots are asked from a four-column query: Address stays null, and slots from 3 on,
    // Contact included, read as empty.
    const RowFields row = ReadRowFields(
        db(), "SELECT CID, CName, Address, Contact FROM Customer WHERE CID=?", {4}, 3);
    EXPECT_EQ(row[0].toInt(), 4);
    EXPECT_EQ(row[1].toString(), "Bilal");
    EXPECT_TRUE(row[2].isNull());
    for (size_t i = 3; i < row.size(); ++i)
        EXPECT_TRUE(row[i].toString().isEmpty()) << "slot " << i; // Contact not asked for

    const RowFields none =
        ReadRowFields(db(), "SELECT CID, CName FROM Customer WHERE CID=?", {5}, 2);
    for (size_t i = 0; i < none.size(); ++i)
        EXPECT_TRUE(none[i].toString().isEmpty()) << "slot " << i;

    // More slots asked for than the query has columns.
    const RowFields wide = ReadRowFields(db(), "SELECT CName FROM Customer", {}, 10);
    EXPECT_EQ(wide[0].toString(), "Bilal");
    EXPECT_TRUE(wide[1].toString().isEmpty());
    // A query that fails throws DbError here, unlike ReadValue.
    EXPECT_THROW(ReadRowFields(db(), "SELECT Nope FROM Customer", {}, 1), DbError);
}

TEST_P(OperationsTest, CountRowsCountsMatchingRows) {
    db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia'), (2, 'Sony'), (3, 'Nokia')");
    EXPECT_EQ(CountRows(db(), "Company", Where("1=1")), 3);
    EXPECT_EQ(CountRows(db(), "Company", Where("CName=?", {"Nokia"})), 2);
    EXPECT_EQ(CountRows(db(), "Company", Where("CName=?", {"LG"})), 0);
    EXPECT_THROW(CountRows(db(), "NoSuchTable", Where("1=1")), DbError);
}

TEST_P(OperationsTest, NextNumberIsTheHighestPlusOne) {
    const struct {
        QVariantList keys;
        qint64 next;
    } cases[] = {
        {{}, 1}, {{1, 2, 7}, 8}, {{7, 2, 1}, 8}, {{10, 9}, 11}, // in numeric, not text, order
    };
    for (const auto& c : cases) {
        db().run("DELETE FROM Bank");
        for (const QVariant& k : c.keys)
            db().run("INSERT INTO Bank (BID, Name) VALUES (?, 'x')", {k});
        EXPECT_EQ(NextNumber(db(), "Bank", "BID"), c.next) << c.keys.size() << " keys";
    }
    // Within matching rows only; none matching gives 1.
    EXPECT_EQ(NextNumberWhere(db(), "Bank", "BID", Where("BID<?", {10})), 10);
    EXPECT_EQ(NextNumberWhere(db(), "Bank", "BID", Where("Name=?", {"y"})), 1);
}

TEST_P(OperationsTest, SumColumnAddsExactlyAndCountsEmptyValuesAsZero) {
    const struct {
        const char* name;
        QVariantList amounts;
        const char* sum;
    } cases[] = {
        {"5, empty, 7", {5, QVariant(), 7}, "12"},
        {"one empty row", {QVariant()}, "0"},
        {"no rows", {}, "0"},
        {"beyond single precision", {16777217, 1}, "16777218"},
        {"decimals", {QStringLiteral("0.1"), QStringLiteral("0.2")}, "0.3"},
        {"negative", {QStringLiteral("-2.5"), 1}, "-1.5"},
    };
    for (const auto& c : cases) {
        db().run("DELETE FROM Expenses");
        addExpenses(c.amounts);
        const Money sum = SumColumn(db(), "SELECT Amount FROM Expenses ORDER BY SNO");
        EXPECT_EQ(sum.toString(), QString::fromLatin1(c.sum)) << c.name;
    }
    // Texts that are not numbers count 0.
    db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'abc'), (2, '5'), (3, NULL)");
    // 'abc' and NULL count 0 and '5' counts 5, for a total of 5.
    EXPECT_EQ(SumColumn(db(), "SELECT CName FROM Company").toString(), "5");
}

TEST_P(OperationsTest, SumColumnOfManyAmountsIsExact) {
    // 300,000 amounts of 1234.5678, made by the database itself.
    db().run("INSERT INTO Expenses (SNO, Amount) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
             "SELECT i + 1 FROM n WHERE i < 300000) SELECT i, 1234.5678 FROM n");
    const Money sum = SumColumn(db(), "SELECT Amount FROM Expenses");
    // Each amount is 12345678 units, so the exact total is 370,370,340, with no float drift over
    // 300,000 additions.
    EXPECT_EQ(sum, Money::fromUnits(12345678LL * 300000));
    EXPECT_EQ(sum.toString(), "370370340");
}

// Rounding works on the exact sum: 0.25 + 0.25 = 0.5 rounds to 1, and -0.4 gives "0", not "-0".
TEST_P(OperationsTest, SumColumnRoundedRoundsHalvesAwayFromZero) {
    const struct {
        QVariantList amounts;
        const char* text;
    } cases[] = {
        {{QStringLiteral("2.5"), 0}, "3"},
        {{QStringLiteral("-2.5")}, "-3"},
        {{QStringLiteral("2.4999")}, "2"},
        {{QStringLiteral("-0.4")}, "0"},
        {{QStringLiteral("0.25"), QStringLiteral("0.25")}, "1"},
        {{}, "0"},
    };
    for (const auto& c : cases) {
        db().run("DELETE FROM Expenses");
        addExpenses(c.amounts);
        EXPECT_EQ(SumColumnRounded(db(), "SELECT Amount FROM Expenses"),
                  QString::fromLatin1(c.text))
            << c.text;
    }
}

TEST_P(OperationsTest, ListEntriesJoinKeyAndNameAndAddABlankOnlyWhenRowsExist) {
    const QString sql = QStringLiteral("SELECT CMP, CName FROM Company ORDER BY CMP");
    // With no rows, no leading blank is added even when asked.
    EXPECT_TRUE(ListEntries(db(), sql, {}, true, true).isEmpty());

    db().run("INSERT INTO Company (CMP, CName) VALUES (12, ' Nokia '), (13, 'Sony')");
    // Key and name are joined with five spaces and the name is trimmed, while a single selected
    // column stays untouched (" Nokia ").
    EXPECT_EQ(ListEntries(db(), sql, {}, true, false),
              (QStringList{"12     Nokia", "13     Sony"}));
    EXPECT_EQ(ListEntries(db(), sql, {}, true, true),
              (QStringList{"", "12     Nokia", "13     Sony"}));
    EXPECT_EQ(ListEntries(db(), "SELECT CName FROM Company ORDER BY CMP", {}, false, false),
              (QStringList{" Nokia ", "Sony"}));
    // EntryKey reads the leading key back from such a line; empty text gives 0.
    EXPECT_EQ(EntryKey("12     Nokia"), 12);
    EXPECT_EQ(EntryKey(""), 0);
}

TEST_P(OperationsTest, NewRowKeyHasTheKeyShape) {
    const QRegularExpression shape(QStringLiteral("^[A-Z][A-Z0-9]{19}$"));
    // A fixed seed makes the 200 keys the same on every run.
    QRandomGenerator random(2024);
    int digits = 0;
    int others = 0;
    for (int i = 0; i < 200; ++i) {
        const QString key = NewRowKey(db(), 20, "Devices", "Purchase", &random);
        ASSERT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
        for (qsizetype k = 1; k < key.size(); ++k)
            (key[k].isDigit() ? digits : others)++;
    }
    // After the first character a digit and a letter are equally likely.
    EXPECT_GT(digits, 1700);
    EXPECT_GT(others, 1700);
}

TEST_P(OperationsTest, NewRowKeyNeverReturnsAKeyEitherTableHolds) {
    test::addMasters(db());
    db().run("INSERT INTO PurchM (CRD, SID) VALUES (1, 1)");
    for (const char* table : {"Devices", "Purchase"}) {
        SCOPED_TRACE(table);
        QRandomGenerator random(quint32(77) + quint32(table[0]));
        // The copy gives the same sequence as random, so first is exactly the key random would
        // produce next without the table check.
        QRandomGenerator replay = random;
        const QString first = NewRowKey(db(), 20, "Devices", "Purchase", &replay);
        if (QString::fromLatin1(table) == "Devices")
            test::addDevice(db(), first);
        else
            db().run("INSERT INTO Purchase (Crd, SNO, RNDT, Qty) VALUES (1, 1, ?, 1)", {first});
        // first now sits in one of the two tables, so the same sequence must move past it to
        // another key of the same shape.
        const QString next = NewRowKey(db(), 20, "Devices", "Purchase", &random);
        EXPECT_NE(next, first);
        EXPECT_EQ(next.size(), 20);
        EXPECT_FALSE(next[0].isDigit());
    }
}

TEST_P(OperationsTest, ImeiInStockLooksAtAllFourImeisOfItemsInStock) {
    test::addMasters(db());
    const QStringList imeis{"356000000000011", "356000000000012", "356000000000013",
                            "356000000000014"};
    test::addDevice(db(), "H1", 0, imeis, 1, 1);
    for (const QString& imei : imeis)
        EXPECT_TRUE(ImeiInStock(db(), imei)) << imei.toStdString();
    EXPECT_FALSE(ImeiInStock(db(), "356000000000099"));
    // A 14-digit prefix of a stored IMEI must not match, so the lookup is on whole values.
    EXPECT_FALSE(ImeiInStock(db(), "35600000000001")); // a part of an IMEI is not the IMEI

    // With Qty 0 the item is out of stock, and none of its four IMEIs count any more.
    db().run("UPDATE Devices SET Qty=0 WHERE RNDT='H1'");
    for (const QString& imei : imeis)
        EXPECT_FALSE(ImeiInStock(db(), imei)) << imei.toStdString();
}

TEST_P(OperationsTest, SaveQueryReplacesAView) {
    SaveQuery(db(), "QTest", "SELECT 1 AS A");
    EXPECT_EQ(ReadValue(db(), "QTest", "A", Where("1=1")).toInt(), 1);
    SaveQuery(db(), "QTest", "SELECT 2 AS B, 3 AS C");
    EXPECT_EQ(ReadValue(db(), "QTest", "C", Where("1=1")).toInt(), 3);
    // Column A no longer exists in the replaced view, so ReadValue's failure path returns null.
    EXPECT_TRUE(ReadValue(db(), "QTest", "A", Where("1=1")).isNull()); // column A is gone
    EXPECT_THROW(SaveQuery(db(), "QTest", "SELECT Nope FROM NoSuchTable"), DbError);
}

CELLSTORE_INSTANTIATE_ENGINES(OperationsTest);

} // namespace
