/*
 * Tests for saving a purchase card. Each test fills a LineBuffer with handset or accessory lines
 * and calls SavePurchase with a header from the fixture, then reads the Devices, Purchase, PurchM,
 * SuppAcc and Supplier tables back to check stock, card lines, ledger rows and supplier balances.
 * The cases cover a single-commit save, a repeat accessory purchase, an edited card, payments,
 * counter and zero suppliers, renumbering when two counters collide, concurrent saves, and
 * rollback on failure. Every case runs once per database engine.
 */
#include "documents/PurchaseSave.h"
#include "database/Operations.h"
#include "documents/PurchaseData.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

#include <atomic>
#include <barrier>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// One fixed moment serves as the save time, so date and time columns can be compared exactly; an
// edited card must keep this moment even when it is re-saved days later.
const QDateTime kMorning(QDate(2021, 3, 5), QTime(10, 15, 30));

class PurchaseSaveTest : public EngineTest {
protected:
    // If the base setup failed or skipped the engine, the purchase master data is not added, so a
    // skipped engine never touches a half-made database.
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addPurchaseMasters(db());
    }
    // Builds a card header with number crd, supplier sid and amount paid. userId 3 is what the
    // PurchM USRID check expects; the name and address become the supplier's when the supplier
    // does not exist yet.
    DocumentHeader header(qint64 crd, qint64 sid = 1, Money payment = Money()) {
        DocumentHeader h;
        h.number = crd;
        h.date = kMorning.date();
        h.party = sid;
        h.name = QStringLiteral("Ali Traders");
        h.address = QStringLiteral("Hall Road");
        h.cnic = QStringLiteral("35202-1");
        h.contact = QStringLiteral("0300-1");
        h.paid = payment;
        h.userId = 3;
        return h;
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return test::value(db(), sql, values);
    }
    // Current stock count of the Devices row with key rndt; an unknown key gives a null value,
    // which toInt turns into 0.
    int qty(const QString& rndt) {
        return value("SELECT Qty FROM Devices WHERE RNDT=?", {rndt}).toInt();
    }
};

