/*
 * Makes whole copies of the database, reads them back, and puts an SQLite copy back in place. For
 * SQLite it works on raw sqlite3 connections: in one read transaction it counts the rows of each
 * table in CopiedTables and copies every page with the online backup. Reading a copy runs an
 * integrity check and then counts again. For PostgreSQL a REPEATABLE READ transaction exports a
 * snapshot and counts rows under it, pg_dump dumps that same snapshot, and reading a copy counts
 * the rows in pg_restore's data script. WriteVerifiedCopy and RestoreSqliteCopy both compare the
 * counts taken at the source with those found afterwards and throw on the first difference.
 */
#include "database/DatabaseCopy.h"

#include "database/Database.h"
#include "database/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace cellstore {

namespace {
// How long a copy waits for a writer to let go before it gives up.
constexpr int kBusyTimeoutMs = 10000;
// 10000 / 50 = 200 backup attempts, each followed by a 50 ms sleep, so copyPages gives up after
// about the same 10 s as the busy timeout.
constexpr int kBusyRetries = kBusyTimeoutMs / 50;
// pg_dump and pg_restore of a shop's database take seconds; an hour means a hang.
constexpr int kToolTimeoutMs = 60 * 60 * 1000;

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// ----- SQLite -----

// One raw SQLite connection (the copy works below Qt's driver, which knows
// no online backup).
class SqliteFile {
public:
    // A failed sqlite3_open_v2 can still leave a handle holding the reason, so the text is read
    // before the handle is closed. The destructor does not run after a throw from the constructor,
    // which is why the handle is closed here.
    SqliteFile(const QString& path, int flags) {
        const int rc =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString reason = errorText(rc);
            sqlite3_close_v2(handle_);
            throw DbError(QStringLiteral("%1 cannot be opened: %2").arg(nativePath(path), reason));
        }
        // Statements on this connection wait up to 10 s for another connection's lock instead of
        // failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    }
    ~SqliteFile() { sqlite3_close_v2(handle_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return handle_; }
    QString errorText(int rc) const {
        // With a handle, the connection's last message is used. Without one (the open could not
        // allocate it), the generic text for `rc` is used.
        const char* text = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
        return QString::fromUtf8(text ? text : sqlite3_errstr(rc));
    }
    void exec(const char* sql) {
        char* message = nullptr;
        // sqlite3_exec allocates `message` itself. It is copied into a QString before sqlite3_free
        // releases it.
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "unknown error");
            sqlite3_free(message);
            throw DbError(text, QString::fromLatin1(sql));
        }
    }
    // The first column of every row of a statement, as text.
    QStringList column(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw DbError(errorText(SQLITE_ERROR), sql);
        QStringList values;
        int rc;
        // A NULL in the first column comes back from sqlite3_column_text as a null pointer and
        // becomes an empty text.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // The statement is finalized before the result is checked, so it is released on failure
        // too. Anything but SQLITE_DONE, such as BUSY after the timeout, throws.
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw DbError(errorText(rc), sql);
        return values;
    }

private:
    sqlite3* handle_ = nullptr;
};

// Copies every page of `from` into `to` in one step, so the copy is the
// database as `from` sees it at that moment (inside its read transaction,
// when it has one open).
void copyPages(SqliteFile& from, SqliteFile& to, const QString& target) {
    // On failure the reason is recorded on the destination connection, which is why `to` supplies
    // the error text.
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw DbError(QStringLiteral("%1 cannot be written: %2")
                          .arg(nativePath(target), to.errorText(SQLITE_ERROR)));
    int rc = SQLITE_OK;
    // A step of -1 copies all remaining pages at once. Only BUSY and LOCKED are retried; any other
    // result, DONE included, ends the loop.
    for (int tries = 0; tries < kBusyRetries; ++tries) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(50);
    }
    // The backup is finished on every path, releasing it. `rc` still holds the last step's result,
    // so 200 busy attempts leave BUSY and lead to the throw.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("%1 cannot be written: %2")
                          .arg(nativePath(target), QString::fromUtf8(sqlite3_errstr(rc))));
}

// Keys are lower case so they match the names readPostgresCopy takes from a dump. A missing result
// row reads as 0.
TableCounts countSqliteRows(SqliteFile& file) {
    TableCounts counts;
    for (const QString& table : CopiedTables()) {
        const QStringList n =
            file.column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); // fixed names
        counts.insert(table.toLower(), n.value(0).toLongLong());
    }
    return counts;
}

