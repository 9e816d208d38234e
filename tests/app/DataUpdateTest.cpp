#include "app/DataUpdate.h"
#include "database/Operations.h"
#include "database/schema/Schema.h"
#include "database/schema/Views.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace cellstore;

namespace {

const QString kImeiA1 = QStringLiteral("356000000000031");
const QString kImeiA2 = QStringLiteral("356000000000032");
const QString kImeiB1 = QStringLiteral("356000000000041");

// A database as older versions of the program left it: the document lines
// without IMEIs, invoices without their totals, no row identities, and a
// relationship from the items to their category.
const char* const kOldTables[] = {
    "CREATE TABLE Info (NBR INTEGER PRIMARY KEY, Vallu TEXT, Vallu2 TEXT, FileLength TEXT)",
    "CREATE TABLE Company (CMP INTEGER PRIMARY KEY, CName TEXT)",
    "CREATE TABLE DevModels (MdID INTEGER PRIMARY KEY, MdName TEXT, Cmp INTEGER)",
    "CREATE TABLE Category (CTID INTEGER PRIMARY KEY, CatName TEXT)",
    "CREATE TABLE Customer (CID INTEGER PRIMARY KEY, CName TEXT, Address TEXT, Contact TEXT, "
    "CNIC TEXT, Balance NUMERIC, Typ INTEGER)",
    "CREATE TABLE Supplier (SID INTEGER PRIMARY KEY, SName TEXT, Address TEXT, Contact TEXT, "
    "CNIC TEXT, Balance NUMERIC, Typ INTEGER)",
    "CREATE TABLE Devices (RNDT VARCHAR(20) PRIMARY KEY, ITM INTEGER, PName TEXT, CMP INTEGER, "
    "MdID INTEGER, CTID INTEGER, IME1 VARCHAR(20), IME2 VARCHAR(20), IME3 VARCHAR(20), "
    "IME4 VARCHAR(20), Cost NUMERIC, Sale NUMERIC, Qty INTEGER, "
    "CONSTRAINT devices_ctid_fk FOREIGN KEY (CTID) REFERENCES Category (CTID))",
    "CREATE TABLE PurchM (CRD INTEGER PRIMARY KEY, Dat DATE, STime TEXT, SID INTEGER, SName TEXT, "
    "Address TEXT, CNIC TEXT, Contact TEXT, USRID INTEGER)",
    "CREATE TABLE PRetM (Crd INTEGER PRIMARY KEY, Dat DATE, STime TEXT, SID INTEGER, SName TEXT, "
    "Address TEXT, CNIC TEXT, Contact TEXT, USRID INTEGER)",
    "CREATE TABLE InvM (InvNo INTEGER PRIMARY KEY, Dat DATE, STime TEXT, CID INTEGER, CName TEXT, "
    "Address TEXT, CNIC TEXT, Contact TEXT, USRID INTEGER)",
    "CREATE TABLE InvR (InvNo INTEGER PRIMARY KEY, Dat DATE, STime TEXT, CID INTEGER, CName TEXT, "
    "Address TEXT, CNIC TEXT, Contact TEXT, USRID INTEGER)",
    "CREATE TABLE Purchase (Crd INTEGER, SNO INTEGER, RNDT VARCHAR(20), Cost NUMERIC, "
    "Sale NUMERIC, Qty INTEGER, Net NUMERIC, ITM INTEGER)",
    "CREATE TABLE PReturn (Crd INTEGER, SNO INTEGER, RNDT VARCHAR(20), Cost NUMERIC, "
    "Sale NUMERIC, Qty INTEGER, Net NUMERIC)",
    "CREATE TABLE Invoice (InvNo INTEGER, SNO INTEGER, RNDT VARCHAR(20), Cost NUMERIC, "
    "Sale NUMERIC, Qty INTEGER, Net NUMERIC, Profit NUMERIC)",
    "CREATE TABLE InvoiceR (InvNo INTEGER, SNO INTEGER, RNDT VARCHAR(20), Cost NUMERIC, "
    "Sale NUMERIC, Qty INTEGER, Net NUMERIC, Profit NUMERIC)",
    "CREATE TABLE CustAcc (SNO INTEGER, CID INTEGER, Dat DATE, RefNo INTEGER, Details TEXT, "
    "BillTot NUMERIC, AmtDue NUMERIC, AmtRec NUMERIC, Balance NUMERIC, LOC INTEGER, "
    "USRID INTEGER)",
    "CREATE TABLE SuppAcc (SNO INTEGER, SID INTEGER, Dat DATE, RefNo INTEGER, Details TEXT, "
    "BillTot NUMERIC, AmtDue NUMERIC, AmtPaid NUMERIC, Balance NUMERIC, LOC INTEGER, "
    "USRID INTEGER)",
};

const char* const kOldRows[] = {
    "INSERT INTO Info (NBR, Vallu, Vallu2) VALUES (1, 'Mobile Zone', '1'), (2, 'Main Road', '1'), "
    "(3, '0300', '1'), (4, NULL, '1'), (5, NULL, '1'), (6, NULL, '1'), (8, NULL, '0'), "
    "(9, NULL, NULL), (10, NULL, '2'), (11, NULL, '0'), (12, NULL, '0'), (13, NULL, '0'), "
    "(18, NULL, NULL), (19, 'Thanks', NULL), (20, NULL, '0'), (21, NULL, NULL)",
    "INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')",
    "INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)",
    "INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')",
    "INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES (1, 'Ali', 0, 0)",
    "INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (1, 'Bilal', 0, 0)",
    "INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, IME3, IME4, Cost, Sale, "
    "Qty) VALUES ('H1', 0, 'Nokia 3310', 1, 1, 1, '356000000000031', '356000000000032', '', '', "
    "100, 150, 0), ('H2', 0, 'Nokia 105', 1, 1, 1, '356000000000041', '', '', '', 80, 90, 0), "
    "('A1', 1, 'Charger', 1, 1, 1, '', '', '', '', 5, 9, 3)",
    "INSERT INTO PurchM (CRD, SID, SName) VALUES (1, 1, 'Ali')",
    "INSERT INTO Purchase (Crd, SNO, RNDT, Cost, Sale, Qty, Net, ITM) VALUES "
    "(1, 1, 'H1', 100, 150, 1, 100, 0), (1, 2, 'H2', 80, 90, 1, 80, 0), "
    "(1, 3, 'A1', 5, 9, 5, 25, 1)",
    "INSERT INTO PRetM (Crd, SID, SName) VALUES (1, 1, 'Ali')",
    "INSERT INTO PReturn (Crd, SNO, RNDT, Cost, Sale, Qty, Net) VALUES (1, 1, 'H2', 90, 80, 1, 80)",
    "INSERT INTO InvM (InvNo, CID, CName) VALUES (1, 1, 'Bilal'), (2, 1, 'Bilal')",
    "INSERT INTO Invoice (InvNo, SNO, RNDT, Cost, Sale, Qty, Net, Profit) VALUES "
    "(1, 1, 'H1', 100, 500, 1, 500, 400), (2, 1, 'A1', 5, 9, 2, 18, 8)",
    "INSERT INTO InvR (InvNo, CID, CName) VALUES (1, 1, 'Bilal')",
    "INSERT INTO InvoiceR (InvNo, SNO, RNDT, Cost, Sale, Qty, Net, Profit) VALUES "
    "(1, 1, 'H1', 100, 500, 1, 500, 400)",
    // Invoice 1 has its ledger row; invoice 2 has none, only a sale return of the same number.
    "INSERT INTO CustAcc (SNO, CID, RefNo, Details, BillTot, AmtDue, AmtRec, Balance, LOC) VALUES "
    "(1, 1, 1, 'Sale Inv # :1', 500, 500, 200, 300, 1), "
    "(2, 1, 2, 'Sale Return Invoice # :2', 90, 0, 90, 210, 2)",
};

class DataUpdateTest : public test::EngineTest {
protected:
    bool withSchema() const override { return false; }

