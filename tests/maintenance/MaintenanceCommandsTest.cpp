/*
 * Drives the console commands check, backup and restore against an SQLite shop in a temporary
 * folder. SetUp creates the database with --init-database and fills it with the consistent shop.
 * console() puts "--database <path>" in front of the given arguments, then runs the command and
 * captures its exit code and output streams. Dated copy names use the real current date, because
 * that is the day the commands themselves stamp.
 */
#include "maintenance/MaintenanceCommands.h"
#include "app/ConsoleCommands.h"
#include "database/InfoSettings.h"
#include "maintenance/DatedCopies.h"
#include "maintenance/MaintenanceData.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cellstore;
using namespace cellstore::test;

namespace {

struct Outcome {
    int code = -1;
    QString out, err;
};

class MaintenanceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath("shop/Cellstore.db");
        const Outcome made = console({"--init-database"});
        ASSERT_EQ(made.code, kExitOk) << made.err.toStdString();
        addWholeShop(*open());
    }
    std::unique_ptr<Database> open() {
        DatabaseLocation at;
        at.filePath = path_;
        return Database::open(at);
    }
    Outcome console(QStringList arguments) {
        // The path is prepended first and then the option, so the list begins "--database", path.
        arguments.prepend(path_);
        arguments.prepend("--database");
        Outcome r;
        QTextStream out(&r.out), err(&r.err);
        r.code = runConsole(parseCommandLine(arguments, {}), out, err);
        // Flushing makes the captured strings hold all the written text before they are returned.
        out.flush();
        err.flush();
        return r;
    }
    QString todaysCopy(const QString& folder) const {
        // Uses the real date because the commands take today from the system clock, not from a
        // fixed one.
        return QDir(folder).filePath(DatedCopyName(QDate::currentDate(), Engine::Sqlite));
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(MaintenanceCommandsTest, CheckPassesThenListsWhatIsBroken) {
    const Outcome good = console({"check"});
    EXPECT_EQ(good.code, kExitOk) << good.err.toStdString();
    EXPECT_TRUE(good.out.contains("every check passed")) << good.out.toStdString();

    // Two statements break four rules: item C's quantity, the purchase card's and the purchase
    // return's missing ledger entries, and supplier 1's stored balance of 200 against an empty
    // ledger.
    open()->run("UPDATE Devices SET Qty=4 WHERE RNDT='C'");
    open()->run("DELETE FROM SuppAcc");
    const Outcome bad = console({"check"});
    EXPECT_EQ(bad.code, kExitFailed);
    EXPECT_TRUE(bad.err.contains("Item C (Item C) shows quantity 4, but its documents move 0."))
        << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("Purchase card 1 has no ledger entry."));
    EXPECT_TRUE(bad.err.contains("Purchase return 1 has no ledger entry."));
    EXPECT_TRUE(bad.err.contains("Supplier 1 shows balance 200; the ledger ends at 0."));
    EXPECT_TRUE(bad.err.contains("4 problem(s) found.")) << bad.err.toStdString();
    // An unknown option is a usage error.
    EXPECT_EQ(console({"check", "--deep"}).code, kExitUsage);
}

TEST_F(MaintenanceCommandsTest, BackupGoesToTheNamedOrTheChosenFolder) {
    const Outcome none = console({"backup"});
    // With no --to and no stored copy folder, backup refuses and names the option to use.
    EXPECT_EQ(none.code, kExitUsage);
    EXPECT_TRUE(none.err.contains("--to DIR"));

    const QString named = dir_.filePath("named");
    const Outcome to = console({"backup", "--to", named});
    EXPECT_EQ(to.code, kExitOk) << to.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(todaysCopy(named)));
    // The summary counts come from the shop: 1 invoice, 1 purchase, 3 items, 2 customers, 1
    // supplier.
    EXPECT_TRUE(to.out.contains("1 invoices, 1 purchases, 3 items, 2 customers, 1 suppliers"))
        << to.out.toStdString();

    const QString chosen = dir_.filePath("chosen");
    SetInfoText(*open(), info::kCopyFolder, chosen + "/");
    // A copy dated seven days before today must be removed when backup writes into the stored
    // folder.
    QFile old(
        QDir(chosen).filePath(DatedCopyName(QDate::currentDate().addDays(-7), Engine::Sqlite)));
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    EXPECT_EQ(console({"backup"}).code, kExitOk);
    EXPECT_TRUE(QFileInfo::exists(todaysCopy(chosen)));
    EXPECT_FALSE(old.exists());

    // An unknown option is refused as a usage error.
    EXPECT_EQ(console({"backup", "--into", named}).code, kExitUsage);
}

