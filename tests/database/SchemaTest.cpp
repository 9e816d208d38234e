/*
 * Checks the schema that ensureSchema leaves on each engine. It covers the tables, the Info
 * settings rows and their defaults, and the column order of the views. It also covers names that
 * ignore letter case, and which deletes cascade to other tables. Calling ensureSchema a second
 * time must change nothing. A database set back to version 4 must be upgraded: indexes are dropped
 * and added, and counter-customer accounts are settled.
 */
#include "database/schema/Schema.h"
#include "database/Operations.h"
#include "database/schema/Tables.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cellstore;

namespace {

class SchemaTest : public test::EngineTest {
protected:
    // The column names of a table or view, in order, in lower case.
    QStringList columnsOf(const QString& name) {
        // The condition returns no rows, but the result's record still names every column, in
        // order.
        QSqlQuery q = db().run(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(name));
        const QSqlRecord r = q.record();
        QStringList names;
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i).toLower();
        return names;
    }
    // The condition 1=1 makes this count every row of the table.
    int count(const QString& table) { return CountRows(db(), table, Where("1=1")); }
};

QStringList lower(const QString& names) {
    // Splits on commas without trimming, so the expected lists are written without spaces.
    return names.toLower().split(QLatin1Char(','));
}

TEST_P(SchemaTest, NewDatabaseHasEveryTableAndTheSettingsRows) {
    for (const auto& t : schema::tables())
        EXPECT_TRUE(db().tableExists(t.name)) << t.name.toStdString();
    QList<int> rows;
    QSqlQuery q = db().run(QStringLiteral("SELECT NBR FROM Info ORDER BY NBR"));
    while (q.next())
        rows << q.value(0).toInt();
    // The exact list: NBR 7 and 14 to 17 must not exist, and no row may appear twice.
    EXPECT_EQ(rows, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22}));
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=19")).toString(), "Invoice End Note");
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu2", Where("NBR=1")).toString(), "1");
}

TEST_P(SchemaTest, SettingsRowsCarryTheirDefaults) {
    // NBR, Vallu, Vallu2 ("" for an empty value).
    const struct {
        // An empty vallu or vallu2 means the field must read back as an empty string.
        int nbr;
        const char* vallu;
        const char* vallu2;
    } cases[] = {
        {1, "", "1"},
        {2, "", "1"},
        {3, "", "1"},
        {4, "", "1"},
        {5, "", "1"},
        {6, "", "1"},
        {19, "Invoice End Note", ""},
        {20, "..", "0"},
        {21, "..", ""},
    };
    for (const auto& c : cases) {
        const RowFields f =
            ReadRowFields(db(), "SELECT Vallu, Vallu2 FROM Info WHERE NBR=?", {c.nbr}, 2);
        EXPECT_EQ(f[0].toString(), QString::fromUtf8(c.vallu)) << "row " << c.nbr;
        EXPECT_EQ(f[1].toString(), QString::fromUtf8(c.vallu2)) << "row " << c.nbr;
    }
    // The IMEI count is a number between 1 and 4.
    const int imeis = ReadValue(db(), "Info", "Vallu2", Where("NBR=10")).toInt();
    EXPECT_GE(imeis, 1);
    EXPECT_LE(imeis, 4);
}