TEST_P(PurchaseSaveTest, ACardOfThreeHandsetsWritesItsRowsInOneCommit) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    for (int i = 1; i <= 3; ++i)
        buffer.store(handsetLine(i, QStringLiteral("KEY%1").arg(i), imei(i)));
    // Supplier 40 is not in the master data, so saving creates it from the header's name. The
    // apostrophe in the name checks that the name is bound as a value, not pasted into the SQL
    // text.
    auto h = header(1, 40, Money::whole(100)); // a new supplier
    h.name = QStringLiteral("O'Neil Mobiles");
    // The commit count taken before the save shows that all the tables below are written in
    // exactly one commit.
    const int commits = db().commitCount();

    const DocumentSaved saved = SavePurchase(db(), h, buffer, kMorning);

    EXPECT_EQ(db().commitCount(), commits + 1);
    EXPECT_EQ(saved.number, 1);
    EXPECT_FALSE(saved.renumbered);
    // Each handset line counts 100 here, so 3 × 100 = 300 is due; 300 − 100 paid leaves a balance
    // of 200.
    EXPECT_EQ(saved.total, Money::whole(300));
    EXPECT_EQ(saved.balance, Money::whole(200));
    EXPECT_EQ(value("SELECT SName FROM Supplier WHERE SID=40").toString(), "O'Neil Mobiles");
    EXPECT_EQ(Money::fromVariant(value("SELECT Balance FROM Supplier WHERE SID=40")),
              Money::whole(200));
    QSqlQuery d =
        db().run("SELECT RNDT, Qty, ITM, CTID, IME1, Cost, Sale FROM Devices ORDER BY RNDT");
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.value(0).toString(), QStringLiteral("KEY%1").arg(i));
        EXPECT_EQ(d.value(1).toInt(), 1);
        // ITM 0 marks a handset and CTID 1 is its category. Each new handset gets its own Devices
        // row with quantity 1 and sale price 150.
        EXPECT_EQ(d.value(2).toInt(), 0);
        EXPECT_EQ(d.value(3).toInt(), 1);
        EXPECT_EQ(d.value(4).toString(), imei(i));
        EXPECT_EQ(Money::fromVariant(d.value(6)), Money::whole(150));
    }
    EXPECT_FALSE(d.next());
    QSqlQuery p =
        db().run("SELECT SNO, RNDT, Qty, Net, ITM, IME1 FROM Purchase WHERE Crd=1 ORDER BY SNO");
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.value(0).toInt(), i);
        EXPECT_EQ(p.value(1).toString(), QStringLiteral("KEY%1").arg(i));
        EXPECT_EQ(Money::fromVariant(p.value(3)), Money::whole(100));
        EXPECT_EQ(p.value(5).toString(), imei(i));
    }
    EXPECT_FALSE(p.next());
    QSqlQuery m = db().run("SELECT CRD, Dat, STime, SID, SName, USRID FROM PurchM");
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(1).toDate(), kMorning.date());
    EXPECT_EQ(m.value(2).toTime(), kMorning.time());
    EXPECT_EQ(m.value(3).toInt(), 40);
    EXPECT_EQ(m.value(5).toInt(), 3);
    EXPECT_FALSE(m.next());
    QSqlQuery a = db().run("SELECT SNO, SID, RefNo, LOC, Details, BillTot, AmtDue, AmtPaid, "
                           "Balance, Dat FROM SuppAcc");
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toInt(), 1);
    EXPECT_EQ(a.value(1).toInt(), 40);
    EXPECT_EQ(a.value(2).toInt(), 1);
    EXPECT_EQ(a.value(3).toInt(), 1);
    // The ledger text has two spaces before the '#'; the test requires that exact text.
    EXPECT_EQ(a.value(4).toString(), "Purchase card  # :1");
    EXPECT_EQ(Money::fromVariant(a.value(5)), Money::whole(300));
    EXPECT_EQ(Money::fromVariant(a.value(6)), Money::whole(300));
    EXPECT_EQ(Money::fromVariant(a.value(7)), Money::whole(100));
    EXPECT_EQ(Money::fromVariant(a.value(8)), Money::whole(200));
    EXPECT_EQ(a.value(9).toDate(), kMorning.date());
    EXPECT_FALSE(a.next());
    // The lines stay buffered until the screen is cleared.
    EXPECT_EQ(buffer.totals().lines, 3);
}

TEST_P(PurchaseSaveTest, AnAccessoryBoughtAgainKeepsItsCategoryAndType) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    // The first purchase makes the CHG item with 3 in stock.
    buffer.store(accessoryLine(1, "CHG", 3));
    SavePurchase(db(), header(1), buffer, kMorning);
    buffer.empty();
    // The second purchase of CHG (2 at cost 12, sale 20) tries to change the name, company, model,
    // category and type. Only the name, company, model and prices are expected to change; ITM
    // stays 1, CTID stays 2, and quantity grows 3 + 2 = 5.
    BufferLine again = accessoryLine(1, "CHG", 2, 12, 20);
    again.pname = QStringLiteral("Fast charger");
    again.catName = QStringLiteral("1     Phones");
    again.cmp = 2;
    again.mdid = 3;
    again.itm = 0;
    buffer.store(again);
    SavePurchase(db(), header(2), buffer, kMorning);

    QSqlQuery d = db().run("SELECT PName, CMP, MdID, Cost, Sale, ITM, CTID, Qty FROM Devices");
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), "Fast charger");
    EXPECT_EQ(d.value(1).toInt(), 2);
    EXPECT_EQ(d.value(2).toInt(), 3);
    EXPECT_EQ(Money::fromVariant(d.value(3)), Money::whole(12));
    EXPECT_EQ(Money::fromVariant(d.value(4)), Money::whole(20));
    EXPECT_EQ(d.value(5).toInt(), 1);
    EXPECT_EQ(d.value(6).toInt(), 2);
    EXPECT_EQ(d.value(7).toInt(), 5);
    EXPECT_FALSE(d.next());
}

