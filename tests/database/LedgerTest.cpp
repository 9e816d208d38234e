/*
 * Checks the ledger recalculation and AddLedgerEntry on both the supplier and the customer ledger,
 * using the kKinds table to name each ledger's tables, key and paid columns and its recalculation
 * function. Each test loops over both kinds. It seeds parties and entries through addParty and
 * addEntry, calls the recalculation with a starting number and a party id, then reads back
 * "SNO:RefNo:Balance" strings and the party's Balance. The expectations cover numbering in date
 * order, exact decimal running balances, which rows get rewritten, how counter accounts (Typ 1)
 * end with zero balances, and whether an added entry matches what a recalculation would produce.
 */
#include "database/Operations.h"
#include "database/Recalc.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSqlQuery>

using namespace cellstore;

namespace {

// The supplier and customer ledgers are twins; every case runs on both.
struct LedgerKind {
    // These names are spliced into SQL text with QString::arg, so each must be a plain table or
    // column identifier.
    const char* ledger;
    const char* party;
    const char* key;
    const char* paid;
    // Called as recalc(db, firstNumber, partyId); the tests read its result as the count of rows
    // it rewrote (0 when every row is already right).
    int (*recalc)(Database&, qint64, qint64);
};
const LedgerKind kKinds[] = {
    {"SuppAcc", "Supplier", "SID", "AmtPaid", &RecalcSupplierLedger},
    {"CustAcc", "Customer", "CID", "AmtRec", &RecalcCustomerLedger},
};

// Amounts are kept as text and bound as strings, so a figure such as 0.1 reaches the table as
// written and not as a double.
struct Entry {
    QDate dat;
    int sno;
    int refNo;
    const char* due;
    const char* paid;
};

class LedgerTest : public test::EngineTest {
protected:
    // Passing a null QVariant as balance leaves the party's Balance empty, which the
    // counter-account test needs for party 3.
    void addParty(const LedgerKind& k, int id, int typ, const QVariant& balance = 0) {
        db().run(QStringLiteral("INSERT INTO %1 (%2, Balance, Typ) VALUES (?, ?, ?)")
                     .arg(QLatin1String(k.party), QLatin1String(k.key)),
                 {id, balance, typ});
    }
    // No Balance is written here; in the shown cases a row stays null until a recalculation fills
    // it (see "7:1:null").
    void addEntry(const LedgerKind& k, int id, const Entry& e) {
        db().run(
            QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, AmtDue, %3, LOC) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1)")
                .arg(QLatin1String(k.ledger), QLatin1String(k.key), QLatin1String(k.paid)),
            {e.sno, id, e.dat, e.refNo, QString::fromLatin1(e.due), QString::fromLatin1(e.paid)});
    }
    // "SNO:RefNo:Balance" of one party's rows in SNO order.
    QStringList rows(const LedgerKind& k, int id) {
        // The null check comes before Money::fromVariant because fromVariant turns null into zero,
        // which would hide a balance that was never written.
        QSqlQuery q = db().run(QStringLiteral("SELECT SNO, RefNo, Balance FROM %1 WHERE %2=? "
                                              "ORDER BY SNO")
                                   .arg(QLatin1String(k.ledger), QLatin1String(k.key)),
                               {id});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            q.value(2).isNull() ? QStringLiteral("null")
                                                : Money::fromVariant(q.value(2)).toString());
        return out;
    }
    Money partyBalance(const LedgerKind& k, int id) {
        return Money::fromVariant(ReadValue(db(), QLatin1String(k.party), "Balance",
                                            Where(QStringLiteral("%1=?").arg(k.key), {id})));
    }
};

// Worked order by (Dat, SNO, RefNo): 0.1 due gives 0.1; Ref 4 adds 0.2 for 0.3; Ref 7 pays 0.3 for
// 0; Ref 2 adds 16777217 and pays 0.05 for 16777216.95; Ref 8 adds 1 for 16777217.95.
TEST_P(LedgerTest, RowsAreNumberedInDateOrderWithExactRunningBalances) {
    for (const LedgerKind& k : kKinds) {
        SCOPED_TRACE(k.ledger);
        addParty(k, 1, 0);
        addParty(k, 2, 0);
        // Stored out of order: (Dat, SNO, RefNo) decides.
        addEntry(k, 1, {QDate(2021, 3, 5), 9, 2, "16777217", "0.05"});
        addEntry(k, 1, {QDate(2021, 3, 1), 5, 1, "0.1", "0"});
        addEntry(k, 1, {QDate(2021, 3, 5), 3, 7, "0", "0.3"});
        addEntry(k, 1, {QDate(2021, 3, 5), 3, 4, "0.2", "0"});
        addEntry(k, 1, {QDate(2021, 3, 6), 1, 8, "1", "0"});
        addEntry(k, 2, {QDate(2021, 3, 1), 7, 1, "5", "0"}); // another party: left alone

        // All five rows of party 1 get a new number and balance, so all five are written.
        EXPECT_EQ(k.recalc(db(), 1, 1), 5);
        EXPECT_EQ(rows(k, 1), (QStringList{"1:1:0.1", "2:4:0.3", "3:7:0", "4:2:16777216.95",
                                           "5:8:16777217.95"}));
        EXPECT_EQ(partyBalance(k, 1), *Money::parse("16777217.95"));
        // Party 2 is outside this run: its row keeps SNO 7 and an empty balance, and its party
        // balance reads as zero.
        EXPECT_EQ(rows(k, 2), (QStringList{"7:1:null"}));
        EXPECT_EQ(partyBalance(k, 2), Money());

        // Numbering may start elsewhere.
        k.recalc(db(), 10, 2);
        EXPECT_EQ(rows(k, 2), (QStringList{"10:1:5"}));
        EXPECT_EQ(partyBalance(k, 2), Money::whole(5));
    }
}

