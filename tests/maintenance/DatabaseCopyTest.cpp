/*
 * Exercises MakeDatedCopy and ReadCopy on each engine. A copy is named by its day, and a second
 * copy on the same day replaces the first. A failed copy leaves an earlier file byte for byte as
 * it was, and a truncated or non-database file is refused. Copies taken while another connection
 * keeps saving still pass the database check. openCopy opens a copy as a database of its own: an
 * SQLite copy directly, or a PostgreSQL dump restored into a fresh scratch database. restored_
 * keeps those scratch databases alive until the fixture is destroyed.
 */
#include "database/DatabaseCopy.h"
#include "database/Operations.h"
#include "maintenance/DatabaseCheck.h"
#include "maintenance/DatedCopies.h"
#include "maintenance/MaintenanceData.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// A fixed day keeps copy names predictable.
const QDate kToday(2025, 3, 20);

class DatabaseCopyTest : public EngineTest {
protected:
    QString folder() const { return dir_.path(); }
    QStringList filesInFolder() const { return QDir(dir_.path()).entryList(QDir::Files); }

    // Opens a copy as a database of its own: an SQLite copy as it is, a
    // PostgreSQL copy restored into a new database with pg_restore.
    std::unique_ptr<Database> openCopy(const QString& file) {
        if (engine() == Engine::Sqlite) {
            DatabaseLocation at;
            at.filePath = file;
            return Database::open(at);
        }
        // The scratch database must outlive the connection returned below, so the fixture owns it.
        restored_.push_back(std::make_unique<ScratchDatabase>(Engine::Postgres));
        const DatabaseLocation& at = restored_.back()->location();
        QProcess restore;
        // pg_restore's --no-owner skips setting object ownership. The connection URL is built from
        // the scratch database's user, host, port and name.
        restore.start("pg_restore", {"--no-owner",
                                     QStringLiteral("--dbname=postgresql://%1@%2:%3/%4")
                                         .arg(at.user, at.host)
                                         .arg(at.port)
                                         .arg(at.name),
                                     file});
        // Waits up to 60 seconds. A failure is recorded but the open is still attempted, so later
        // checks report too.
        EXPECT_TRUE(restore.waitForFinished(60000));
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
        return Database::open(at);
    }

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<ScratchDatabase>> restored_;
};

TEST_P(DatabaseCopyTest, ASecondCopyTheSameDayReplacesTheFirst) {
    addWholeShop(db());
    // The counts come from the copy itself: the shop's two customers and one invoice.
    const DatedCopy first = MakeDatedCopy(db().location(), folder(), kToday);
    EXPECT_EQ(QFileInfo(first.file).fileName(), DatedCopyName(kToday, engine()));
    EXPECT_EQ(first.counts.value("customer"), 2);
    EXPECT_EQ(first.counts.value("invoice"), 1);

    db().run("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (3, 'Zara', 0, 0)");
    // The second copy lands on the same path, the folder still holds a single file, and reading it
    // now counts three customers.
    const DatedCopy second = MakeDatedCopy(db().location(), folder(), kToday);
    EXPECT_EQ(second.file, first.file);
    EXPECT_EQ(filesInFolder(), QStringList{DatedCopyName(kToday, engine())});
    EXPECT_EQ(ReadCopy(engine(), second.file).value("customer"), 3);

    auto copy = openCopy(second.file);
    EXPECT_EQ(count(*copy, "Customer"), 3);
    EXPECT_EQ(count(*copy, "BStat"), 1);
    EXPECT_TRUE(CheckDatabase(*copy).isEmpty()) << CheckDatabase(*copy).join('\n').toStdString();
}