TEST_P(PurchaseSaveTest, AnEditedCardKeepsItsNumberDateAndTime) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    buffer.store(handsetLine(1, "K1", imei(1)));
    buffer.store(handsetLine(2, "K2", imei(2)));
    SavePurchase(db(), header(1), buffer, kMorning);
    // Another card of the same supplier, a day later.
    buffer.empty();
    buffer.store(handsetLine(1, "K9", imei(9)));
    SavePurchase(db(), header(2), buffer, kMorning.addDays(1));

    // Card 1 loaded back two days later: K2 removed, K3 added, moved to supplier 2.
    ASSERT_EQ(buffer.loadDocument(1), 2);
    buffer.deleteLine(2);
    buffer.store(handsetLine(3, "K3", imei(3), 200, 250));
    auto h = header(1, 2, Money::whole(50));
    h.editing = true;
    const DocumentSaved saved = SavePurchase(db(), h, buffer, kMorning.addDays(2));

    // An edited card is saved under its own number: it is not renumbered and it gets no new PurchM
    // row, so there are still two cards.
    EXPECT_EQ(saved.number, 1);
    EXPECT_FALSE(saved.renumbered);
    EXPECT_EQ(value("SELECT Dat FROM PurchM WHERE CRD=1").toDate(), kMorning.date());
    EXPECT_EQ(value("SELECT STime FROM PurchM WHERE CRD=1").toTime(), kMorning.time());
    EXPECT_EQ(value("SELECT SID FROM PurchM WHERE CRD=1").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PurchM").toInt(), 2);
    QStringList keys;
    QSqlQuery p = db().run("SELECT RNDT FROM Purchase WHERE Crd=1 ORDER BY SNO");
    while (p.next())
        keys << p.value(0).toString();
    EXPECT_EQ(keys, (QStringList{"K1", "K3"}));
    // The removed handset keeps its item, out of stock.
    EXPECT_EQ(qty("K2"), 0);
    EXPECT_EQ(qty("K3"), 1);
    // One ledger row for the card, with the card's own date and new total.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SuppAcc WHERE RefNo=1 AND LOC=1").toInt(), 1);
    EXPECT_EQ(value("SELECT Dat FROM SuppAcc WHERE RefNo=1").toDate(), kMorning.date());
    EXPECT_EQ(Money::fromVariant(value("SELECT AmtDue FROM SuppAcc WHERE RefNo=1")),
              Money::whole(300));
    // Card 1 now totals K1 100 + K3 200 = 300; with 50 paid, supplier 2 owes 250.
    EXPECT_EQ(saved.balance, Money::whole(250));
    // The supplier who lost the card is recalculated too.
    EXPECT_EQ(Money::fromVariant(value("SELECT Balance FROM Supplier WHERE SID=1")),
              Money::whole(100));
    // Supplier 1 keeps only card 2 (K9 at 100, nothing paid), so its balance is 100. Card 2's
    // ledger row is expected at SNO 1 once card 1's row has moved to supplier 2.
    EXPECT_EQ(value("SELECT SNO FROM SuppAcc WHERE RefNo=2").toInt(), 1);
}

TEST_P(PurchaseSaveTest, APaymentReplacesTheAmountPaid) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    buffer.store(handsetLine(1, "K1", imei(1), 1000, 1200));
    SavePurchase(db(), header(1, 1, Money::whole(100)), buffer, kMorning);
    // Each payment replaces the amount already recorded rather than adding to it. After 300 the
    // balance is 1000 − 300 = 700; after a later 50 it is 950, not 650. The 100 in the header is
    // overwritten too.
    for (const int paid : {300, 50}) {
        EXPECT_EQ(
            RecordDocumentPayment(db(), traitsOf(DocumentKind::Purchase), 1, 1, Money::whole(paid)),
            Money::whole(1000 - paid));
        EXPECT_EQ(Money::fromVariant(value("SELECT AmtPaid FROM SuppAcc WHERE RefNo=1")),
                  Money::whole(paid));
        EXPECT_EQ(Money::fromVariant(value("SELECT Balance FROM Supplier WHERE SID=1")),
                  Money::whole(1000 - paid));
    }
}

TEST_P(PurchaseSaveTest, ACounterSupplierKeepsNoBalance) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    buffer.store(handsetLine(1, "K1", imei(1)));
    auto h = header(1, 9, Money::whole(100));
    h.name = QStringLiteral("Bilal (walk-in)");
    // Supplier 9 is a counter supplier: it is created with the header's name, but its balance
    // stays zero even though 100 of the 100 due is recorded as paid.
    EXPECT_EQ(SavePurchase(db(), h, buffer, kMorning).balance, Money());
    EXPECT_EQ(Money::fromVariant(value("SELECT Balance FROM Supplier WHERE SID=9")), Money());
    EXPECT_EQ(value("SELECT SName FROM Supplier WHERE SID=9").toString(), "Bilal (walk-in)");
}