TEST_P(SchemaTest, ViewsHaveTheirColumnsInOrder) {
    const struct {
        const char* view;
        const char* columns;
        bool exact; // false: further columns may follow
    } cases[] = {
        {"QInvoice",
         "InvNo,Dat,CID,Address,CNIC,CName,Contact,USRId,SNO,RNDT,Cost,Sale,Qty,Net,ITM,PName,CMP,"
         "CmpName,CTID,CatName,MdID,IME1,IME2,IME3,IME4,MdName,STime,Profit",
         true},
        {"QInvoiceR",
         "InvNo,Dat,CID,Address,CNIC,CName,Contact,USRId,SNO,RNDT,Cost,Sale,Qty,Net,ITM,PName,CMP,"
         "CmpName,CTID,MdID,IME1,IME2,IME3,IME4,MdName,STime,Profit",
         true},
        {"QStockRet",
         "Crd,Dat,SID,Address,CNIC,SName,Contact,USRId,SNO,RNDT,Cost,Sale,Qty,Net,ITM,PName,CMP,"
         "CTID,CmpName,MdID,IME1,IME2,IME3,IME4,MdName,STime",
         true},
        {"QStockIn",
         "CRD,Dat,SID,CNIC,SName,Address,Contact,USRId,SNO,RNDT,CTID,CatName,CMP,CmpName,Cost,Sale,"
         "Qty,Net,ITM,PName,IME1,IME2,IME3,IME4,MdID,MdName,STime",
         true},
        {"QStockTotal",
         "ITM,CTID,CMP,CName,MdName,PName,IME1,IME2,Qty,Cost,Sale,CostTotal,SaleTotal", true},
        {"QtyNet", "RNDT,IME1,PName,SumOfQtyIn,SumOfQtyOut,NetQty", true},
        {"QtyInOut", "RNDT,QtyIn,QtyOut", true},
        {"QDevDetail", "RNDT,PName,CMP,CName,MDID,MdName,IME1,IME2,IME3,IME4,Qty,Cost,Sale,ITM",
         false},
        {"QStockCard", "Crd,SNO,PName,CmpName,MdName,IME1,IME2,Qty,Cost,Net", true},
        {"QCustAccBal", "CID,Bal", true},
        {"QSuppAccBal", "SID,Bal", true},
        {"QCatComp", "CTID,CMP,CName", false},
    };
    for (const auto& c : cases) {
        const QString view = QString::fromLatin1(c.view);
        SCOPED_TRACE(c.view);
        ASSERT_TRUE(db().viewExists(view));
        const QStringList want = lower(QString::fromLatin1(c.columns));
        QStringList have = columnsOf(view);
        // For a non-exact view only the leading columns are compared. If the view has fewer
        // columns than expected, mid keeps all of them and the comparison fails.
        if (!c.exact) have = have.mid(0, want.size());
        EXPECT_EQ(have, want);
    }
}

TEST_P(SchemaTest, NamesIgnoreLetterCase) {
    test::addMasters(db());
    for (const char* sql : {"select mdid from devmodels", "SELECT MDID FROM DEVMODELS",
                            "Select MdID From DevModels Where MDid=1", "select ctid from category",
                            "SELECT CTID, CatName FROM CATEGORY", "select CtID from qdevdetail",
                            "select cmpname from QINVOICE"}) {
        SCOPED_TRACE(sql);
        EXPECT_NO_THROW(db().run(QString::fromLatin1(sql)));
    }
    // "3310" and "Phones" come from the rows that addMasters writes.
    EXPECT_EQ(ReadValue(db(), "DEVMODELS", "mdname", Where("MDID=1")).toString(), "3310");
    EXPECT_EQ(ReadValue(db(), "category", "CatName", Where("ctid=1")).toString(), "Phones");
}