    void buildOldDatabase() {
        for (const char* sql : kOldTables)
            db().run(QString::fromLatin1(sql));
        for (const char* sql : kOldRows)
            db().run(QString::fromLatin1(sql));
    }

    // Everything the upgrade may touch, as text, to compare runs.
    QString snapshot() {
        QStringList out;
        for (const char* sql : {"SELECT InvNo, BillTot, Rec, PrevBal FROM InvM ORDER BY InvNo",
                                "SELECT InvNo, RNDT, IME1, IME2 FROM Invoice ORDER BY InvNo, SNO",
                                "SELECT InvNo, RNDT, IME1, IME2 FROM InvoiceR ORDER BY InvNo, SNO",
                                "SELECT Crd, RNDT, IME1, IME2 FROM Purchase ORDER BY Crd, SNO",
                                "SELECT Crd, RNDT, IME1, IME2 FROM PReturn ORDER BY Crd, SNO",
                                "SELECT NBR, Vallu, Vallu2 FROM Info ORDER BY NBR",
                                "SELECT RNDT, CTID, Qty FROM Devices ORDER BY RNDT",
                                "SELECT RowID, SNO, RefNo, Balance FROM CustAcc ORDER BY RowID",
                                "SELECT InvNo, RNDT, IME1 FROM QInvoice ORDER BY InvNo"}) {
            QSqlQuery q = db().run(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
                out << row.join(QLatin1Char('|'));
            }
        }
        for (const auto& v : schema::upgradeViews())
            out << v.name + (db().viewExists(v.name) ? QStringLiteral(" exists")
                                                     : QStringLiteral(" missing"));
        return out.join(QLatin1Char('\n'));
    }

