#include "database/Database.h"

#include "database/SqliteFunctions.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace cellstore {

namespace {
QAtomicInt connectionCounter;

bool isSchemaChange(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
           head.startsWith(QLatin1String("DROP"));
}

QString errorText(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.driverText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    return text;
}

[[noreturn]] void fail(const QSqlError& e, const QString& sql) {
    throw DbError(errorText(e), sql, e.nativeErrorCode());
}

// The advisory lock class of the counters' names on PostgreSQL ("Cell").
constexpr int kCounterLockClass = 0x43656C6C;
} // namespace

Database::Database(const DatabaseLocation& location)
    : location_(location), dialect_(location.engine),
      connectionName_(QStringLiteral("cellstore-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
}

Rows::Rows(Rows&& other) noexcept
    : query_(other.query_), busy_(other.busy_), own_(std::move(other.own_)) {
    other.query_ = nullptr;
    other.busy_ = nullptr;
}

Rows::~Rows() {
    if (!query_) return;
    query_->finish();
    if (busy_) *busy_ = false;
}

Database::~Database() {
    clearStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            if (txOpen_) db.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

std::unique_ptr<Database> Database::open(const DatabaseLocation& location, bool create) {
    std::unique_ptr<Database> db(new Database(location));
    db->openConnection(create);
    return db;
}

void Database::openConnection(bool create) {
    if (location_.engine == Engine::Sqlite) {
        const QFileInfo info(location_.filePath);
        if (!info.exists()) {
            if (!create) throw DbError(QStringLiteral("The database file does not exist."));
            if (!QDir().mkpath(info.absolutePath()))
                throw DbError(QStringLiteral("The folder %1 cannot be created.")
                                  .arg(QDir::toNativeSeparators(info.absolutePath())));
        } else if (info.isDir()) {
            throw DbError(QStringLiteral("It is a folder, not a database file."));
        } else if (!info.isReadable()) {
            throw DbError(QStringLiteral("The database file cannot be read (permission denied)."));
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(location_.filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) throw DbError(errorText(db.lastError()));
        prepareSqlite(create);
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db.setHostName(location_.host);
        db.setPort(location_.port);
        db.setDatabaseName(location_.name);
        db.setUserName(location_.user);
        db.setPassword(location_.password);
        QString options = QStringLiteral("connect_timeout=10");
        if (!location_.options.isEmpty()) options += QLatin1Char(';') + location_.options;
        db.setConnectOptions(options);
        if (!db.open()) throw DbError(errorText(db.lastError()));
        setUpSession();
    }
}

void Database::setUpSession() {
    run(QStringLiteral("SET client_min_messages TO WARNING"));
    run(QStringLiteral("SET datestyle TO ISO"));
    // A name this connection held before it was lost is taken again.
    if (!claimedName_.isEmpty()) takeCounterName(claimedName_);
}

bool Database::connectionLost(const DbError& e) {
    if (engine() != Engine::Postgres || reconnecting_) return false;
    // Failures of the statement itself (a constraint, a deadlock, bad SQL)
    // carry their own code; a broken connection carries none, or a code of
    // the classes 08 (connection exception) and 57P (operator intervention).
    const QString& code = e.code();
    if (!code.isEmpty() && !code.startsWith(QLatin1String("08")) &&
        !code.startsWith(QLatin1String("57P")))
        return false;
    QSqlQuery probe(handle());
    if (probe.exec(QStringLiteral("SELECT 1"))) return false;
    // In a transaction that has failed, the server answers, but refuses.
    return probe.lastError().nativeErrorCode() != QLatin1String("25P02");
}

void Database::reconnect() {
    reconnecting_ = true;
    // The kept statements belong to the lost connection: they are let go
    // while it is down, so nothing of theirs reaches the new one.
    for (auto it = statements_.begin(); it != statements_.end();) {
        it->second->query->clear();
        if (it->second->busy) {
            it->second->stale = true;
            ++it;
        } else {
            it = statements_.erase(it);
        }
    }
    txOpen_ = false;
    QSqlDatabase db = handle();
    db.close();
    if (!db.open()) {
        reconnecting_ = false;
        throw DbError(QStringLiteral("The connection to the database server was lost and cannot be "
                                     "made again now (%1). Nothing more was saved; try again in a "
                                     "moment.")
                          .arg(errorText(db.lastError())));
    }
    try {
        setUpSession();
    } catch (...) {
        reconnecting_ = false;
        throw;
    }
    reconnecting_ = false;
    connectionRestored_ = true;
    if (restoredNotice_) restoredNotice_();
}

template <typename Attempt> auto Database::onConnection(Attempt&& attempt) -> decltype(attempt()) {
    try {
        return attempt();
    } catch (const DbError& e) {
        if (!connectionLost(e)) throw;
        const bool cutOff = txOpen_;
        reconnect();
        if (cutOff)
            throw DbError(QStringLiteral("The connection to the database server was lost and has "
                                         "been restored. The work in hand was not saved; please do "
                                         "it again."),
                          e.sql(), QString::fromLatin1(DbError::kConnectionRestored));
        // Outside a transaction the statement is simply run again.
        return attempt();
    }
}

bool Database::takeConnectionRestored() {
    const bool restored = connectionRestored_;
    connectionRestored_ = false;
    return restored;
}

bool Database::takeCounterName(const QString& name) {
    if (engine() == Engine::Postgres) {
        Rows q = select(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                        {kCounterLockClass, name});
        if (!q.next() || !q.value(0).toBool()) return false;
    } else if (claimedName_ != name) {
        const QByteArray hash =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
        auto lock =
            std::make_unique<QLockFile>(location_.filePath + QStringLiteral(".counter-") +
                                        QString::fromLatin1(hash) + QStringLiteral(".lock"));
        // Held for as long as this program runs; one left by a program that
        // ended without letting go (on this computer) is taken over.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) return false;
        counterLock_ = std::move(lock);
    }
    claimedName_ = name;
    return true;
}

void Database::prepareSqlite(bool create) {
    // Nothing is written to the file (not even the switch to WAL) before it is
    // known to be ours: a database with our settings table, or with nothing in
    // it at all when a new database is to be made. Reading the schema writes nothing.
    qint64 objects = 0;
    bool ours = false;
    try {
        QSqlQuery q = run(QStringLiteral("SELECT count(*), count(CASE WHEN type='table' AND "
                                         "lower(name) IN ('info', 'cellstoreschema') THEN 1 END) "
                                         "FROM sqlite_master"));
        if (q.next()) {
            objects = q.value(0).toLongLong();
            ours = q.value(1).toLongLong() > 0;
        }
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("The file is not a Cellstore database (%1).").arg(e.text()));
    }
    if (!ours && objects > 0)
        throw DbError(QStringLiteral("The file is not a Cellstore database: it holds the tables "
                                     "of another program. It was left as it is."));
    if (!ours && !create)
        throw DbError(QStringLiteral("The file is empty, not a Cellstore database. It was left as "
                                     "it is; to make a new database in it, start the program "
                                     "with --init-database."));
    registerSqliteFunctions(handle());
    run(QStringLiteral("PRAGMA journal_mode=WAL"));
    run(QStringLiteral("PRAGMA synchronous=NORMAL"));
    run(QStringLiteral("PRAGMA foreign_keys=ON"));
    // 64 MiB of page cache instead of the default 2 MiB: the indexes of a shop
    // with a few hundred thousand items stay in memory, so lookups and name
    // searches rarely read the file.
    run(QStringLiteral("PRAGMA cache_size=-65536"));
}

QSqlQuery Database::newQuery() {
    QSqlQuery q(handle());
    if (engine() == Engine::Sqlite) {
        q.setForwardOnly(true);
    } else {
        // A forward-only query on PostgreSQL streams its rows, and the next
        // statement on the connection throws the rest away; a query read
        // while another one runs must have all its rows at hand.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    return q;
}

QSqlQuery Database::prepare(const QString& sql) {
    ++requests_;
    QSqlQuery q = newQuery();
    if (!q.prepare(dialect_.adapt(sql))) fail(q.lastError(), sql);
    return q;
}

void Database::runPrepared(QSqlQuery& q, const QVariantList& values) {
    ++requests_;
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i), values[i]);
    if (!q.exec()) fail(q.lastError(), q.lastQuery());
}

const QList<TextLimit>& Database::textLimits(const QString& sql) {
    auto found = textLimits_.find(sql);
    if (found == textLimits_.end()) {
        if (textLimits_.size() >= static_cast<qsizetype>(4 * kMaxStatements)) textLimits_.clear();
        found = textLimits_.insert(sql, TextLimitsOf(sql));
    }
    return *found;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
    if (!values.isEmpty()) CheckBoundTexts(values, textLimits(sql));
    const QString text = dialect_.adapt(sql);
    return onConnection([&] {
        QSqlQuery q = newQuery();
        if (values.isEmpty()) {
            // A schema change may alter what a kept statement reads.
            if (!statements_.empty() && isSchemaChange(text)) clearStatements();
            ++requests_;
            if (!q.exec(text)) fail(q.lastError(), sql);
            return q;
        }
        // Prepared, run, and let go when the caller's query goes.
        requests_ += 3;
        if (!q.prepare(text)) fail(q.lastError(), sql);
        runPrepared(q, values);
        return q;
    });
}

int Database::change(const QString& sql, const QVariantList& values) {
    Rows rows = select(sql, values);
    return rows.query().numRowsAffected();
}

Rows Database::select(const QString& sql, const QVariantList& values) {
    if (!values.isEmpty()) CheckBoundTexts(values, textLimits(sql));
    return onConnection([&] { return selectOnce(sql, values); });
}

Rows Database::selectOnce(const QString& sql, const QVariantList& values) {
    auto found = statements_.find(sql);
    if (found != statements_.end() && found->second->stale && !found->second->busy) {
        statements_.erase(found);
        found = statements_.end();
    }
    if (found == statements_.end()) {
        if (statements_.size() >= kMaxStatements) clearStatements();
        auto slot = std::make_unique<CachedStatement>();
        slot->query = std::make_unique<QSqlQuery>(prepare(sql));
        found = statements_.emplace(sql, std::move(slot)).first;
    }
    CachedStatement& slot = *found->second;
    if (slot.busy || slot.stale) {
        // The same text is being read further up: this run gets its own
        // statement (let go again when its rows go).
        ++requests_;
        auto own = std::make_unique<QSqlQuery>(prepare(sql));
        QSqlQuery* q = own.get();
        Rows rows(q, nullptr, std::move(own));
        runPrepared(*q, values);
        return rows;
    }
    slot.busy = true;
    Rows rows(slot.query.get(), &slot.busy, nullptr);
    runPrepared(*slot.query, values);
    return rows;
}

// Statements still being read keep their slot until their rows go.
void Database::clearStatements() {
    for (auto it = statements_.begin(); it != statements_.end();) {
        if (it->second->busy) {
            ++it;
        } else {
            if (!it->second->stale) ++requests_;
            it = statements_.erase(it);
        }
    }
}

void Database::begin() {
    if (depth_++ > 0) return;
    rollbackOnly_ = false;
    try {
        run(dialect_.beginWrite());
    } catch (...) {
        depth_ = 0;
        throw;
    }
    txOpen_ = true;
}

void Database::commit() {
    if (depth_ <= 0) throw DbError(QStringLiteral("Commit without a transaction."));
    if (--depth_ > 0) return;
    if (rollbackOnly_) {
        endTransaction(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("The work was undone because part of it failed."));
    }
    try {
        endTransaction(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            endTransaction(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    ++commits_;
}

void Database::endTransaction(const QString& statement) {
    // A transaction cut off with its connection has nothing left to end.
    if (!txOpen_) return;
    run(statement);
    txOpen_ = false;
}

void Database::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) {
        // An inner part failed: the outer transaction may no longer commit.
        rollbackOnly_ = true;
        return;
    }
    endTransaction(QStringLiteral("ROLLBACK"));
}

bool Database::tableExists(const QString& table) {
    if (engine() == Engine::Sqlite)
        return run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND "
                                  "lower(name)=lower(?)"),
                   {table})
            .next();
    return run(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE "
                              "table_schema=current_schema() AND table_type='BASE TABLE' AND "
                              "table_name=lower(?)"),
               {table})
        .next();
}

bool Database::viewExists(const QString& view) {
    if (engine() == Engine::Sqlite)
        return run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='view' AND "
                                  "lower(name)=lower(?)"),
                   {view})
            .next();
    return run(QStringLiteral("SELECT 1 FROM information_schema.views WHERE "
                              "table_schema=current_schema() AND table_name=lower(?)"),
               {view})
        .next();
}

QStringList Database::columns(const QString& table) {
    QStringList result;
    if (engine() == Engine::Sqlite) {
        QSqlQuery q = run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (q.next())
            result << q.value(0).toString().toLower();
    } else {
        QSqlQuery q = run(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                         "table_schema=current_schema() AND table_name=lower(?) "
                                         "ORDER BY ordinal_position"),
                          {table});
        while (q.next())
            result << q.value(0).toString().toLower();
    }
    return result;
}

} // namespace cellstore
