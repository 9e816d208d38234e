#pragma once

#include "database/DatabaseLocation.h"
#include "database/DbError.h"
#include "database/Dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <memory>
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
    // exist yet is created (with its folder). Throws DbError naming the reason.
    static std::unique_ptr<Database> open(const DatabaseLocation& location, bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return location_.engine; }
    const Dialect& dialect() const { return dialect_; }
    const DatabaseLocation& location() const { return location_; }
    QSqlDatabase handle() const;

    // Runs one statement with its bound values; throws DbError when it fails.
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

    // The catalogue.
    bool tableExists(const QString& table);
    bool viewExists(const QString& view);
    QStringList columns(const QString& table); // lower case

private:
    // A prepared statement, and its run with the given values.
    QSqlQuery prepare(const QString& sql);
    static void runPrepared(QSqlQuery& query, const QVariantList& values);
    struct CachedStatement {
        std::unique_ptr<QSqlQuery> query;
        bool busy = false;
    };
    explicit Database(const DatabaseLocation& location);
    void openConnection(bool create);
    void prepareSqlite();
    QSqlQuery newQuery();
    void clearStatements();

    DatabaseLocation location_;
    Dialect dialect_;
    QString connectionName_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    int commits_ = 0;
    // Prepared statements by their text; at most kMaxStatements are kept.
    static constexpr std::size_t kMaxStatements = 200;
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> statements_;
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

} // namespace cellstore