    QString lineImeis(const QString& table, const QString& key, int number) {
        const RowFields f = ReadRowFields(
            db(),
            QStringLiteral("SELECT IME1, IME2 FROM %1 WHERE %2=? ORDER BY SNO").arg(table, key),
            {number}, 2);
        return f[0].toString() + QLatin1Char('/') + f[1].toString();
    }

    QString invoiceTotals(int invNo) {
        const RowFields f =
            ReadRowFields(db(), "SELECT BillTot, Rec, PrevBal FROM InvM WHERE InvNo=?", {invNo}, 3);
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            parts << (f[static_cast<size_t>(i)].isNull()
                          ? QStringLiteral("null")
                          : Money::fromVariant(f[static_cast<size_t>(i)]).toString());
        return parts.join(QLatin1Char('/'));
    }

    QString marker() { return ReadValue(db(), "Info", "Vallu2", Where("NBR=20")).toString(); }

    // Items found by a part of their name, through the name-search index.
    int itemsNamed(const QString& part) {
        return CountRows(
            db(), "Devices",
            Where(db().dialect().deviceNameContains(), {Dialect::containsPattern(part)}));
    }

    void addDeviceWithoutCategoryRow() {
        db().run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, Qty) "
                 "VALUES ('X9', 1, 'Loose', 1, 1, 99, 0)");
    }
};

