/*
 * Tells whether a path lies on an NFS or SMB/CIFS mount by asking statfs for the file system's
 * type, and builds the start-up warning text for such a file. A statfs failure or an unknown type
 * reads as a local disk.
 */
#include "database/NetworkFileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <sys/statfs.h>

namespace cellstore {

QString networkFileSystemOf(const QString& path) {
    QFileInfo info(path);
    QString probe = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    // The database file may not exist yet, so the nearest existing parent folder is asked instead,
    // stopping at the root.
    while (!QFileInfo::exists(probe) && probe != QDir::rootPath())
        probe = QFileInfo(probe).absolutePath();
    struct statfs fs {};
    if (statfs(QFile::encodeName(probe).constData(), &fs) != 0) return {};
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL: // NFS
        return QStringLiteral("NFS");
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
        return QStringLiteral("SMB/CIFS");
    default:
        return {};
    }
}

QString networkFileSystemWarning(const QString& path, const QString& kind) {
    return QStringLiteral(
               "The database file %1 lies on a network file system (%2). When several "
               "workstations write to one database file over the network, the file can be "
               "corrupted and records lost. A shop with several counters should keep its "
               "database on a PostgreSQL server instead (see the README: \"Several counters\").")
        .arg(QDir::toNativeSeparators(path), kind);
}

} // namespace cellstore
