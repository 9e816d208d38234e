#pragma once

#include "base/Clock.h"
#include "database/Database.h"

#include <QStringList>
#include <QTextStream>

// The maintenance commands of the program, for cron jobs and systemd timers.
// `arguments` start after the command word; each returns the exit code
// (0 done, 1 failed, 2 arguments that cannot be read).
namespace cellstore {

// `cellstore backup [--to DIR]`: today's verified dated copy into DIR, or
// into the copy folder chosen on the data screen; copies older than a week
// are deleted.
int runBackupCommand(Database& db, const Clock& clock, const QStringList& arguments,
                     QTextStream& out, QTextStream& err);

// `cellstore check`: lists every broken promise of the database
// (CheckDatabase); fails when there is one.
int runCheckCommand(Database& db, const QStringList& arguments, QTextStream& out, QTextStream& err);

// `cellstore restore FILE`: puts an SQLite copy back as the database at
// `location`, after proving it whole; the replaced database is kept beside
// it as <name>.replaced-<yyyyMMdd-HHmmss>.
int runRestoreCommand(const DatabaseLocation& location, const Clock& clock,
                      const QStringList& arguments, QTextStream& out, QTextStream& err);

// "Cellstore.db.replaced-20250305-142501": where restore keeps the database
// it replaces at `now`.
QString ReplacedDatabaseName(const QString& database, const QDateTime& now);

} // namespace cellstore