TEST_P(DataUpdateTest, AnOlderDatabaseIsBroughtUpToDateOnce) {
    buildOldDatabase();
    ASSERT_THROW(addDeviceWithoutCategoryRow(), DbError); // the old relationship holds

    schema::ensureSchema(db());
    // The upgrade makes its own views; it must not rely on anyone else's.
    for (const auto& v : schema::upgradeViews())
        db().run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v.name));
    EXPECT_TRUE(UpgradeCheck(db()));

    for (const char* table : {"Invoice", "Purchase", "InvoiceR", "PReturn"}) {
        const QStringList cols = db().columns(QString::fromLatin1(table));
        EXPECT_TRUE(cols.contains("ime1") && cols.contains("ime2")) << table;
    }
    const QStringList invm = db().columns("InvM");
    for (const char* c : {"prevbal", "billtot", "rec"})
        EXPECT_TRUE(invm.contains(QString::fromLatin1(c))) << c;

    // The lines carry their items' first two IMEIs.
    EXPECT_EQ(lineImeis("Invoice", "InvNo", 1), kImeiA1 + "/" + kImeiA2);
    EXPECT_EQ(lineImeis("InvoiceR", "InvNo", 1), kImeiA1 + "/" + kImeiA2);
    EXPECT_EQ(lineImeis("PReturn", "Crd", 1), kImeiB1 + "/");
    EXPECT_EQ(lineImeis("Purchase", "Crd", 1), kImeiA1 + "/" + kImeiA2);
    EXPECT_EQ(lineImeis("Invoice", "InvNo", 2), "/");

    for (const auto& v : schema::upgradeViews())
        EXPECT_TRUE(db().viewExists(v.name)) << v.name.toStdString();
    EXPECT_EQ(ReadValue(db(), "QInvoice", "IME2", Where("InvNo=1")).toString(), kImeiA2);
    EXPECT_EQ(ReadValue(db(), "QStockRet", "IME1", Where("Crd=1")).toString(), kImeiB1);

    // Totals from the invoice's own ledger row (Loc 1); none gives 0.
    EXPECT_EQ(invoiceTotals(1), "500/200/0");
    EXPECT_EQ(invoiceTotals(2), "0/0/0");

    EXPECT_EQ(marker(), "1");
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=20")).toString(), "..");
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=21")).toString(), "..");
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=19")).toString(), "Thanks");

    // Items may now name a category that is not listed.
    EXPECT_NO_THROW(addDeviceWithoutCategoryRow());
    // Old and new items are found by name.
    EXPECT_EQ(itemsNamed("3310"), 1);
    EXPECT_EQ(itemsNamed("oos"), 1);

    // Everything again: nothing changes and nothing fails.
    const QString before = snapshot();
    EXPECT_EQ(schema::ensureSchema(db()).fromVersion, schema::currentVersion());
    EXPECT_FALSE(UpgradeCheck(db()));
    EXPECT_EQ(RunUpgradeSteps(db()), QList<int>{});
    EXPECT_EQ(snapshot(), before);
}

class DataUpdateCurrentTest : public test::EngineTest {
protected:
    QString marker() { return ReadValue(db(), "Info", "Vallu2", Where("NBR=20")).toString(); }
};

// A database of the current shape whose items still carry the relationship
// to their category. Returns the connection to go on with.
std::unique_ptr<Database> withCategoryKey(Database& db, const test::ScratchDatabase& scratch) {
    if (db.engine() == Engine::Postgres) {
        db.run("ALTER TABLE Devices ADD CONSTRAINT devices_ctid_fk FOREIGN KEY (CTID) "
               "REFERENCES Category (CTID)");
        return scratch.connect();
    }
    // SQLite adds a relationship only by a new table definition.
    db.run("PRAGMA writable_schema=ON");
    db.run("UPDATE sqlite_master SET sql=replace(sql, 'Qty INTEGER DEFAULT 1', 'Qty INTEGER "
           "DEFAULT 1, CONSTRAINT devices_ctid_fk FOREIGN KEY (CTID) REFERENCES Category (CTID)') "
           "WHERE type='table' AND name='Devices'");
    db.run("PRAGMA writable_schema=OFF");
    return scratch.connect();
}