TableCounts readSqliteCopy(const QString& file) {
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("%1 does not exist.").arg(nativePath(file)));
    // The existence check above comes first, so a missing file gets a plain message rather than
    // SQLite's open error.
    SqliteFile copy(file, SQLITE_OPEN_READONLY);
    QStringList problems;
    try {
        problems = copy.column(QStringLiteral("PRAGMA integrity_check"));
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("%1 is not a database: %2").arg(nativePath(file), e.text()));
    }
    if (problems != QStringList{QStringLiteral("ok")})
        throw DbError(QStringLiteral("%1 is damaged: %2")
                          .arg(nativePath(file), problems.mid(0, 5).join(QStringLiteral("; "))));
    try {
        // A copy lacking one of the copied tables fails to count and is reported as not ours.
        return countSqliteRows(copy);
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("%1 is not a copy of a Cellstore database: %2")
                          .arg(nativePath(file), e.text()));
    }
}

TableCounts writeSqliteCopy(const QString& database, const QString& file) {
    if (!QFileInfo(database).isFile())
        throw DbError(QStringLiteral("%1 does not exist.").arg(nativePath(database)));
    // Any earlier file of that name is removed, so the target is opened as a new file.
    QFile::remove(file);
    SqliteFile source(database, SQLITE_OPEN_READWRITE);
    // The counts and the pages are read in one read transaction: both are the
    // database at the same moment, whatever other counters commit meanwhile.
    source.exec("BEGIN");
    // BEGIN is deferred; the read transaction starts at the first COUNT, and the backup then reads
    // inside it.
    TableCounts counts;
    try {
        counts = countSqliteRows(source);
        // `target` lives only inside the try, so it is closed before the rollback runs on failure.
        SqliteFile target(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copyPages(source, target, file);
        // A copy is one self-contained file, without a write-ahead log beside it.
        target.exec("PRAGMA journal_mode=DELETE");
        source.exec("COMMIT");
    } catch (...) {
        // Called raw and its result ignored: exec would throw and hide the error being rethrown.
        sqlite3_exec(source.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return counts;
}

// ----- PostgreSQL -----

// A libpq connection string value in quotes.
QString quoted(const QString& value) {
    QString v = value;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again. Example: it's becomes 'it\'s'.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The connection of pg_dump: everything but the password, which travels in
// the environment so that no process list shows it.
QString connectionString(const DatabaseLocation& location) {
    // host, port and dbname always appear; user only when set. The options are `;`-separated
    // key=value pairs, and an entry with no `=` or a leading one is skipped. Example:
    // "sslmode=require;connect_timeout=5" adds sslmode='require' connect_timeout='5'. Keys are
    // trimmed but values are not.
    QStringList parts{QStringLiteral("host=") + quoted(location.host),
                      QStringLiteral("port=") + quoted(QString::number(location.port)),
                      QStringLiteral("dbname=") + quoted(location.name)};
    if (!location.user.isEmpty()) parts << QStringLiteral("user=") + quoted(location.user);
    for (const QString& option : location.options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        parts << option.left(eq).trimmed() + QLatin1Char('=') + quoted(option.mid(eq + 1));
    }
    return parts.join(QLatin1Char(' '));
}

// Runs a PostgreSQL client program; its standard output goes to `output`
// when one is given. Throws DbError with the program's own words.
void runTool(const QString& program, const QStringList& arguments, const QString& password,
             const QString& output = {}) {
    QProcess process;
    // The child gets the whole system environment plus PGPASSWORD when a password is given.
    // PGCONNECT_TIMEOUT of 10 s makes an unreachable server fail quickly instead of running into
    // the hour-long limit.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty()) environment.insert(QStringLiteral("PGPASSWORD"), password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    process.setProcessEnvironment(environment);
    // Only standard output goes to the file; standard error stays in the pipe so its text can be
    // put into the DbError.
    if (!output.isEmpty()) process.setStandardOutputFile(output);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw DbError(QStringLiteral("%1 cannot be started (is the PostgreSQL client installed?).")
                          .arg(program));
    if (!process.waitForFinished(kToolTimeoutMs)) {
        // The process is killed and then awaited, so it does not outlive the QProcess that started
        // it.
        process.kill();
        process.waitForFinished();
        throw DbError(QStringLiteral("%1 did not finish.").arg(program));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw DbError(QStringLiteral("%1 failed: %2")
                          .arg(program, said.isEmpty() ? QStringLiteral("no reason given") : said));
    }
}

// The rows of every table in a dump, counted from pg_restore's COPY blocks:
// pg_restore reads the whole archive, so a damaged or cut one fails here.
TableCounts readPostgresCopy(const QString& file) {
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("%1 does not exist.").arg(nativePath(file)));
    QTemporaryFile data;
    if (!data.open()) throw DbError(QStringLiteral("No room for a temporary file."));
    // --data-only with --file=- writes the data as a script to standard output, captured in the
    // temporary file.
    runTool(QStringLiteral("pg_restore"),
            {QStringLiteral("--data-only"), QStringLiteral("--file=-"), file}, {}, data.fileName());
    TableCounts counts;
    QFile lines(data.fileName());
    if (!lines.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The copy's data cannot be read back."));
    QString table;
    qint64 rows = 0;
    while (!lines.atEnd()) {
        const QByteArray line = lines.readLine();
        if (table.isEmpty()) {
            if (!line.startsWith("COPY ")) continue;
            // The name runs from after "COPY " to the next space; the schema prefix and quotes are
            // stripped and the result lower-cased. Example: COPY public."USR" (...) FROM stdin;
            // gives public."USR", then "USR", then usr.
            QString name = QString::fromUtf8(line.mid(5, line.indexOf(' ', 5) - 5));
            name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
            name.remove(QLatin1Char('"'));
            table = name.toLower();
            rows = 0;
        } else if (line == "\\.\n" || line == "\\.") {
            counts.insert(table, rows);
            table.clear();
        } else {
            ++rows;
        }
    }
    // A COPY block still open at the end of the script means the archive was cut off.
    if (!table.isEmpty()) throw DbError(QStringLiteral("The copy ends in the middle of a table."));
    for (const QString& t : CopiedTables())
        if (!counts.contains(t.toLower()))
            throw DbError(QStringLiteral("%1 is not a copy of a Cellstore database: it lacks %2.")
                              .arg(nativePath(file), t));
    // Only the copied tables are returned, so extra tables in the dump do not affect the
    // comparison in WriteVerifiedCopy.
    TableCounts ours;
    for (const QString& t : CopiedTables())
        ours.insert(t.toLower(), counts.value(t.toLower()));
    return ours;
}

TableCounts writePostgresCopy(const DatabaseLocation& location, const QString& file) {
    QFile::remove(file);
    // A connection of its own, so the transaction below holds the snapshot without disturbing the
    // program's shared connection.
    std::unique_ptr<Database> db = Database::open(location);
    // pg_dump takes the snapshot this transaction exports, so the dump holds
    // exactly the rows counted here.
    db->run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    TableCounts counts;
    try {
        QSqlQuery snapshot = db->run(QStringLiteral("SELECT pg_export_snapshot()"));
        snapshot.next();
        const QString id = snapshot.value(0).toString();
        for (const QString& table : CopiedTables()) {
            QSqlQuery n = db->run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
            n.next();
            counts.insert(table.toLower(), n.value(0).toLongLong());
        }
        // --no-password keeps pg_dump from prompting; the password reaches it through PGPASSWORD
        // in runTool.
        runTool(QStringLiteral("pg_dump"),
                {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                 QStringLiteral("--snapshot=") + id, QStringLiteral("--no-password"),
                 QStringLiteral("--dbname=") + connectionString(location)},
                location.password);
        db->run(QStringLiteral("COMMIT"));
    } catch (...) {
        // The ROLLBACK has its own try, so a failure there does not replace the error being
        // rethrown.
        try {
            db->run(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    return counts;
}

// Keeps the database about to be replaced in `keep`: a consistent copy when
// it can still be read, else its file (and write-ahead log) as they are.
void keepAsItIs(const QString& database, const QString& keep) {
    // A copy made through the backup reads the database together with its write-ahead log, giving
    // one consistent file.
    try {
        writeSqliteCopy(database, keep);
        return;
    } catch (const DbError&) {
        // The half-written keep file is removed because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(keep);
    }
    if (!QFile::copy(database, keep))
        throw DbError(
            QStringLiteral("%1 cannot be kept as %2.").arg(nativePath(database), nativePath(keep)));
    const QString wal = database + QStringLiteral("-wal");
    // The log is copied as it stands if it exists; failure to copy it is not checked.
    if (QFileInfo::exists(wal)) QFile::copy(wal, keep + QStringLiteral("-wal"));
}

QString describeDifference(const TableCounts& expected, const TableCounts& found) {
    // Returns the first table met whose counts differ, or an empty text when all match. A table
    // missing from `found` reads as -1, so it always differs, and it is shown as 0 rows.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (found.value(it.key(), -1) != it.value())
            return QStringLiteral("%1 holds %2 rows in the database but %3 in the copy")
                .arg(it.key())
                .arg(it.value())
                .arg(found.value(it.key(), 0));
    return {};
}
} // namespace

const QStringList& CopiedTables() {
    // Built once on first use. These names are formatted straight into SQL, so they must stay
    // plain identifiers.
    static const QStringList tables{
        QStringLiteral("Info"),     QStringLiteral("USR"),       QStringLiteral("UsrRight"),
        QStringLiteral("Company"),  QStringLiteral("DevModels"), QStringLiteral("Category"),
        QStringLiteral("Customer"), QStringLiteral("Supplier"),  QStringLiteral("Devices"),
        QStringLiteral("PurchM"),   QStringLiteral("Purchase"),  QStringLiteral("PRetM"),
        QStringLiteral("PReturn"),  QStringLiteral("InvM"),      QStringLiteral("Invoice"),
        QStringLiteral("InvR"),     QStringLiteral("InvoiceR"),  QStringLiteral("CustAcc"),
        QStringLiteral("SuppAcc"),  QStringLiteral("Bank"),      QStringLiteral("BStat"),
        QStringLiteral("ExpHead"),  QStringLiteral("Expenses"),
    };
    return tables;
}

QString CopySuffix(Engine engine) {
    return engine == Engine::Sqlite ? QStringLiteral(".db") : QStringLiteral(".dump");
}

TableCounts WriteVerifiedCopy(const DatabaseLocation& location, const QString& file) {
    // `counted` is taken inside the same transaction that wrote the file, so any difference from
    // the read-back counts means the file itself is incomplete. The file is left on disk when the
    // check throws.
    const TableCounts counted = location.engine == Engine::Sqlite
                                    ? writeSqliteCopy(location.filePath, file)
                                    : writePostgresCopy(location, file);
    const TableCounts found = ReadCopy(location.engine, file);
    const QString difference = describeDifference(counted, found);
    if (!difference.isEmpty())
        throw DbError(QStringLiteral("The copy is not whole: %1.").arg(difference));
    return found;
}

TableCounts ReadCopy(Engine engine, const QString& file) {
    return engine == Engine::Sqlite ? readSqliteCopy(file) : readPostgresCopy(file);
}

TableCounts RestoreSqliteCopy(const QString& copy, const DatabaseLocation& location,
                              const QString& keep) {
    if (location.engine != Engine::Sqlite)
        throw DbError(QStringLiteral("Only an SQLite database is put back this way; a "
                                     "PostgreSQL copy goes back with pg_restore."));
    // The copy is checked and counted before anything is done to the database.
    const TableCounts counts = readSqliteCopy(copy);
    const QString database = location.filePath;
    if (QFileInfo(database).exists()) {
        // An existing database is kept before it is overwritten; with no database, only its folder
        // is made.
        keepAsItIs(database, keep);
    } else if (!QDir().mkpath(QFileInfo(database).absolutePath())) {
        throw DbError(
            QStringLiteral("The folder of %1 cannot be created.").arg(nativePath(database)));
    }
    // Opened once, read-only, and used for both the in-place attempt and the fallback.
    SqliteFile source(copy, SQLITE_OPEN_READONLY);
    try {
        SqliteFile target(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The pages go into the existing file, so the database keeps its path and its file.
        copyPages(source, target, database);
    } catch (const DbError&) {
        // A database too damaged to take the pages in place is replaced as a
        // file (it has been kept above).
        const QString fresh = database + QStringLiteral(".restoring");
        QFile::remove(fresh);
        {
            // `target` is closed at the end of this block, before the file is renamed over the
            // database.
            SqliteFile target(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            copyPages(source, target, fresh);
        }
        // The old database's log and shared-memory files are removed, so none of them stays beside
        // the new file.
        for (const char* companion : {"-wal", "-shm"})
            QFile::remove(database + QLatin1String(companion));
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(fresh).toStdString(),
                                QFile::encodeName(database).toStdString(), error);
        if (error)
            throw DbError(
                QStringLiteral("%1 cannot be replaced: %2")
                    .arg(nativePath(database), QString::fromLocal8Bit(error.message().c_str())));
    }
    SqliteFile restored(database, SQLITE_OPEN_READONLY);
    // The restored file is reopened and recounted; its counts must equal those read from the copy
    // before the restore.
    const QString difference = describeDifference(counts, countSqliteRows(restored));
    if (!difference.isEmpty())
        throw DbError(QStringLiteral("The database was not put back whole: %1.").arg(difference));
    return counts;
}

} // namespace cellstore
