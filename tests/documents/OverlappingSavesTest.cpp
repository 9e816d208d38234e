// Saves of two counters at the same moment, and a connection lost under a
// running counter: the stock always equals the items' movements, no save
// fails for meeting another, and nothing is written by halves.
#include "documents/InvoiceData.h"
#include "documents/PurchaseSave.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

class OverlappingSavesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    // Devices.Qty of `key` and its net movement over the document lines.
    std::pair<int, int> stockAndMovements(const QString& key) {
        const int qty = value(db(), "SELECT Qty FROM Devices WHERE RNDT=?", {key}).toInt();
        const int net =
            value(db(), "SELECT SUM(QtyIn) - SUM(QtyOut) FROM QtyInOut WHERE RNDT=?", {key})
                .toInt();
        return {qty, net};
    }
    // Waits until another connection waits for a lock (PostgreSQL); SQLite's
    // writer waits at its BEGIN, which a short pause lets it reach.
    void waitForAWaitingSave() {
        if (engine() == Engine::Sqlite) {
            QThread::msleep(400);
            return;
        }
        auto watcher = scratch().connect();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (value(*watcher, "SELECT count(*) FROM pg_stat_activity WHERE "
                                "datname=current_database() AND wait_event_type='Lock'")
                    .toInt() > 0)
                return;
            QThread::msleep(20);
        }
        ADD_FAILURE() << "no save waited";
    }
};

// A purchase of 5 covers is being saved (its stock counted, not yet
// committed) when another counter saves a sale of 3. The sale's count must
// take in the purchase once it is committed: 10 + 5 - 3.
TEST_P(OverlappingSavesTest, APurchaseAndASaleOfOneAccessoryLeaveStockEqualToMovements) {
    std::latch typed(1), purchaseOpen(1);
    QString saleMessage, threadError;
    std::thread sale([&] {
        try {
            auto conn = scratch().connect();
            Counter pc(*conn, QStringLiteral("[ PC2 ]"));
            pc.enter(B::CustomerCode, "1");
            pc.sell("Cover", 1200, 3);
            typed.count_down();
            purchaseOpen.wait();
            pc.save();
            saleMessage = pc.last().text;
        } catch (const std::exception& e) {
            threadError = QString::fromUtf8(e.what());
            typed.count_down();
        }
    });
    typed.wait();

    LineBuffer buffer(db(), DocumentKind::Purchase, QStringLiteral("[ PC1 ]"));
    BufferLine cover;
    cover.sno = 1;
    cover.rndt = QStringLiteral("COV");
    cover.pname = QStringLiteral("Cover");
    cover.catName = QStringLiteral("2     Chargers");
    cover.cmp = 3;
    cover.mdid = 3;
    cover.qty = 5;
    cover.cost = Money::whole(1000);
    cover.sale = Money::whole(1200);
    cover.itm = 1;
    buffer.store(cover);
    DocumentHeader card;
    card.number = 2;
    card.date = QDate(2021, 3, 5);
    card.party = 1;
    card.name = QStringLiteral("Ali Traders");
    db().begin(); // the purchase's transaction stays open until the commit below
    SavePurchase(db(), card, buffer, QDateTime(QDate(2021, 3, 5), QTime(16, 0)));
    purchaseOpen.count_down();
    waitForAWaitingSave();
    db().commit();
    sale.join();
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();

    EXPECT_EQ(saleMessage, "Record Saved");
    EXPECT_EQ(stockAndMovements("COV"), std::make_pair(12, 12));
}

// Two counters keep saving invoices that hold the same two accessories,
// their lines in opposite orders: every save succeeds, and the stock ends
// equal to the movements.
TEST_P(OverlappingSavesTest, SavesOfTheSameItemsInOppositeOrdersAllSucceed) {
    db().run("INSERT INTO Purchase (SNO, Crd, RNDT, Cost, Sale, Qty, Net, ITM) VALUES "
             "(10, 1, 'CHG', 100, 150, 100, 10000, 1), (11, 1, 'COV', 1000, 1200, 100, 100000, 1)");
    RecalcStockQty(db());
    constexpr int kRounds = 6;
    std::barrier ready(2);
    QStringList failures[2];
    const auto counter = [&](int n) {
        try {
            auto conn = scratch().connect();
            Counter pc(*conn, QStringLiteral("[ PC%1 ]").arg(n + 1));
            for (int round = 0; round < kRounds; ++round) {
                pc.doc.clearButton();
                pc.enter(B::CustomerCode, n == 0 ? "1" : "9");
                pc.sell(n == 0 ? "Cover" : "Charger", 1500, 1);
                pc.sell(n == 0 ? "Charger" : "Cover", 1500, 1);
                ready.arrive_and_wait();
                pc.save();
                if (pc.last().text != "Record Saved") failures[n] << pc.last().text;
            }
        } catch (const std::exception& e) {
            failures[n] << QString::fromUtf8(e.what());
            ready.arrive_and_drop(); // the other counter goes on alone
        }
    };
    std::thread one(counter, 0), two(counter, 1);
    one.join();
    two.join();
    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].join('\n').toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].join('\n').toStdString();
    EXPECT_EQ(count(db(), "InvM"), 2 * kRounds);
    EXPECT_EQ(stockAndMovements("COV"), std::make_pair(110 - 2 * kRounds, 110 - 2 * kRounds));
    EXPECT_EQ(stockAndMovements("CHG"), std::make_pair(103 - 2 * kRounds, 103 - 2 * kRounds));
}

