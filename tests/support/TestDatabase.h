#pragma once

// Temporary databases for tests, on both engines.
//
// SQLite: a new file in a temporary folder for each test.
// PostgreSQL: a new database on the server named by CELLSTORE_TEST_PG
// (postgresql://user@host:port/postgres, as ./test starts it), dropped after
// the test. Without that variable the PostgreSQL cases are skipped, unless
// CELLSTORE_TEST_PG_REQUIRED=1, when they fail.
//
// Use the fixture for tests of the data layer:
//
//   class MyTest : public cellstore::test::EngineTest {};
//   TEST_P(MyTest, Something) { auto& db = this->db(); ... }
//   CELLSTORE_INSTANTIATE_ENGINES(MyTest);

#include "database/Database.h"
#include "database/Money.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace cellstore::test {

// A database that exists for the life of this object.
class ScratchDatabase {
public:
    // Throws when the engine is not available (the reason in skipReason()).
    explicit ScratchDatabase(Engine engine);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const DatabaseLocation& location() const { return location_; }
    // Opens a further connection to the same database (another workstation).
    std::unique_ptr<Database> connect() const;
    bool available() const { return available_; }
    const QString& skipReason() const { return skipReason_; }

private:
    Engine engine_;
    DatabaseLocation location_;
    QTemporaryDir dir_;
    QString pgDatabase_;
    bool available_ = false;
    QString skipReason_;
};

// The address of the test PostgreSQL server, or nothing.
QString postgresServer();
bool postgresRequired();

QString engineName(Engine engine);

// Fixture: a fresh, empty database with the full schema, per test and engine.
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    Database& db() { return *db_; }
    ScratchDatabase& scratch() { return *scratch_; }
    Engine engine() const { return GetParam(); }
    // When false, the database is left without tables (for schema tests).
    virtual bool withSchema() const { return true; }

private:
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<Database> db_;
};

// Reading back what a test wrote: the first column of the first row (null
// when there is none), a count of rows, an amount.
inline QVariant value(Database& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = db.run(sql, values);
    return q.next() ? q.value(0) : QVariant();
}
inline int count(Database& db, const QString& table, const QString& where = "1=1",
                 const QVariantList& values = {}) {
    return value(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values)
        .toInt();
}
inline Money money(Database& db, const QString& sql, const QVariantList& values = {}) {
    return Money::fromVariant(value(db, sql, values));
}

struct EngineNamer {
    std::string operator()(const ::testing::TestParamInfo<Engine>& info) const {
        return engineName(info.param).toStdString();
    }
};

} // namespace cellstore::test

#define CELLSTORE_INSTANTIATE_ENGINES(Fixture)                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Fixture,                                                                          \
        ::testing::Values(::cellstore::Engine::Sqlite, ::cellstore::Engine::Postgres),             \
        ::cellstore::test::EngineNamer())
