#include "maintenance/SampleShop.h"

#include "base/Session.h"
#include "database/Recalc.h"
#include "maintenance/DatabaseCheck.h"
#include "shell/Login.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class SampleShopTest : public EngineTest {
protected:
    const FixedClock clock{QDateTime(QDate(2025, 3, 15), QTime(10, 0))};

    std::map<QString, qint64> quantities() {
        std::map<QString, qint64> q;
        QSqlQuery rows = db().run(QStringLiteral("SELECT RNDT, Qty FROM Devices"));
        while (rows.next())
            q[rows.value(0).toString()] = rows.value(1).toLongLong();
        return q;
    }
    qint64 number(const char* sql) { return value(db(), QLatin1String(sql)).toLongLong(); }
};

TEST_P(SampleShopTest, FillsANewDatabaseWithAMonthOfAShop) {
    const SampleShopOutcome outcome = FillSampleShop(db(), clock);
    ASSERT_TRUE(outcome.filled) << outcome.text.toStdString();

    // A few hundred handsets and accessories, every kind of document.
    const qint64 handsets = number("SELECT COUNT(*) FROM Devices WHERE ITM=0");
    EXPECT_GE(handsets, 100);
    EXPECT_LE(handsets, 1000);
    EXPECT_GT(number("SELECT COUNT(*) FROM Devices WHERE ITM=1"), 0);
    for (const char* table : {"PurchM", "PRetM", "InvM", "InvR"})
        EXPECT_GT(count(db(), QLatin1String(table)), 0) << table;
    // Handsets left to sell and customers who owe the shop.
    EXPECT_GT(number("SELECT COUNT(*) FROM Devices WHERE ITM=0 AND Qty>0"), 0);
    EXPECT_GT(number("SELECT COUNT(*) FROM Customer WHERE Balance>0"), 0);

    // Every document lies in the month before today.
    for (const char* table : {"PurchM", "PRetM", "InvM", "InvR", "CustAcc", "SuppAcc"}) {
        QSqlQuery q =
            db().run(QStringLiteral("SELECT MIN(Dat), MAX(Dat) FROM %1").arg(QLatin1String(table)));
        ASSERT_TRUE(q.next());
        EXPECT_GE(q.value(0).toDate(), QDate(2025, 2, 13)) << table;
        EXPECT_LT(q.value(1).toDate(), QDate(2025, 3, 15)) << table;
    }

    // The stock is what the documents make it, and the shop keeps every
    // promise the database check knows of.
    const auto written = quantities();
    RecalcStockQty(db());
    EXPECT_EQ(quantities(), written);
    EXPECT_TRUE(CheckDatabase(db()).isEmpty()) << CheckDatabase(db()).join('\n').toStdString();
}

TEST_P(SampleShopTest, TheDemoUserLogsInWithEveryRight) {
    ASSERT_TRUE(FillSampleShop(db(), clock).filled);
    Session session;
    ASSERT_TRUE(CheckCredentials(db(), QStringLiteral("demo"), QStringLiteral("demo"), session));
    EXPECT_EQ(session.rights, Rights::all());
    // The password is kept hashed, and only it opens the door.
    EXPECT_NE(value(db(), "SELECT PW FROM USR").toString(), QStringLiteral("demo"));
    Session refused;
    EXPECT_FALSE(CheckCredentials(db(), QStringLiteral("demo"), QStringLiteral("Demo"), refused));
}

// A database in use is never filled: not a second time, nor one where the
// shop has begun to enter its own records.
TEST_P(SampleShopTest, LeavesADatabaseInUseAlone) {
    const struct {
        const char* name;
        const char* record;
        const char* table;
    } cases[] = {
        {"a customer", "INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (1, 'Ali', 0, 0)",
         "Customer"},
        {"a user", "INSERT INTO USR (UsrID, Login, PW) VALUES (1, 'clerk', 'x')", "USR"},
        {"a company", "INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')", "Company"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().run(QLatin1String(c.record));
        const SampleShopOutcome outcome = FillSampleShop(db(), clock);
        EXPECT_FALSE(outcome.filled);
        EXPECT_TRUE(outcome.text.contains("only into a new database"))
            << outcome.text.toStdString();
        EXPECT_EQ(count(db(), "Devices"), 0);
        EXPECT_EQ(count(db(), "USR"), c.table == std::string("USR") ? 1 : 0);
        db().run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }

    ASSERT_TRUE(FillSampleShop(db(), clock).filled);
    const int invoices = count(db(), "InvM");
    EXPECT_FALSE(FillSampleShop(db(), clock).filled);
    EXPECT_EQ(count(db(), "InvM"), invoices);
}

CELLSTORE_INSTANTIATE_ENGINES(SampleShopTest);

} // namespace
