/*
 * Opens the shop's database for the windows and the terminal commands, and checks that the program
 * can write where it must. openShopDatabase turns any DbError from opening or from the schema work
 * into a StartupError that names the location.
 */
#include "app/Startup.h"

#include "database/NetworkFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace cellstore {

namespace {
QString describeFailure(const DatabaseLocation& location, const QString& reason) {
    return QStringLiteral("The database %1 cannot be opened: %2")
        .arg(QDir::toNativeSeparators(location.describe()), reason);
}

bool folderWritable(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    // The probe file only tests writing; QTemporaryFile removes it again when it goes out of
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".cellstore-write-XXXXXX")));
    return probe.open();
}
} // namespace

OpenedDatabase openShopDatabase(const DatabaseLocation& location, bool isDefault, bool create) {
    OpenedDatabase opened;
    try {
        // An SQLite file of some other program, or an empty one outside
        // --init-database, is refused untouched.
        opened.db = Database::open(location, isDefault || create);
        opened.schema = schema::ensureSchema(*opened.db);
    } catch (const DbError& e) {
        throw StartupError(describeFailure(location, e.text()));
    }
    // Only SQLite locations are checked for a network file system; for other engines the field
    // stays empty.
    if (location.engine == Engine::Sqlite)
        opened.networkFileSystem = networkFileSystemOf(location.filePath);
    return opened;
}

bool canWriteDataPlaces(const DatabaseLocation& location) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || !folderWritable(data)) return false;
    // A server database needs only the data folder. An SQLite file must also be writable itself if
    // it exists, and its folder must accept new files.
    if (location.engine != Engine::Sqlite) return true;
    const QFileInfo file(location.filePath);
    if (file.exists() && !file.isWritable()) return false;
    return folderWritable(file.absolutePath());
}

} // namespace cellstore