// Two transactions that take the same rows in opposite orders meet in a
// deadlock; the one the server picks is undone and begun again, unseen.
TEST_P(OverlappingSavesTest, ATransactionMeetingADeadlockIsBegunAgainUnseen) {
    if (engine() == Engine::Sqlite)
        GTEST_SKIP() << "an SQLite writer holds the whole database: no two wait in a circle";
    std::barrier bothHoldOne(2);
    std::atomic<int> attempts{0};
    QString errors[2];
    const auto work = [&](int n) {
        try {
            auto conn = scratch().connect();
            const QStringList order =
                n == 0 ? QStringList{"CHG", "COV"} : QStringList{"COV", "CHG"};
            bool first = true;
            RunInTransaction(*conn, [&] {
                ++attempts;
                conn->change("UPDATE Devices SET Sale=Sale+1 WHERE RNDT=?", {order[0]});
                if (first) {
                    first = false;
                    bothHoldOne.arrive_and_wait();
                }
                conn->change("UPDATE Devices SET Sale=Sale+1 WHERE RNDT=?", {order[1]});
            });
        } catch (const std::exception& e) {
            errors[n] = QString::fromUtf8(e.what());
        }
    };
    std::thread one(work, 0), two(work, 1);
    one.join();
    two.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_GE(attempts.load(), 3); // at least one was begun again
    // Each did its work once: two raises per item.
    EXPECT_EQ(money(db(), "SELECT Sale FROM Devices WHERE RNDT='CHG'"), Money::whole(152));
    EXPECT_EQ(money(db(), "SELECT Sale FROM Devices WHERE RNDT='COV'"), Money::whole(1202));
}

// The server ends the counter's connection (as a restart does; with
// CELLSTORE_TEST_PG_RESTART set, that command really restarts it). The next
// save succeeds on a new connection without restarting the program, the user
// is told once, and a save cut off in the middle has written nothing.
TEST_P(OverlappingSavesTest, AfterTheConnectionIsLostTheNextSaveSucceeds) {
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "an SQLite file has no connection to lose";
    auto conn = scratch().connect();
    Counter pc(*conn, QStringLiteral("[ PC2 ]"));
    const auto cutOff = [&] {
        const QString restart = qEnvironmentVariable("CELLSTORE_TEST_PG_RESTART");
        if (!restart.isEmpty()) {
            ASSERT_EQ(std::system(restart.toLocal8Bit().constData()), 0);
            return;
        }
        const qint64 pid = value(*conn, "SELECT pg_backend_pid()").toLongLong();
        value(db(), "SELECT pg_terminate_backend(?)", {pid});
        QElapsedTimer timer;
        timer.start();
        while (value(db(), "SELECT count(*) FROM pg_stat_activity WHERE pid=?", {pid}).toInt() >
                   0 &&
               timer.elapsed() < 5000)
            QThread::msleep(20);
    };

    // Lost between two events: the next one does not notice it.
    cutOff();
    pc.enter(B::CustomerCode, "1");
    pc.sell("Cover", 1200, 2);
    pc.save();
    EXPECT_EQ(pc.last().text, "Record Saved");
    EXPECT_TRUE(conn->takeConnectionRestored());
    EXPECT_FALSE(conn->takeConnectionRestored()); // told once

    // Lost in the middle of a transaction: nothing of it is kept, and a
    // transaction run by RunInTransaction is begun again on the new connection.
    const int invoices = count(db(), "InvM");
    conn->begin();
    conn->change("INSERT INTO InvM (InvNo, CID) VALUES (900, 1)");
    cutOff();
    try {
        conn->change("INSERT INTO InvM (InvNo, CID) VALUES (901, 1)");
        ADD_FAILURE() << "the cut-off transaction went on";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTransient());
        EXPECT_TRUE(e.text().contains("lost and has been restored")) << e.text().toStdString();
    }
    conn->rollback();
    EXPECT_EQ(count(db(), "InvM"), invoices);
    int attempts = 0;
    RunInTransaction(*conn, [&] {
        conn->change("INSERT INTO InvM (InvNo, CID) VALUES (902, 1)");
        if (++attempts == 1) cutOff();
        conn->change("INSERT INTO InvM (InvNo, CID) VALUES (903, 1)");
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(count(db(), "InvM", "InvNo IN (900, 901, 902, 903)"), 2);
    EXPECT_EQ(stockAndMovements("COV"), std::make_pair(8, 8));
}

CELLSTORE_INSTANTIATE_ENGINES(OverlappingSavesTest);

} // namespace
