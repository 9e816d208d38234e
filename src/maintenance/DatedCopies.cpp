/*
 * Names, prunes and writes the dated copies. DatedCopyName builds the file name for both the
 * writer and the pruner, so pruning finds exactly the names that copying makes. MakeDatedCopy
 * writes and verifies the copy under a hidden ".part" name in the target folder, then renames it
 * over that day's copy in one step. Any failure removes the part file and leaves the earlier copy
 * untouched.
 */
#include "maintenance/DatedCopies.h"

#include "database/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>
#include <system_error>

namespace cellstore {

namespace {
// Example: pruning looks at the names of the days 7 through 60 before today. Today and the six
// days before it are kept, and anything older than 60 days is never looked at.
constexpr int kFirstOldDay = 7;
constexpr int kLastOldDay = 60;
} // namespace

QString DatedCopyName(const QDate& day, Engine engine) {
    return QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy")) + CopySuffix(engine);
}

int DeleteOldCopies(const QString& folder, const QDate& today, Engine engine) {
    if (folder.trimmed().isEmpty()) return 0;
    const QDir dir(folder);
    int deleted = 0;
    for (int n = kFirstOldDay; n <= kLastOldDay; ++n) {
        const QString file = dir.filePath(DatedCopyName(today.addDays(-n), engine));
        // Only regular files are removed. A failed removal is not counted and raises no error.
        if (QFileInfo(file).isFile() && QFile::remove(file)) ++deleted;
    }
    return deleted;
}

QString CopyFolderText(const QString& folder) {
    // The trailing '/' is added before conversion, so on Windows the text ends with a backslash.
    // Example: "C:/data/x" becomes "C:\data\x\".
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

DatedCopy MakeDatedCopy(const DatabaseLocation& location, const QString& folder,
                        const QDate& today) {
    if (folder.trimmed().isEmpty()) throw DbError(QStringLiteral("No copy folder is chosen."));
    // Stored folders use native separators; they are turned back into '/' here.
    const QDir dir(QDir::fromNativeSeparators(folder));
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        throw DbError(QStringLiteral("The folder %1 cannot be created.")
                          .arg(QDir::toNativeSeparators(dir.absolutePath())));
    const QString name = DatedCopyName(today, location.engine);
    const QString target = dir.absoluteFilePath(name);
    // The part file sits in the target folder, so the later rename stays on one disk. Its leading
    // dot keeps it apart from the dated names that pruning looks for.
    const QString passing =
        dir.absoluteFilePath(QStringLiteral(".") + name + QStringLiteral(".part"));
    DatedCopy made;
    try {
        made.counts = WriteVerifiedCopy(location, passing);
    } catch (...) {
        QFile::remove(passing);
        throw;
    }
    // One step on the same disk: the day's earlier copy stays whole until the
    // new one takes its name.
    std::error_code error;
    // The error_code form reports failure through error instead of throwing. encodeName gives the
    // file-system encoding of each path.
    std::filesystem::rename(QFile::encodeName(passing).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(passing);
        throw DbError(QStringLiteral("The copy cannot be named %1: %2")
                          .arg(QDir::toNativeSeparators(target),
                               QString::fromLocal8Bit(error.message().c_str())));
    }
    made.file = target;
    return made;
}

} // namespace cellstore