// Supplier code 0 buys from nobody in particular: the card and its ledger
// entry are saved, no supplier is made of it.
TEST_P(PurchaseSaveTest, SupplierCodeZeroMakesNoSupplier) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    buffer.store(handsetLine(1, "K1", imei(1)));
    SavePurchase(db(), header(1, 0), buffer, kMorning);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Supplier WHERE SID=0").toInt(), 0);
    EXPECT_EQ(value("SELECT SID FROM PurchM WHERE CRD=1").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SuppAcc WHERE RefNo=1 AND LOC=1 AND SID=0").toInt(), 1);
}

TEST_P(PurchaseSaveTest, ANumberSavedElsewhereMeanwhileGivesTheNextFreeOne) {
    LineBuffer a(db(), DocumentKind::Purchase, "[ A ]");
    LineBuffer b(db(), DocumentKind::Purchase, "[ B ]");
    // Both counters cleared their screens before either saved: both show card 1.
    const qint64 shown = NextNumber(db(), "PurchM", "CRD");
    a.store(handsetLine(1, "KA1", imei(1)));
    b.store(handsetLine(1, "KB1", imei(2)));
    b.store(handsetLine(2, "KB2", imei(3)));
    EXPECT_EQ(SavePurchase(db(), header(shown), a, kMorning).number, 1);
    // The second save finds card 1 taken, so it is stored as card 2 and flagged as renumbered; its
    // own two lines (2 × 100) make up card 2's amount due.
    const DocumentSaved second = SavePurchase(db(), header(shown), b, kMorning);
    EXPECT_EQ(second.number, 2);
    EXPECT_TRUE(second.renumbered);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Purchase WHERE Crd=1").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Purchase WHERE Crd=2").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SuppAcc WHERE LOC=1").toInt(), 2);
    EXPECT_EQ(Money::fromVariant(value("SELECT AmtDue FROM SuppAcc WHERE RefNo=2")),
              Money::whole(200));
}