TEST_P(LedgerTest, RowsAlreadyRightAreNotWrittenAgain) {
    for (const LedgerKind& k : kKinds) {
        SCOPED_TRACE(k.ledger);
        addParty(k, 1, 0);
        addEntry(k, 1, {QDate(2021, 3, 1), 1, 1, "100", "0"});
        addEntry(k, 1, {QDate(2021, 3, 2), 2, 2, "50", "20"});
        addEntry(k, 1, {QDate(2021, 3, 3), 3, 3, "0", "30"});
        // Balances run 100, 130 (100+50-20), 100 (130-30); the second call finds every row right
        // and writes none.
        EXPECT_EQ(k.recalc(db(), 1, 1), 3);
        EXPECT_EQ(k.recalc(db(), 1, 1), 0);

        const QString table = QLatin1String(k.ledger);
        // The last row's amount changes: only it is written.
        db().run(QStringLiteral("UPDATE %1 SET AmtDue=5 WHERE RefNo=3").arg(table));
        // AmtDue 0→5 on the last row changes only its balance (100 becomes 105).
        EXPECT_EQ(k.recalc(db(), 1, 1), 1);
        // An empty balance counts as wrong.
        db().run(QStringLiteral("UPDATE %1 SET Balance=NULL WHERE RefNo=2").arg(table));
        EXPECT_EQ(k.recalc(db(), 1, 1), 1);
        // The first row's amount shifts every balance after it.
        db().run(QStringLiteral("UPDATE %1 SET AmtDue=90 WHERE RefNo=1").arg(table));
        // With 90 due first, the balances become 90, 120 and 95, so all three rows change.
        EXPECT_EQ(k.recalc(db(), 1, 1), 3);
        // An earlier entry renumbers every row after it.
        addEntry(k, 1, {QDate(2021, 2, 1), 4, 4, "0", "0"});
        // The new 1 February entry sorts first, so each of the four rows gets a new SNO and must
        // be written.
        EXPECT_EQ(k.recalc(db(), 1, 1), 4);
        EXPECT_EQ(rows(k, 1), (QStringList{"1:4:0", "2:1:90", "3:2:120", "4:3:95"}));
        EXPECT_EQ(partyBalance(k, 1), Money::whole(95));
    }
}

TEST_P(LedgerTest, CounterAccountsNeverKeepABalance) {
    for (const LedgerKind& k : kKinds) {
        SCOPED_TRACE(k.ledger);
        // Typ 1 marks a counter account here; party 1 starts with a balance of 700, which the
        // recalculation must clear.
        addParty(k, 1, 1, 700);
        addParty(k, 2, 1, 40); // another counter account
        addParty(k, 3, 0, QVariant());
        addEntry(k, 1, {QDate(2021, 3, 1), 1, 1, "500", "200"});
        addEntry(k, 1, {QDate(2021, 3, 2), 2, 2, "300", "300"});
        addEntry(k, 2, {QDate(2021, 3, 2), 1, 3, "40", "0"});

        k.recalc(db(), 1, 1);
        const QString table = QLatin1String(k.ledger);
        // The recalculation settles its own party; the others are settled by
        // the housekeeping at the program's start.
        EXPECT_EQ(CountRows(db(), table,
                            Where(QStringLiteral("%1=1 AND AmtDue=%2 AND Balance=0")
                                      .arg(QLatin1String(k.key), QLatin1String(k.paid)))),
                  2);
        EXPECT_EQ(partyBalance(k, 1), Money());
        // Party 2, another counter account, still has AmtDue 40 because only party 1 was
        // recalculated.
        EXPECT_EQ(CountRows(db(), table, Where(QStringLiteral("%1=2 AND AmtDue=40").arg(k.key))),
                  1);
        EXPECT_TRUE(ReadValue(db(), QLatin1String(k.party), "Balance",
                              Where(QStringLiteral("%1=3").arg(k.key)))
                        .isNull());
        // After settling, every ledger row has equal amounts and a zero, non-null balance, and
        // every party balance is zero and present, including ordinary party 3, whose balance was
        // empty.
        SettleCounterAccounts(db());
        QSqlQuery q = db().run(
            QStringLiteral("SELECT AmtDue, %1, Balance FROM %2").arg(QLatin1String(k.paid), table));
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
            EXPECT_FALSE(q.value(2).isNull());
            EXPECT_EQ(Money::fromVariant(q.value(2)), Money());
        }
        EXPECT_EQ(n, 3);
        for (int id : {1, 2, 3}) {
            const QVariant b = ReadValue(db(), QLatin1String(k.party), "Balance",
                                         Where(QStringLiteral("%1=?").arg(k.key), {id}));
            EXPECT_FALSE(b.isNull()) << id;
            EXPECT_EQ(Money::fromVariant(b), Money()) << id;
        }
        // Nothing is left for the recalculation to write once the accounts are settled.
        EXPECT_EQ(k.recalc(db(), 1, 1), 0);
    }
}

