#pragma once

#include <QString>

namespace cellstore {

// The kind of network file system a path lies on ("NFS", "SMB/CIFS"), or an
// empty text for a local disk. SQLite's locking is not safe on such file
// systems when several computers write to one file.
QString networkFileSystemOf(const QString& path);

// The warning shown at start for a database file on a network file system.
QString networkFileSystemWarning(const QString& path, const QString& kind);

} // namespace cellstore