TEST_P(SchemaTest, DeletesCascadeOnlyAlongOwnership) {
    test::addMasters(db());
    test::addDevice(db(), "D1");
    // Two invoices with one line each on D1, so each delete below must remove only its own
    // document's line.
    test::addInvoice(db(), 1, {{"D1", 1}});
    test::addInvoice(db(), 2, {{"D1", 1}});
    db().run("INSERT INTO Bank (BID, Name) VALUES (1, 'HBL'), (2, 'MCB')");
    db().run("INSERT INTO BStat (Nbr, BID, Deposite, Withdrawal, Bal) VALUES (1, 1, 5, 0, 5), "
             "(2, 2, 7, 0, 7)");
    db().run("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'Rent'), (2, 'Tea')");
    db().run("INSERT INTO Expenses (SNO, EHead, Amount) VALUES (1, 1, 10), (2, 2, 3)");

    const struct {
        const char* remove;
        const char* table;
        int left;
    } cases[] = {
        {"DELETE FROM InvM WHERE InvNo=1", "Invoice", 1},
        {"DELETE FROM Bank WHERE BID=1", "BStat", 1},
        {"DELETE FROM ExpHead WHERE EHead=2", "Expenses", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        // Each delete must remove the owned rows of the deleted parent only. One row of the two is
        // left: the line of invoice 2, bank 2's statement, and the Rent expense.
        db().run(QString::fromLatin1(c.remove));
        EXPECT_EQ(count(QString::fromLatin1(c.table)), c.left);
    }
    // The line that survives must belong to invoice 2, not invoice 1.
    EXPECT_EQ(ReadValue(db(), "Invoice", "InvNo", Where("1=1")).toInt(), 2);

    // A company is only referred to: its models and items stay.
    db().run("DELETE FROM Company WHERE CMP=1");
    EXPECT_EQ(count("DevModels"), 1);
    EXPECT_EQ(count("Devices"), 1);
    EXPECT_EQ(count("Invoice"), 1);
    // A model owns its items.
    db().run("DELETE FROM DevModels WHERE MdID=1");
    // Deleting model 1 removes the one item, but the category it used is kept.
    EXPECT_EQ(count("Devices"), 0);
    EXPECT_EQ(count("Category"), 1);
}

TEST_P(SchemaTest, EnsuringTwiceChangesNothing) {
    const auto again = schema::ensureSchema(db());
    EXPECT_FALSE(again.created);
    // A second call reports the current version as its starting version, so no upgrade step ran.
    EXPECT_EQ(again.fromVersion, schema::currentVersion());
}

// A database of the previous version loses the indexes every save had to
// keep up to date for no lookup, gains the index of the items in stock, and
// has its counter accounts settled once (the saves no longer do it for
// every party). Running the step again changes nothing.
TEST_P(SchemaTest, TheUpgradeDropsIndexesNoLookupNeedsAndSettlesCounterAccountsOnce) {
    // Names are compared in lower case because PostgreSQL stores unquoted names in lower case.
    const auto hasIndex = [&](const char* name) {
        const QString sql = engine() == Engine::Sqlite
                                ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' "
                                                 "AND lower(name)=lower(?)")
                                : QStringLiteral("SELECT 1 FROM pg_indexes WHERE "
                                                 "lower(indexname)=lower(?)");
        return db().run(sql, {QString::fromLatin1(name)}).next();
    };
    // Makes the database look like version 4: the in-stock index removed, four old indexes added,
    // and the version set back.
    db().run("DROP INDEX Devices_InStock");
    for (const char* sql : {"CREATE INDEX Devices_Qty ON Devices (Qty)",
                            "CREATE INDEX Devices_Stock ON Devices (RNDT, Qty)",
                            "CREATE INDEX CustAcc_Unsettled ON CustAcc (CID)",
                            "CREATE INDEX Customer_Balance ON Customer (Balance)"})
        db().run(QString::fromLatin1(sql));
    db().run("UPDATE CellstoreSchema SET Version=4");
    // Customer 9 is a counter customer (Typ 1) with 500 outstanding on one account row (800 due,
    // 300 received). Customer 10 has a NULL balance.
    db().run("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (9, 'Counter', 500, 1), "
             "(10, 'Someone', NULL, 0)");
    db().run("INSERT INTO CustAcc (SNO, CID, RefNo, AmtDue, AmtRec, Balance, LOC) VALUES "
             "(1, 9, 1, 800, 300, 500, 1)");

    const auto result = schema::ensureSchema(db());
    EXPECT_EQ(result.fromVersion, 4);
    for (const char* gone :
         {"Devices_Qty", "Devices_Stock", "CustAcc_Unsettled", "Customer_Balance"})
        EXPECT_FALSE(hasIndex(gone)) << gone;
    EXPECT_TRUE(hasIndex("Devices_InStock"));
    EXPECT_TRUE(hasIndex("Customer_Typ"));
    // Settling sets the amount due to the amount received, 300, so the row's balance and the
    // customer's balance both become zero.
    EXPECT_EQ(Money::fromVariant(ReadValue(db(), "CustAcc", "AmtDue", Where("CID=9"))),
              Money::whole(300));
    EXPECT_EQ(Money::fromVariant(ReadValue(db(), "CustAcc", "Balance", Where("CID=9"))), Money());
    EXPECT_EQ(Money::fromVariant(ReadValue(db(), "Customer", "Balance", Where("CID=9"))), Money());
    const QVariant empty = ReadValue(db(), "Customer", "Balance", Where("CID=10"));
    // The NULL balance of customer 10 must become a stored zero, not stay NULL.
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(Money::fromVariant(empty), Money());

    // Setting the version back to 4 runs the step again; the in-stock index must still be there
    // afterwards.
    db().run("UPDATE CellstoreSchema SET Version=4");
    EXPECT_EQ(schema::ensureSchema(db()).fromVersion, 4);
    EXPECT_TRUE(hasIndex("Devices_InStock"));
}

CELLSTORE_INSTANTIATE_ENGINES(SchemaTest);

} // namespace