TEST_P(PurchaseSaveTest, TwoCountersSavingAtOnceNeverShareANumberNorLoseALine) {
    // Two suppliers, so that nothing but the card number and the shared
    // accessories stands between the saves; each counter buys the two
    // accessories in the opposite order. First both counters show the same
    // number, then the second shows the number after the first's.
    constexpr int kRounds = 10;
    constexpr int kHandsets = 5;
    constexpr int kLines = kHandsets + 2;
    // Pass 0 has both counters show the same number. In pass 1 counter B shows one higher, so B's
    // number can collide with the card A saves next. The database is not cleared between passes,
    // so the totals below add up.
    for (const int pass : {0, 1}) {
        SCOPED_TRACE(pass);
        std::barrier start(2);
        std::atomic<int> failures{0};
        const auto counter = [&](const QString& name, qint64 sid) {
            try {
                auto conn = scratch().connect();
                LineBuffer buffer(*conn, DocumentKind::Purchase, name);
                const QStringList accessories =
                    sid == 1 ? QStringList{"ACC1", "ACC2"} : QStringList{"ACC2", "ACC1"};
                for (int round = 0; round < kRounds; ++round) {
                    buffer.empty();
                    // NextNumber is read on each thread's own connection before the barrier, so
                    // both threads can read the same value before either saves.
                    const qint64 shown = NextNumber(*conn, "PurchM", "CRD") + (sid == 2 ? pass : 0);
                    for (int i = 1; i <= kHandsets; ++i)
                        buffer.store(handsetLine(
                            i,
                            QStringLiteral("%1%2%3X%4").arg(name.at(2)).arg(pass).arg(round).arg(i),
                            QString()));
                    for (int i = 0; i < 2; ++i)
                        buffer.store(accessoryLine(kHandsets + 1 + i, accessories[i], 1));
                    // The barrier releases both threads together, so each round's two saves really
                    // overlap.
                    start.arrive_and_wait();
                    SavePurchase(*conn, header(shown, sid), buffer, kMorning);
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
                // Dropping out of the barrier lowers its count, so the surviving thread is not
                // left waiting forever for a partner that has stopped.
                start.arrive_and_drop(); // the other counter goes on alone
            }
        };
        std::thread a(counter, QStringLiteral("[ A ]"), 1);
        std::thread b(counter, QStringLiteral("[ B ]"), 2);
        a.join();
        b.join();
        ASSERT_EQ(failures, 0);

        // Two counters × 10 rounds per pass: 20 cards after pass 0 and 40 after pass 1; each card
        // has 5 handset lines and 2 accessory lines.
        const int cards = 2 * kRounds * (pass + 1);
        EXPECT_EQ(count(db(), "PurchM"), cards);
        EXPECT_EQ(value("SELECT COUNT(DISTINCT CRD) FROM PurchM").toInt(), cards);
        EXPECT_EQ(count(db(), "Purchase"), cards * kLines);
        EXPECT_EQ(count(db(), "SuppAcc"), cards);
        // Every card holds the handsets of one counter's round, and only them.
        QSqlQuery q =
            db().run("SELECT Crd, COUNT(*), MIN(SUBSTR(RNDT, 1, 3)), MAX(SUBSTR(RNDT, 1, 3)) "
                     "FROM Purchase WHERE ITM=0 GROUP BY Crd");
        while (q.next()) {
            EXPECT_EQ(q.value(1).toInt(), kHandsets) << q.value(0).toInt();
            // Grouping the handset lines by card and comparing the smallest and largest key prefix
            // shows that a card never mixes lines from two rounds or two counters.
            EXPECT_EQ(q.value(2).toString(), q.value(3).toString()) << q.value(0).toInt();
        }
        EXPECT_EQ(qty("ACC1"), cards);
        EXPECT_EQ(qty("ACC2"), cards);
        for (const qint64 sid : {1, 2})
            EXPECT_EQ(Money::fromVariant(value("SELECT Balance FROM Supplier WHERE SID=?", {sid})),
                      Money::whole((100 * kHandsets + 2 * 10) * kRounds * (pass + 1)))
                << sid;
    }
}

TEST_P(PurchaseSaveTest, ASaveThatFailsHalfWayLeavesNoTrace) {
    // A table that cannot be reached makes its statement fail.
    for (const char* missing : {"Purchase", "SuppAcc"}) {
        SCOPED_TRACE(missing);
        LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
        // The buffer's lines outlast the LineBuffer object for counter "[ A ]", so lines left by
        // the previous pass are cleared first.
        buffer.empty();
        buffer.store(handsetLine(1, "K1", imei(1)));
        buffer.store(accessoryLine(2, "CHG", 4));
        const int commits = db().commitCount();
        // Renaming the table makes the save fail partway, after the earlier writes of the same
        // transaction have run.
        db().run(QStringLiteral("ALTER TABLE %1 RENAME TO Unreachable").arg(missing));
        EXPECT_THROW(SavePurchase(db(), header(1, 50), buffer, kMorning), DbError);
        db().run(QStringLiteral("ALTER TABLE Unreachable RENAME TO %1").arg(missing));

        // A failed save commits nothing and ends its transaction, so no supplier 50, no card, no
        // stock and no ledger row is left behind.
        EXPECT_EQ(db().commitCount(), commits);
        EXPECT_FALSE(db().inTransaction());
        for (const char* table : {"PurchM", "Purchase", "Devices", "SuppAcc"})
            EXPECT_EQ(count(db(), table), 0) << table;
        EXPECT_EQ(value("SELECT COUNT(*) FROM Supplier WHERE SID=50").toInt(), 0);
        // The two lines stay in the buffer after the failure, ready to be saved again.
        EXPECT_EQ(buffer.totals().lines, 2);
    }
    // The same card saves once the table is back.
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    // A new LineBuffer for the same counter name finds the two lines kept from the failed
    // attempts, so the card saves as number 1 and CHG reaches 4.
    EXPECT_EQ(SavePurchase(db(), header(1, 50), buffer, kMorning).number, 1);
    EXPECT_EQ(qty("CHG"), 4);
}

// Runs every test of this fixture once for each database engine the support code provides.
CELLSTORE_INSTANTIATE_ENGINES(PurchaseSaveTest);

} // namespace