TEST_P(DatabaseCopyTest, AFailedCopyReplacesNothing) {
    addWholeShop(db());
    const DatedCopy earlier = MakeDatedCopy(db().location(), folder(), kToday);
    // The earlier copy's bytes are kept, so it can be shown unchanged after the failed attempt.
    const QByteArray before = [&] {
        QFile f(earlier.file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    DatabaseLocation gone = db().location();
    if (engine() == Engine::Sqlite)
        gone.filePath = dir_.filePath("missing/Cellstore.db"); // no such database
    else
        gone.port = 1; // no server listens there
    // SQLite is pointed at a file in a folder that does not exist, and PostgreSQL at port 1; both
    // must throw DbError before touching the earlier copy.
    EXPECT_THROW(MakeDatedCopy(gone, folder(), kToday), DbError);

    QFile after(earlier.file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(filesInFolder(), QStringList{DatedCopyName(kToday, engine())});

    // A folder that cannot be made (a file stands in its way).
    QFile blocker(dir_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        MakeDatedCopy(db().location(), dir_.filePath("blocker/copies"), kToday);
        ADD_FAILURE() << "a copy into a folder under a file";
    } catch (const DbError& e) {
        // The error must say why: the target folder cannot be created.
        EXPECT_TRUE(e.text().contains("cannot be created")) << e.text().toStdString();
    }
}

TEST_P(DatabaseCopyTest, ACopyThatIsNotWholeIsRefused) {
    addWholeShop(db());
    const DatedCopy made = MakeDatedCopy(db().location(), folder(), kToday);
    QFile file(made.file);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // Cutting the copy to half its size makes it incomplete, which ReadCopy must refuse.
    file.resize(whole.size() / 2);
    file.close();
    EXPECT_THROW(ReadCopy(engine(), made.file), DbError);

    QFile text(dir_.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database at all, just some words in a file of its own\n");
    text.close();
    // A plain text file and a missing path are refused the same way.
    EXPECT_THROW(ReadCopy(engine(), text.fileName()), DbError);
    EXPECT_THROW(ReadCopy(engine(), dir_.filePath("nothing-here")), DbError);
}

// Another counter saves a purchase every 100 ms while copies are taken: every
// copy holds whole purchases only, so each keeps every promise.
TEST_P(DatabaseCopyTest, ACopyTakenWhileAnotherCounterSavesKeepsEveryPromise) {
    addWholeShop(db());
    std::atomic<bool> stop{false};
    std::atomic<int> saved{0};
    std::string writerError;
    const DatabaseLocation location = db().location();
    std::thread writer([&] {
        try {
            auto other = Database::open(location);
            // Card numbers start at 2 because the shop already holds purchase card 1.
            for (int crd = 2; !stop; ++crd) {
                const QString rndt = QStringLiteral("W%1").arg(crd);
                // Header, item, line, ledger entry and recalculations commit together, so a copy
                // sees either the whole purchase or none of it.
                Transaction tx(*other);
                other->change("INSERT INTO PurchM (CRD, Dat, SID) VALUES (?, ?, 1)",
                              {crd, QDate(2021, 3, 6)});
                other->change("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, Cost, Sale, "
                              "Qty) VALUES (?, 0, 'Phone', 1, 1, 1, 100, 150, 0)",
                              {rndt});
                other->change("INSERT INTO Purchase (Crd, SNO, RNDT, Cost, Sale, Qty, Net) VALUES "
                              "(?, 1, ?, 100, 150, 1, 100)",
                              {crd, rndt});
                // Supplier 1's entry for card crd: total 100, nothing paid.
                addLedgerEntry(*other, "SuppAcc", "SID", "AmtPaid", 1, crd, 1, 100, 0);
                RecalcStockQty(*other, {rndt});
                RecalcSupplierLedger(*other, 1, 1);
                tx.commit();
                ++saved;
                QThread::msleep(100);
            }
        } catch (const DbError& e) {
            writerError = e.text().toStdString();
        }
    });
    QStringList copies;
    for (int k = 0; k < 2; ++k) {
        // About 300 ms between copies lets the writer commit several purchases.
        QThread::msleep(300);
        // Each copy is dated a different day, so the second does not replace the first and both
        // can be checked.
        const QDate day = kToday.addDays(k);
        try {
            copies << MakeDatedCopy(location, folder(), day).file;
        } catch (const DbError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
    stop = true;
    writer.join();
    ASSERT_EQ(writerError, "");
    // At roughly 100 ms per save over about 600 ms, at least three saves are expected.
    EXPECT_GE(saved.load(), 3);
    ASSERT_EQ(copies.size(), 2);
    for (const QString& file : copies) {
        auto copy = openCopy(file);
        EXPECT_TRUE(CheckDatabase(*copy).isEmpty())
            << file.toStdString() << ": " << CheckDatabase(*copy).join('\n').toStdString();
        // Each writer purchase adds one line, and purchase 1 has three, so lines equal headers
        // plus 2.
        EXPECT_EQ(count(*copy, "PurchM") + 2, count(*copy, "Purchase")); // purchase 1 has 3 lines
    }
    // The first copy holds fewer purchases than the live database ends with, which shows saving
    // continued after it was taken.
    EXPECT_LT(count(*openCopy(copies.first()), "PurchM"), count(db(), "PurchM"));
}

CELLSTORE_INSTANTIATE_ENGINES(DatabaseCopyTest);

} // namespace
