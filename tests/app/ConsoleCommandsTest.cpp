#include "app/ConsoleCommands.h"
#include "base/Version.h"
#include "database/Operations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

struct Outcome {
    int code = -1;
    QString out, err;
};

Outcome console(const QStringList& arguments, const QString& environment = {}) {
    Outcome r;
    QTextStream out(&r.out), err(&r.err);
    r.code = runConsole(parseCommandLine(arguments, environment), out, err);
    out.flush();
    err.flush();
    return r;
}

TEST(ConsoleCommandsTest, WindowsOnlyWhenNothingElseIsAsked) {
    const struct {
        QStringList arguments;
        bool window;
    } cases[] = {
        {{}, true},
        {{"--database", "/tmp/x.db"}, true},
        {{"--help"}, false},
        {{"--version"}, false},
        {{"--init-database"}, false},
        {{"report", "Sales"}, false},
        {{"--nonsense"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(needsWindow(parseCommandLine(c.arguments, {})), c.window)
            << c.arguments.join(' ').toStdString();
}

TEST(ConsoleCommandsTest, VersionAndHelp) {
    const Outcome version = console({"--version"});
    EXPECT_EQ(version.code, kExitOk);
    EXPECT_EQ(version.out, QStringLiteral("Cellstore %1 (Version : %2.%3%4)\n")
                               .arg(QLatin1String(version::kText))
                               .arg(version::kMajor)
                               .arg(version::kMinor)
                               .arg(version::kRevision));
    const Outcome help = console({"--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_EQ(help.out, usageText());
}

TEST(ConsoleCommandsTest, UnreadableArgumentsAndUnknownCommandsShowTheUsage) {
    for (const QStringList& arguments : {QStringList{"--colour"}, QStringList{"--database"},
                                         QStringList{"--database", "/tmp/x.db", "sell"}}) {
        const Outcome r = console(arguments);
        EXPECT_EQ(r.code, kExitUsage) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: cellstore"));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(ConsoleCommandsTest, InitDatabaseCreatesThenFindsItUpToDate) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shop/x.db");

    const Outcome first = console({"--init-database", "--database", path});
    EXPECT_EQ(first.code, kExitOk) << first.err.toStdString();
    EXPECT_EQ(first.out.count('\n'), 1);
    EXPECT_TRUE(first.out.startsWith(path + ": created a new database")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("data update done")) << first.out.toStdString();
    ASSERT_TRUE(QFileInfo::exists(path));
    {
        auto db = Database::open(*DatabaseLocation::parse(path));
        EXPECT_EQ(ReadValue(*db, "Info", "Vallu2", Where("NBR=20")).toString(), "1");
    }

    // The environment names the same database the second time.
    const Outcome second = console({"--init-database"}, path);
    EXPECT_EQ(second.code, kExitOk) << second.err.toStdString();
    EXPECT_TRUE(second.out.startsWith(path + ": the database is up to date"))
        << second.out.toStdString();
    EXPECT_EQ(second.out.count('\n'), 1);
}

TEST(ConsoleCommandsTest, SampleShopGoesOnlyIntoANewDatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.db");
    const Outcome first = console({"--init-database", "--sample-shop", "--database", path});
    EXPECT_EQ(first.code, kExitOk) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(path + ": sample shop written")) << first.out.toStdString();
    qint64 invoices = 0;
    {
        auto db = Database::open(*DatabaseLocation::parse(path));
        invoices = CountRows(*db, "InvM", Where("1=1"));
        EXPECT_GT(invoices, 0);
    }

    const Outcome second = console({"--init-database", "--sample-shop", "--database", path});
    EXPECT_EQ(second.code, kExitFailed);
    EXPECT_TRUE(second.err.contains("only into a new database")) << second.err.toStdString();
    auto db = Database::open(*DatabaseLocation::parse(path));
    EXPECT_EQ(CountRows(*db, "InvM", Where("1=1")), invoices);
}

TEST(ConsoleCommandsTest, InitDatabaseRefusesAFileThatIsNoDatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all\n");
    f.close();

    const Outcome r = console({"--init-database", "--database", path});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("not a database at all\n"));
}

TEST(ConsoleCommandsTest, CommandOnAMissingDatabaseCreatesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/x.db");
    const Outcome r =
        console({"--database", path, "report", "Sales", "--csv", dir.filePath("s.csv")});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Files that are not ours, as other programs leave them: each is refused
// by every command and left byte for byte as it was, with nothing beside it.
TEST(ConsoleCommandsTest, OtherProgramsFilesAreLeftExactlyAsTheyWere) {
    const auto fingerprint = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    const auto foreignDatabase = [](const QString& path) {
        // An ordinary SQLite file (rollback journal, as SQLite makes it by default).
        const QString name = QStringLiteral("foreign-maker");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("CREATE TABLE Recipes (Name TEXT)"));
            EXPECT_TRUE(q.exec("INSERT INTO Recipes VALUES ('Soup')"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    const struct {
        const char* name;
        bool init; // --init-database, else the report command
        bool foreign;
        bool refused;
    } cases[] = {
        {"another program's database, report", false, true, true},
        {"another program's database, --init-database", true, true, true},
        {"an empty file, report", false, false, true},
        {"an empty file, --init-database", true, false, false}, // made a database, as asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("shop.db");
        if (c.foreign) {
            foreignDatabase(path);
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QByteArray before = fingerprint(path);
        const Outcome r =
            c.init
                ? console({"--init-database", "--database", path})
                : console({"--database", path, "report", "Sales", "--csv", dir.filePath("s.csv")});
        if (!c.refused) {
            EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(r.code, kExitFailed);
        EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("not a Cellstore database")) << r.err.toStdString();
        EXPECT_EQ(fingerprint(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"shop.db"});
    }
}

} // namespace
