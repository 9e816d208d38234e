#include "database/Database.h"

#include "database/SqliteFunctions.h"

#include <QAtomicInt>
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
            if (depth_ > 0) db.exec(QStringLiteral("ROLLBACK"));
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
        prepareSqlite();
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
        run(QStringLiteral("SET client_min_messages TO WARNING"));
        run(QStringLiteral("SET datestyle TO ISO"));
    }
}

void Database::prepareSqlite() {
    // Reading the schema proves the file is a database before anything is written.
    try {
        run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("The file is not a Cellstore database (%1).").arg(e.text()));
    }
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
    QSqlQuery q = newQuery();
    if (!q.prepare(dialect_.adapt(sql))) throw DbError(errorText(q.lastError()), sql);
    return q;
}

void Database::runPrepared(QSqlQuery& q, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i), values[i]);
    if (!q.exec()) throw DbError(errorText(q.lastError()), q.lastQuery());
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
    QSqlQuery q = newQuery();
    const QString text = dialect_.adapt(sql);
    if (values.isEmpty()) {
        // A schema change may alter what a kept statement reads.
        if (!statements_.empty() && isSchemaChange(text)) clearStatements();
        if (!q.exec(text)) throw DbError(errorText(q.lastError()), sql);
        return q;
    }
    if (!q.prepare(text)) throw DbError(errorText(q.lastError()), sql);
    runPrepared(q, values);
    return q;
}

int Database::change(const QString& sql, const QVariantList& values) {
    Rows rows = select(sql, values);
    return rows.query().numRowsAffected();
}

Rows Database::select(const QString& sql, const QVariantList& values) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        if (statements_.size() >= kMaxStatements) clearStatements();
        auto slot = std::make_unique<CachedStatement>();
        slot->query = std::make_unique<QSqlQuery>(prepare(sql));
        found = statements_.emplace(sql, std::move(slot)).first;
    }
    CachedStatement& slot = *found->second;
    if (slot.busy) {
        // The same text is being read further up: this run gets its own statement.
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
        if (it->second->busy)
            ++it;
        else
            it = statements_.erase(it);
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
}

void Database::commit() {
    if (depth_ <= 0) throw DbError(QStringLiteral("Commit without a transaction."));
    if (--depth_ > 0) return;
    if (rollbackOnly_) {
        run(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("The work was undone because part of it failed."));
    }
    try {
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    ++commits_;
}

void Database::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) {
        // An inner part failed: the outer transaction may no longer commit.
        rollbackOnly_ = true;
        return;
    }
    run(QStringLiteral("ROLLBACK"));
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