TEST_P(DataUpdateCurrentTest, DroppingTheCategoryKeyKeepsTheItemsIndexedAndSearchable) {
    test::addMasters(db());
    test::addDevice(db(), "H1");
    auto conn = withCategoryKey(db(), scratch());
    Database& d = *conn;
    const auto addLoose = [&](const QString& rndt, const QString& name) {
        d.run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1) "
              "VALUES (?, 0, ?, 1, 1, 99, ?)",
              {rndt, name, rndt + QStringLiteral("-IMEI")});
    };
    ASSERT_THROW(addLoose("X1", "Galaxy A52"), DbError);

    EXPECT_EQ(RunUpgradeSteps(d), QList<int>{});
    EXPECT_NO_THROW(addLoose("X1", "Galaxy A52"));
    const auto named = [&](const char* part) {
        return CountRows(d, "Devices",
                         Where(d.dialect().deviceNameContains(),
                               {Dialect::containsPattern(QString::fromLatin1(part))}));
    };
    EXPECT_EQ(named("Item H1"), 1);
    EXPECT_EQ(named("laxy"), 1);
    const QString indexQuery = d.engine() == Engine::Sqlite
                                   ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE "
                                                    "type='index' AND lower(name)=lower(?)")
                                   : QStringLiteral("SELECT 1 FROM pg_indexes WHERE "
                                                    "lower(indexname)=lower(?)");
    for (const char* index : {"Devices_IME1", "Devices_MdID", "Devices_InStock"})
        EXPECT_TRUE(d.run(indexQuery, {QString::fromLatin1(index)}).next()) << index;
}

TEST_P(DataUpdateCurrentTest, ADatabaseThatHasEverythingStillCompletesTheUpgrade) {
    test::addMasters(db());
    test::addDevice(db(), "H1", 0, {"356000000000051", "356000000000052"});
    test::addInvoice(db(), 1, {{"H1"}});
    test::addInvoice(db(), 2, {});
    test::addInvoice(db(), 3, {});
    db().run("UPDATE InvM SET BillTot=750, Rec=100, PrevBal=5 WHERE InvNo=1");
    db().run("UPDATE InvM SET BillTot=0, Rec=7, PrevBal=9 WHERE InvNo=2");
    db().run("INSERT INTO CustAcc (SNO, CID, RefNo, BillTot, AmtDue, AmtRec, LOC) VALUES "
             "(1, 1, 1, 999, 999, 1, 1), (2, 1, 2, 300, 300, 100, 1)");

    EXPECT_EQ(RunUpgradeSteps(db()), QList<int>{});
    EXPECT_EQ(marker(), "1");
    const auto totals = [&](int invNo) {
        const RowFields f =
            ReadRowFields(db(), "SELECT BillTot, Rec, PrevBal FROM InvM WHERE InvNo=?", {invNo}, 3);
        return QStringLiteral("%1/%2/%3")
            .arg(Money::fromVariant(f[0]).toString(), Money::fromVariant(f[1]).toString(),
                 Money::fromVariant(f[2]).toString());
    };
    EXPECT_EQ(totals(1), "750/100/5"); // already filled: untouched
    EXPECT_EQ(totals(2), "300/100/0");
    EXPECT_EQ(totals(3), "0/0/0");
    EXPECT_EQ(ReadValue(db(), "Invoice", "IME1", Where("InvNo=1")).toString(), "356000000000051");
}

TEST_P(DataUpdateCurrentTest, TheMarkerDecidesWhetherTheUpgradeRuns) {
    const struct {
        QVariant marker;
        bool runs;
    } cases[] = {
        {QVariant(), true},
        {QStringLiteral("0"), true},
        {QStringLiteral("1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker.isNull() ? "empty" : c.marker.toString().toStdString());
        db().run("UPDATE Info SET Vallu2=? WHERE NBR=20", {c.marker});
        db().run("UPDATE Info SET Vallu=NULL WHERE NBR=21");
        EXPECT_EQ(UpgradeCheck(db()), c.runs);
        EXPECT_EQ(marker(), c.runs ? "1" : c.marker.toString());
        EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=21")).isNull(), !c.runs);
    }
}

CELLSTORE_INSTANTIATE_ENGINES(DataUpdateTest);
CELLSTORE_INSTANTIATE_ENGINES(DataUpdateCurrentTest);

} // namespace