TEST_F(MaintenanceCommandsTest, RestorePutsACopyBackAndKeepsTheReplacedDatabase) {
    const QString folder = dir_.filePath("copies");
    ASSERT_EQ(console({"backup", "--to", folder}).code, kExitOk);
    open()->run("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (3, 'Later', 0, 0)");

    // Another counter has the database open while the copy goes back.
    auto counter = open();
    // A connection opened before the restore must see the restored data too.
    const Outcome r = console({"restore", todaysCopy(folder)});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(count(*counter, "Customer"), 2);
    EXPECT_EQ(count(*open(), "Customer"), 2);
    EXPECT_EQ(console({"check"}).code, kExitOk);

    // The replaced database is kept beside the live one, and its name appears in the output.
    const QStringList kept =
        QDir(QFileInfo(path_).absolutePath()).entryList({"Cellstore.db.replaced-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(r.out.contains(kept.first())) << r.out.toStdString();
    DatabaseLocation keptAt;
    keptAt.filePath = QFileInfo(path_).absoluteDir().filePath(kept.first());
    // The kept file still holds the third customer added after the backup.
    EXPECT_EQ(count(*Database::open(keptAt), "Customer"), 3);
}

TEST_F(MaintenanceCommandsTest, ADamagedDatabaseIsReplacedAndKeptAsItWas) {
    const QString folder = dir_.filePath("copies");
    ASSERT_EQ(console({"backup", "--to", folder}).code, kExitOk);
    const struct {
        const char* name;
        qint64 at;
    } damages[] = {{"its heading", 0}, {"its pages", 8192}};
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(d.at);
        file.write(QByteArray(4096, 'x'));
        file.close();
        EXPECT_EQ(console({"check"}).code, kExitFailed);

        const Outcome r = console({"restore", todaysCopy(folder)});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_EQ(console({"check"}).code, kExitOk);
        QDir beside(QFileInfo(path_).absolutePath());
        // Kept files are removed so that each round starts with none beside the database.
        for (const QString& kept : beside.entryList({"Cellstore.db.replaced-*"}, QDir::Files))
            ASSERT_TRUE(beside.remove(kept));
    }
}

TEST_F(MaintenanceCommandsTest, ACopyThatIsNotWholeIsNotPutBack) {
    QFile broken(dir_.filePath("broken.db"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' are not a database, so restore must fail before replacing anything.
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    const Outcome r = console({"restore", broken.fileName()});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.err.startsWith("restore failed, nothing was replaced:")) << r.err.toStdString();
    EXPECT_EQ(count(*open(), "Customer"), 2);
    // No replaced file is made when the restore fails.
    EXPECT_TRUE(QDir(QFileInfo(path_).absolutePath())
                    .entryList({"Cellstore.db.replaced-*"}, QDir::Files)
                    .isEmpty());
    // Restore without a copy to put back is a usage error.
    EXPECT_EQ(console({"restore"}).code, kExitUsage);
}

TEST(MaintenanceCommandNames, TheReplacedDatabaseIsNamedByTheMoment) {
    // The name is the path plus ".replaced-" and the moment as year, month, day, dash, hour,
    // minute, second: 5 Mar 2025 14:25:01 gives "20250305-142501".
    EXPECT_EQ(
        ReplacedDatabaseName("/srv/Cellstore.db", QDateTime(QDate(2025, 3, 5), QTime(14, 25, 1))),
        "/srv/Cellstore.db.replaced-20250305-142501");
}

} // namespace
