#pragma once

#include "database/BoundTexts.h"
#include "database/DatabaseLocation.h"
#include "database/DbError.h"
#include "database/Dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <QHash>
#include <QLockFile>

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace cellstore {

class Database;

// The rows of a statement the connection keeps prepared (Database::select).
// Read them while it lives; it resets the statement and hands it back when it
// goes, so it must not outlive its Database.
class Rows {
public:
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&&) = delete;
    Rows(const Rows&) = delete;
    ~Rows();
    bool next() { return query_->next(); }
    QVariant value(int column) const { return query_->value(column); }
    QSqlQuery& query() { return *query_; }

private:
    friend class Database;
    Rows(QSqlQuery* query, bool* busy, std::unique_ptr<QSqlQuery> own)
        : query_(query), busy_(busy), own_(std::move(own)) {}
    QSqlQuery* query_;
    bool* busy_;                     // the cache slot's flag, or null
    std::unique_ptr<QSqlQuery> own_; // a statement of its own when the slot was taken
};

// The one shared connection of the program, and the only place where SQL is
// run. Every value a statement needs is bound (`?` placeholders); statements
// are composed only from the program's own fixed texts.
class Database {
public:
    // Opens an existing database. With `create`, an SQLite file that does not
    // exist yet is created (with its folder), and an empty one is taken. An
    // SQLite file that is not ours (another program's tables; an empty one
    // without `create`) is refused before anything is written to it.
    // Throws DbError naming the reason.
    static std::unique_ptr<Database> open(const DatabaseLocation& location, bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return location_.engine; }
    const Dialect& dialect() const { return dialect_; }
    const DatabaseLocation& location() const { return location_; }
    QSqlDatabase handle() const;

    // Runs one statement with its bound values; throws DbError when it fails.
    // A bound text with a NUL in it, or longer than the column it is written
    // into allows, is refused with a plain message before the database sees it.
    // Other statements may run while its rows are read. On PostgreSQL numbers
    // are read with high precision.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // Runs a data statement (INSERT, UPDATE, DELETE; never a schema one) and
    // returns the number of rows it changed. The statement stays prepared on
    // this connection for the next time, so saves that repeat the same
    // statements do not pay for parsing them again.
    int change(const QString& sql, const QVariantList& values = {});
    // Runs a query that stays prepared like the statements of change().
    Rows select(const QString& sql, const QVariantList& values = {});
    // Writing transactions. They nest: only the outermost begins and commits.
    // On SQLite a writing transaction starts with BEGIN IMMEDIATE, so it waits
    // for other writers at its start rather than failing half-way.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }
    // How many transactions were committed on this connection (benchmarks and tests).
    int commitCount() const { return commits_; }
    // How many requests this connection has made of the database: each
    // statement run, each statement prepared and each prepared statement let
    // go again (the round trips to a PostgreSQL server; SQLite counts the same
    // steps, though none of them leaves the program).
    qint64 requestCount() const { return requests_; }

    // A PostgreSQL connection that is lost (the server restarted, the network
    // dropped) is opened again at the next statement, with its kept
    // statements prepared anew. A statement outside a transaction then simply
    // runs; a transaction cut off in the middle has written nothing and fails
    // with a DbError whose isTransient() is true (RunInTransaction begins it
    // again). True once after each such restoring, for telling the user.
    bool takeConnectionRestored();
    // Called at once when the connection has been restored (the program queues its message).
    void setRestoredNotice(std::function<void()> notice) { restoredNotice_ = std::move(notice); }

    // Takes the name of this counter (its CompName) for as long as this
    // connection lives: false when another program holds it already. On
    // SQLite a lock file beside the database holds it, on PostgreSQL an
    // advisory lock keyed by the name.
    bool takeCounterName(const QString& name);

    // The catalogue.
    bool tableExists(const QString& table);
    bool viewExists(const QString& view);
    QStringList columns(const QString& table); // lower case

private:
    // A prepared statement, and its run with the given values.
    QSqlQuery prepare(const QString& sql);
    void runPrepared(QSqlQuery& query, const QVariantList& values);
    struct CachedStatement {
        std::unique_ptr<QSqlQuery> query;
        bool busy = false;
        bool stale = false; // prepared on a connection since lost
    };
    explicit Database(const DatabaseLocation& location);
    void openConnection(bool create);
    void prepareSqlite(bool create);
    void setUpSession();
    Rows selectOnce(const QString& sql, const QVariantList& values);
    void endTransaction(const QString& statement);
    // Runs `attempt`; when it fails because the connection is gone, opens it
    // again and (outside a transaction) runs it once more.
    template <typename Attempt> auto onConnection(Attempt&& attempt) -> decltype(attempt());
    bool connectionLost(const DbError& e);
    void reconnect();
    QSqlQuery newQuery();
    void clearStatements();

    DatabaseLocation location_;
    Dialect dialect_;
    QString connectionName_;
    int depth_ = 0;
    bool txOpen_ = false; // BEGIN has run and its COMMIT or ROLLBACK not yet
    bool rollbackOnly_ = false;
    bool reconnecting_ = false;
    bool connectionRestored_ = false;
    std::function<void()> restoredNotice_;
    QString claimedName_;
    std::unique_ptr<QLockFile> counterLock_;
    int commits_ = 0;
    qint64 requests_ = 0;
    // Prepared statements by their text; at most kMaxStatements are kept.
    static constexpr std::size_t kMaxStatements = 200;
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> statements_;
    // The limited columns each statement text writes (see BoundTexts.h).
    const QList<TextLimit>& textLimits(const QString& sql);
    QHash<QString, QList<TextLimit>> textLimits_;
};

// Writes everything or nothing: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

// Runs `work` in one transaction and commits it. When it meets a deadlock or
// a serialization failure with another counter's transaction, or loses its
// connection on the way, everything it did is undone and it is begun again,
// up to `attempts` times in all; the user sees nothing of it. Inside a
// transaction begun further up it simply runs (the outer one decides).
template <typename Work>
auto RunInTransaction(Database& db, Work&& work, int attempts = 5) -> decltype(work()) {
    const bool outermost = !db.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                tx.commit();
                return;
            } else {
                auto result = work();
                tx.commit();
                return result;
            }
        } catch (const DbError& e) {
            if (!outermost || !e.isTransient() || attempt >= attempts) throw;
        }
    }
}

} // namespace cellstore
