/*
 * Checks the Transaction guard on each engine. A guard left without commit undoes its statements,
 * whether it was left by an exception or by a failing statement. A nested guard left without
 * commit makes the outer commit throw and undoes everything. Nested guards that all commit reach
 * the database as one commit. On SQLite a second connection's write must wait for an open writer
 * rather than fail.
 */
#include "database/Operations.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <future>
#include <thread>

using namespace cellstore;

namespace {

class TransactionTest : public test::EngineTest {
protected:
    int banks() { return CountRows(db(), "Bank", Where("1=1")); }
    void addBank(int bid) { db().run("INSERT INTO Bank (BID, Name) VALUES (?, 'x')", {bid}); }
};

TEST_P(TransactionTest, WorkWithoutCommitIsUndone) {
    try {
        Transaction tx(db());
        addBank(1);
        addBank(2);
        addBank(3);
        // The exception leaves the scope, and the guard's destructor undoes the three inserts.
        throw std::runtime_error("screen failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(banks(), 0);
    EXPECT_FALSE(db().inTransaction());

    // A failing statement inside: nothing of the work remains either.
    EXPECT_THROW(
        {
            Transaction tx(db());
            addBank(1);
            addBank(1); // the key is taken
            tx.commit();
        },
        DbError);
    EXPECT_EQ(banks(), 0);
    // The connection works on afterwards.
    Transaction tx(db());
    addBank(4);
    tx.commit();
    EXPECT_EQ(banks(), 1);
}

TEST_P(TransactionTest, AFailedInnerPartStopsTheOuterCommit) {
    const int before = db().commitCount();
    {
        Transaction outer(db());
        addBank(1);
        {
            Transaction inner(db());
            addBank(2);
        } // left without commit
        // An inner part left without commit makes the outer commit throw. Bank 1 is undone along
        // with bank 2, and no commit is counted.
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(banks(), 0);
    EXPECT_EQ(db().commitCount(), before);
    EXPECT_FALSE(db().inTransaction());

    // Inner parts that commit are kept by the outer commit.
    {
        Transaction outer(db());
        addBank(1);
        Transaction inner(db());
        addBank(2);
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(banks(), 2);
    // The nested pair counts as a single commit.
    EXPECT_EQ(db().commitCount(), before + 1);
}

TEST_P(TransactionTest, AnotherWorkstationWaitsForAWriterInsteadOfFailing) {
    if (engine() != Engine::Sqlite) GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    using Clock = std::chrono::steady_clock;
    // opened tells the main thread the second connection exists, or failed to open; go tells the
    // thread to write once the first connection holds its write.
    std::promise<void> opened;
    std::promise<void> go;
    std::shared_future<void> goSignal = go.get_future().share();
    std::string failure;
    Clock::time_point written;
    std::thread other([&] {
        std::unique_ptr<Database> second;
        try {
            second = scratch().connect();
        } catch (const DbError& e) {
            failure = e.text().toStdString();
        }
        opened.set_value();
        // A failed connect is already recorded in failure, which the main thread checks after
        // join.
        if (!second) return;
        goSignal.wait();
        try {
            second->run("INSERT INTO Bank (BID, Name) VALUES (2, 'other')");
            written = Clock::now();
        } catch (const DbError& e) {
            failure = e.text().toStdString();
        }
    });
    opened.get_future().wait();
    Clock::time_point committed;
    {
        Transaction tx(db());
        addBank(1);
        go.set_value();
        // Keeps the write open for 300 ms, so the other insert runs into it and must wait rather
        // than fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        committed = Clock::now();
        tx.commit();
    }
    other.join();
    EXPECT_EQ(failure, "");
    // Written no earlier than committed shows the other insert finished only after this
    // transaction released the database.
    EXPECT_GE(written, committed); // the other write had to wait for the commit
    EXPECT_EQ(banks(), 2);
}

CELLSTORE_INSTANTIATE_ENGINES(TransactionTest);

} // namespace
