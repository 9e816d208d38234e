/*
 * Exercises CheckDatabase, which returns one readable line per broken rule and an empty list when
 * the data agree. An empty database and the consistent sample shop both pass. A table of cases
 * each breaks one rule of the shop with one SQL statement and expects a named message. Problems of
 * one kind are capped at twenty, followed by a count line. An SQLite-only case writes a row with
 * foreign keys switched off.
 */
#include "maintenance/DatabaseCheck.h"
#include "database/schema/Schema.h"
#include "maintenance/MaintenanceData.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class DatabaseCheckTest : public EngineTest {};

TEST_P(DatabaseCheckTest, AWholeShopKeepsEveryPromise) {
    // On failure the streamed text lists every problem found, which names the broken rule.
    EXPECT_TRUE(CheckDatabase(db()).isEmpty()) << CheckDatabase(db()).join('\n').toStdString();
    addWholeShop(db());
    EXPECT_TRUE(CheckDatabase(db()).isEmpty()) << CheckDatabase(db()).join('\n').toStdString();
}

// Each case breaks one promise of the whole shop with one statement; the
// check must name it.
TEST_P(DatabaseCheckTest, NamesEachBrokenPromise) {
    // Worked figures of the shop: the supplier ledger runs 300 billed minus 100 paid to 200, and
    // the customer ledger runs 100 billed minus 40 received to 60. Item B was bought once, so it
    // moves 1; item C was bought and returned, so it moves 0. With Typ set to 1 the check expects
    // the customer's running balance to stay 0.
    const struct {
        const char* name;
        const char* breaking;
        const char* expected;
    } cases[] = {
        {"header without lines", "DELETE FROM Purchase WHERE Crd=1",
         "Purchase card 1 has no lines."},
        {"line naming no item", "DELETE FROM Devices WHERE RNDT='B'",
         "A line of purchase card 1 names item B, which is not in Devices."},
        {"document without ledger entry", "DELETE FROM CustAcc",
         "Sale invoice 1 has no ledger entry."},
        {"two ledger entries",
         "INSERT INTO SuppAcc (SNO, SID, Dat, RefNo, BillTot, AmtDue, AmtPaid, Balance, LOC) "
         "VALUES (2, 1, '2021-03-06', 1, 300, 0, 0, 200, 1)",
         "Purchase card 1 has 2 ledger entries instead of one."},
        {"entry under another party", "UPDATE CustAcc SET CID=2",
         "Sale invoice 1 is entered in the ledger of another customer than its own (1)."},
        {"entry for another total", "UPDATE CustAcc SET BillTot=90",
         "Sale invoice 1 is entered in the ledger for 90, but its lines come to 100."},
        {"quantity off its movements", "UPDATE Devices SET Qty=5 WHERE RNDT='B'",
         "Item B (Item B) shows quantity 5, but its documents move 1."},
        {"returned item still in stock", "UPDATE Devices SET Qty=1 WHERE RNDT='C'",
         "Item C (Item C) shows quantity 1, but its documents move 0."},
        {"sale return without ledger entry", "DELETE FROM CustAcc WHERE LOC=2",
         "Sale return 1 has no ledger entry."},
        {"purchase return for another total", "UPDATE PReturn SET Net=80",
         "Purchase return 1 is entered in the ledger for 100, but its lines come to 80."},
        {"running balance", "UPDATE SuppAcc SET Balance=250",
         "Supplier 1's ledger: the entry of 05-Mar-2021 (Doc) shows balance 250; the running "
         "balance is 200."},
        {"party balance", "UPDATE Customer SET Balance=70 WHERE CID=1",
         "Customer 1 shows balance 70; the ledger ends at 60."},
        {"counter account keeping a balance", "UPDATE Customer SET Typ=1 WHERE CID=1",
         "Customer 1's ledger: the entry of 05-Mar-2021 (Doc) shows balance 60; the running "
         "balance is 0."},
    };
    // Each round first empties the shop's tables and rebuilds the shop, so a breaking statement
    // from an earlier case cannot leak into the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"InvM", "InvR", "PRetM", "PurchM", "Purchase", "Devices",
                                  "CustAcc", "SuppAcc", "Customer", "Supplier", "Company",
                                  "DevModels", "Category", "BStat", "Bank", "Expenses", "ExpHead"})
            db().run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addWholeShop(db());
        // Only the expected message is required; a breaking statement may trip other checks too.
        db().run(QString::fromLatin1(c.breaking));
        const QStringList found = CheckDatabase(db());
        EXPECT_TRUE(found.contains(QString::fromLatin1(c.expected)))
            << found.join('\n').toStdString();
    }
}

// Twenty-five invoice headers without lines are created. Twenty are listed, and the remaining 25 −
// 20 = 5 are counted in one summary line.
TEST_P(DatabaseCheckTest, ReportsAtMostTwentyOfAKindAndCountsTheRest) {
    addMasters(db());
    for (int i = 1; i <= 25; ++i)
        db().run(QStringLiteral("INSERT INTO InvM (InvNo, Dat, CID) VALUES (?, ?, 1)"),
                 {i, QDate(2021, 3, 5)});
    const QStringList found = CheckDatabase(db());
    EXPECT_EQ(found.filter("has no lines.").size(), 20);
    EXPECT_TRUE(found.contains("... and 5 more like the one above."))
        << found.join('\n').toStdString();
}

CELLSTORE_INSTANTIATE_ENGINES(DatabaseCheckTest);

// SQLite keeps its foreign keys only while they are switched on; a row written
// while they were off is found by the engine's own check.
TEST(DatabaseCheckSqliteTest, FindsRowsWrittenPastTheForeignKeys) {
    ScratchDatabase scratch(Engine::Sqlite);
    auto db = scratch.connect();
    schema::ensureSchema(*db);
    // Switched off on this connection only, so the insert below is not rejected.
    db->run(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // The line names invoice 7, which has no InvM row. The engine's foreign-key check and the
    // header check each report it.
    db->run(QStringLiteral("INSERT INTO Invoice (InvNo, SNO, RNDT, Qty, Net) VALUES (7, 1, 'X', 1, "
                           "0)"));
    const QStringList found = CheckDatabase(*db);
    EXPECT_TRUE(found.contains("A row of Invoice names a row of InvM that does not exist."))
        << found.join('\n').toStdString();
    EXPECT_TRUE(found.contains("Lines of sale invoice 7 have no document header."));
}

} // namespace