// A document's entry added to a ledger lands where entering it under the
// party's next number and recalculating puts it, with the same numbers and
// balances: before later dates, after its own day's entries (and around
// entries without a number or date as the engine orders them).
TEST_P(LedgerTest, AnAddedEntryLandsWhereARecalculationPutsIt) {
    const QDate day(2021, 3, 5);
    const struct {
        const char* what;
        int typ;
        std::vector<Entry> entries;
        // A null QVariant means no column is blanked; otherwise it names the column set to NULL on
        // the RefNo 3 rows of both parties.
        QVariant nullColumn; // "SNO" or "Dat": made empty on the entry with RefNo 3
    } cases[] = {
        {"an empty ledger", 0, {}, {}},
        {"the latest entry", 0, {{day.addDays(-2), 1, 1, "100", "0"}, {day, 2, 2, "50", "20"}}, {}},
        {"entries of later days follow it",
         0,
         {{day.addDays(-1), 1, 1, "100", "0"},
          {day.addDays(1), 2, 2, "0", "30"},
          {day.addDays(2), 3, 3, "5", "0"}},
         {}},
        {"an entry of its day without a number",
         0,
         {{day, 1, 1, "100", "0"}, {day, 2, 2, "7", "0"}, {day, 3, 3, "9", "1"}},
         QStringLiteral("SNO")},
        {"an entry without a date",
         0,
         {{day.addDays(-1), 1, 1, "100", "0"}, {day, 2, 2, "7", "0"}, {day, 3, 3, "9", "1"}},
         QStringLiteral("Dat")},
        {"a counter account", 1, {{day, 1, 1, "100", "40"}, {day.addDays(1), 2, 2, "10", "0"}}, {}},
    };
    for (const LedgerKind& k : kKinds) {
        const QString table = QLatin1String(k.ledger);
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(table, QLatin1String(c.what)).toStdString());
            // Both tables are emptied for each case, so parties 1 and 2 start with identical rows.
            db().run(QStringLiteral("DELETE FROM %1").arg(table));
            db().run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(k.party)));
            // Party 1 by a recalculation, party 2 by the added entry.
            for (int id : {1, 2}) {
                addParty(k, id, c.typ);
                for (const Entry& e : c.entries)
                    addEntry(k, id, e);
                if (c.nullColumn.isValid())
                    db().run(QStringLiteral("UPDATE %1 SET %2=NULL WHERE RefNo=3")
                                 .arg(table, c.nullColumn.toString()));
            }
            const NewLedgerEntry entry{day,
                                       QStringLiteral("Sale Inv # :9"),
                                       Money::whole(70),
                                       Money::whole(70),
                                       Money::whole(20),
                                       2,
                                       9,
                                       1};
            // Party 1 gets the same entry by hand under its highest SNO plus one with a zero
            // Balance. The recalculation on the next line then moves the entry into place and
            // fixes the numbers.
            db().run(QStringLiteral("INSERT INTO %1 (Dat, Details, %2, BillTot, AmtDue, %3, USRID, "
                                    "SNO, RefNo, LOC, Balance) VALUES (?, ?, 1, 70, 70, 20, 2, "
                                    "(SELECT COALESCE(MAX(SNO), 0) + 1 FROM %1 WHERE %2=1), 9, "
                                    "1, 0)")
                         .arg(table, QLatin1String(k.key), QLatin1String(k.paid)),
                     {day, entry.details});
            k.recalc(db(), 1, 1);
            // The ledger table name picks the side; the returned Money must equal the balance the
            // recalculation gave party 1.
            const Money balance = AddLedgerEntry(
                db(),
                table == QLatin1String("CustAcc") ? LedgerSide::Customer : LedgerSide::Supplier, 2,
                entry);
            EXPECT_EQ(rows(k, 2), rows(k, 1));
            EXPECT_EQ(partyBalance(k, 2), partyBalance(k, 1));
            EXPECT_EQ(balance, partyBalance(k, 1));
            // One RefNo 9 row per party; on a counter account its AmtDue ends at 20, equal to the
            // 20 paid, otherwise it stays 70.
            EXPECT_EQ(CountRows(db(), table,
                                Where(QStringLiteral("RefNo=9 AND AmtDue=%1")
                                          .arg(c.typ == 1 ? QStringLiteral("20")
                                                          : QStringLiteral("70")))),
                      2);
        }
    }
}

CELLSTORE_INSTANTIATE_ENGINES(LedgerTest);

} // namespace
