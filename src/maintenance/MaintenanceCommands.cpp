/*
 * Implements the command-line maintenance commands. Each one writes results to out and errors to
 * err, and returns 0 when done, 1 on failure or 2 on bad usage. backup takes its folder from --to
 * or from the stored setting, makes the verified dated copy and then prunes old copies. check
 * prints the findings of CheckDatabase. restore puts a SQLite copy back in place of the database
 * and keeps the replaced file under a timestamped name.
 */
#include "maintenance/MaintenanceCommands.h"

#include "database/DatabaseCopy.h"
#include "database/InfoSettings.h"
#include "maintenance/DatabaseCheck.h"
#include "maintenance/DatedCopies.h"

#include <QDir>
#include <QFileInfo>

namespace cellstore {

namespace {
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

QString countsText(const TableCounts& counts) {
    return QStringLiteral("%1 invoices, %2 purchases, %3 items, %4 customers, %5 suppliers")
        .arg(counts.value(QStringLiteral("invm")))
        .arg(counts.value(QStringLiteral("purchm")))
        .arg(counts.value(QStringLiteral("devices")))
        .arg(counts.value(QStringLiteral("customer")))
        .arg(counts.value(QStringLiteral("supplier")));
}
} // namespace

QString ReplacedDatabaseName(const QString& database, const QDateTime& now) {
    // The database path gets ".replaced-" followed by the time as yyyyMMdd-HHmmss, so restores in
    // different seconds keep different files.
    return database + QStringLiteral(".replaced-") +
           now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

int runBackupCommand(Database& db, const Clock& clock, const QStringList& arguments,
                     QTextStream& out, QTextStream& err) {
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Both "--to DIR" and "--to=DIR" are accepted, and a later one wins. A "--to" with nothing
        // after it falls through to the error branch.
        if (arguments[i] == QLatin1String("--to") && i + 1 < arguments.size()) {
            folder = arguments[++i];
        } else if (arguments[i].startsWith(QLatin1String("--to="))) {
            // mid(5) skips the five characters of "--to=".
            folder = arguments[i].mid(5);
        } else {
            err << QStringLiteral("backup: unexpected argument %1. Use: backup [--to DIR]")
                       .arg(arguments[i])
                << '\n';
            return kUsage;
        }
    }
    try {
        // A blank --to falls back to the stored folder. From here on, any DbError is reported as a
        // failure with code 1.
        if (folder.trimmed().isEmpty()) folder = InfoText(db, info::kCopyFolder).trimmed();
        if (folder.isEmpty()) {
            err << "backup: no copy folder. Give one with --to DIR, or choose it with \"Change "
                   "Location\" on the \"Copy Data base\" screen.\n";
            return kUsage;
        }
        const DatedCopy copy = MakeDatedCopy(db.location(), folder, clock.today());
        // Old copies are pruned only after a copy succeeded, and the number deleted is not
        // reported.
        DeleteOldCopies(folder, clock.today(), db.engine());
        out << QStringLiteral("Copy written and verified: %1 (%2)")
                   .arg(QDir::toNativeSeparators(copy.file), countsText(copy.counts))
            << '\n';
        return kDone;
    } catch (const DbError& e) {
        err << QStringLiteral("backup failed: %1").arg(e.text()) << '\n';
        return kFailed;
    }
}

int runCheckCommand(Database& db, const QStringList& arguments, QTextStream& out,
                    QTextStream& err) {
    if (!arguments.isEmpty()) {
        err << QStringLiteral("check: unexpected argument %1.").arg(arguments.first()) << '\n';
        return kUsage;
    }
    try {
        // A clean result goes to out with code 0. Problems go to err, one per line, followed by
        // their count.
        const QStringList problems = CheckDatabase(db);
        if (problems.isEmpty()) {
            out << QStringLiteral("%1: every check passed.")
                       .arg(QDir::toNativeSeparators(db.location().describe()))
                << '\n';
            return kDone;
        }
        for (const QString& p : problems)
            err << p << '\n';
        err << QStringLiteral("%1: %2 problem(s) found.")
                   .arg(QDir::toNativeSeparators(db.location().describe()))
                   .arg(problems.size())
            << '\n';
    } catch (const DbError& e) {
        err << QStringLiteral("check failed: the database cannot be read: %1").arg(e.text())
            << '\n';
    }
    // Code 1 is returned both when problems were found and when the database could not be read.
    return kFailed;
}

int runRestoreCommand(const DatabaseLocation& location, const Clock& clock,
                      const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Exactly one argument is accepted, and it must not look like an option.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1Char('-'))) {
        err << "restore: name one copy. Use: restore FILE\n";
        return kUsage;
    }
    // Only SQLite databases are restored by this command.
    if (location.engine != Engine::Sqlite) {
        err << "restore: a PostgreSQL copy is put back with pg_restore (see the README, "
               "\"Backups\").\n";
        return kUsage;
    }
    // A relative file name is resolved against the current directory.
    const QString copy = QDir::current().absoluteFilePath(arguments.first());
    // The name for the replaced database is fixed before the restore and handed to
    // RestoreSqliteCopy.
    const QString keep = ReplacedDatabaseName(location.filePath, clock.now());
    try {
        const TableCounts counts = RestoreSqliteCopy(copy, location, keep);
        out << QStringLiteral("Put back %1 as %2 (%3).")
                   .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(location.filePath),
                        countsText(counts))
            << '\n';
        // The kept file is mentioned only when a file by that name exists after the restore.
        if (QFileInfo::exists(keep))
            out << QStringLiteral("The database it replaced is kept in %1.")
                       .arg(QDir::toNativeSeparators(keep))
                << '\n';
        return kDone;
    } catch (const DbError& e) {
        err << QStringLiteral("restore failed, nothing was replaced: %1").arg(e.text()) << '\n';
        return kFailed;
    }
}

} // namespace cellstore
