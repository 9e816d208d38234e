/*
 * Checks the naming of dated copies, the pruning of old ones, and the normal form of the copy
 * folder text.
 */
#include "maintenance/DatedCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

// Day, English month abbreviation and year with dashes; SQLite copies end in .db and PostgreSQL
// copies in .dump.
TEST(DatedCopiesTest, NamesACopyByItsDayInEnglish) {
    const struct {
        QDate day;
        Engine engine;
        const char* name;
    } cases[] = {
        {QDate(2025, 3, 5), Engine::Sqlite, "05-Mar-2025.db"},
        {QDate(2026, 12, 31), Engine::Sqlite, "31-Dec-2026.db"},
        {QDate(2025, 9, 1), Engine::Postgres, "01-Sep-2025.dump"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatedCopyName(c.day, c.engine), QLatin1String(c.name));
}

TEST(DatedCopiesTest, KeepsAWeekAndLooksNoFurtherThanSixtyDays) {
    QTemporaryDir dir;
    const QStringList files{
        "20-Mar-2025.db", "14-Mar-2025.db",   "13-Mar-2025.db",       "19-Jan-2025.db",
        "18-Jan-2025.db", "13-Mar-2025.dump", "Cellstore-13-Mar.txt", "13-Mar-2025.db.txt",
    };
    for (const QString& f : files) {
        QFile file(QDir(dir.path()).filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only the two names the comment below gives are removed.
    EXPECT_EQ(DeleteOldCopies(dir.path(), QDate(2025, 3, 20), Engine::Sqlite), 2);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // 13 March is seven days old and 19 January sixty: both go. 18 January is
    // beyond the sixty days; the other engine's copy and other files stay.
    EXPECT_EQ(left, QStringList({"13-Mar-2025.db.txt", "13-Mar-2025.dump", "14-Mar-2025.db",
                                 "18-Jan-2025.db", "20-Mar-2025.db", "Cellstore-13-Mar.txt"}));
    // An empty folder text removes nothing and returns 0.
    EXPECT_EQ(DeleteOldCopies(QString(), QDate(2025, 3, 20), Engine::Sqlite), 0);
}

// Exactly one ending separator is kept, and ".." is resolved: "/srv/x/../copies" becomes
// "/srv/copies/".
TEST(DatedCopiesTest, TheFolderIsKeptAbsoluteWithItsEndingSeparator) {
    EXPECT_EQ(CopyFolderText("/srv/copies"), "/srv/copies/");
    EXPECT_EQ(CopyFolderText("/srv/copies/"), "/srv/copies/");
    EXPECT_EQ(CopyFolderText("/srv/x/../copies"), "/srv/copies/");
}

} // namespace
