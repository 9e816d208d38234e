#include "app/Startup.h"
#include "support/DataHome.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

using namespace cellstore;

namespace {

QByteArray fingerprint(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString startupErrorOf(const DatabaseLocation& location, bool isDefault, bool create) {
    try {
        openShopDatabase(location, isDefault, create);
    } catch (const StartupError& e) {
        return e.text();
    }
    return {};
}

DatabaseLocation fileAt(const QString& path) {
    DatabaseLocation loc;
    loc.filePath = path;
    return loc;
}

// Files that must not be opened; each is left exactly as it was.
struct Refusal {
    const char* name;
    std::function<QString(const QDir&)> make; // returns the path to name
    const char* reason;                       // part of the message
};

class RefusedFileTest : public ::testing::TestWithParam<Refusal> {
protected:
    QTemporaryDir dir_;
};

TEST_P(RefusedFileTest, IsNamedInTheMessageAndLeftAlone) {
    const Refusal& r = GetParam();
    const QString path = r.make(QDir(dir_.path()));
    const bool existed = QFileInfo::exists(path);
    const QByteArray before = fingerprint(path);

    const QString text = startupErrorOf(fileAt(path), /*isDefault=*/false, /*create=*/false);

    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(r.reason), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(QFileInfo::exists(path), existed);
    EXPECT_EQ(fingerprint(path), before);
    // Nothing new appears beside it (no journal, no folder).
    const QStringList left = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_LE(left.size(), 1) << left.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(Refusal{"MissingFileInMissingFolder",
                              [](const QDir& d) { return d.filePath("shop/Cellstore.db"); },
                              "does not exist"},
                      Refusal{"MissingFile", [](const QDir& d) { return d.filePath("none.db"); },
                              "does not exist"},
                      Refusal{"TextFile",
                              [](const QDir& d) {
                                  QFile f(d.filePath("notes.txt"));
                                  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                                  f.write("Shopping list: chargers, covers, two handsets.\n");
                                  return f.fileName();
                              },
                              "not a Cellstore database"},
                      Refusal{"EmptyFile",
                              [](const QDir& d) {
                                  QFile f(d.filePath("empty.db"));
                                  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                                  return f.fileName();
                              },
                              "--init-database"},
                      Refusal{"Folder",
                              [](const QDir& d) {
                                  EXPECT_TRUE(d.mkdir("folder.db"));
                                  return d.filePath("folder.db");
                              },
                              "folder"},
                      Refusal{"OtherProgramsDatabase",
                              [](const QDir& d) {
                                  const QString path = d.filePath("other.db");
                                  {
                                      auto db = Database::open(fileAt(path), true);
                                      db->run("CREATE TABLE Recipes (Name TEXT)");
                                  }
                                  QFile::remove(path + "-wal");
                                  QFile::remove(path + "-shm");
                                  return path;
                              },
                              "not a Cellstore database"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(StartupTest, ExplicitFileIsCreatedOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString path = dir.filePath("new/Cellstore.db");
    const OpenedDatabase opened = openShopDatabase(fileAt(path), false, /*create=*/true);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(opened.schema.created);
    EXPECT_TRUE(opened.db->tableExists("Info"));
    EXPECT_TRUE(opened.networkFileSystem.isEmpty());
}

using test::DataHome;

TEST(StartupTest, DefaultDatabaseIsCreatedInTheDataFolder) {
    const DataHome data;
    const DatabaseLocation loc = DatabaseLocation::defaultLocation();

    EXPECT_EQ(loc.filePath, data.filePath("Cellstore/DataBase/Cellstore.db"));
    {
        const OpenedDatabase first = openShopDatabase(loc, /*isDefault=*/true, /*create=*/false);
        EXPECT_TRUE(first.schema.created);
    }
    EXPECT_TRUE(QFileInfo::exists(loc.filePath));
    EXPECT_TRUE(canWriteDataPlaces(loc));
    const OpenedDatabase again = openShopDatabase(loc, true, false);
    EXPECT_FALSE(again.schema.created);
}

TEST(StartupTest, UnreachableServerIsNamedWithoutItsPassword) {
    const auto loc = DatabaseLocation::parse("postgresql://clerk:s3cret@127.0.0.1:1/shop");
    ASSERT_TRUE(loc);
    const QString text = startupErrorOf(*loc, false, false);
    EXPECT_TRUE(text.contains("postgresql://clerk@127.0.0.1:1/shop")) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
}

TEST(StartupTest, DataPlacesThatCannotBeWrittenFailTheRightsCheck) {
    const DataHome data;
    QTemporaryDir dir;
    EXPECT_TRUE(canWriteDataPlaces(fileAt(dir.filePath("shop.db"))));
    // Even root cannot make folders under /proc.
    EXPECT_FALSE(canWriteDataPlaces(fileAt("/proc/cellstore/shop.db")));
}

// A database written by a newer program is refused on both engines and left as it was.
class NewerSchemaTest : public test::EngineTest {};

TEST_P(NewerSchemaTest, IsRefusedAndUntouched) {
    db().run("UPDATE CellstoreSchema SET Version = 999");
    db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')");

    const QString text = startupErrorOf(scratch().location(), false, /*create=*/true);

    EXPECT_TRUE(text.contains(scratch().location().describe())) << text.toStdString();
    EXPECT_TRUE(text.contains("newer")) << text.toStdString();
    QSqlQuery q = db().run("SELECT Version FROM CellstoreSchema");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 999);
    EXPECT_EQ(q.next(), false);
    EXPECT_EQ(db().run("SELECT COUNT(*) FROM Company").next(), true);
}

CELLSTORE_INSTANTIATE_ENGINES(NewerSchemaTest);

} // namespace
