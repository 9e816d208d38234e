/*
 * Creates a throwaway database for each test: a file in a temporary folder for SQLite, or a
 * uniquely named database created on the server given by CELLSTORE_TEST_PG and dropped afterwards.
 * EngineTest builds one per test and skips or fails the test when it is unavailable. Otherwise it
 * connects and, unless withSchema() says no, lays down the schema.
 */
#include "support/TestDatabase.h"

#include "database/schema/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

namespace cellstore::test {

namespace {
// Shared by every ScratchDatabase in the process; the atomic increment gives each one constructed
// a distinct number, even when constructed concurrently.
QAtomicInt counter;
}

QString postgresServer() {
    return qEnvironmentVariable("CELLSTORE_TEST_PG");
}
bool postgresRequired() {
    return qEnvironmentVariable("CELLSTORE_TEST_PG_REQUIRED") == "1";
}

QString engineName(Engine engine) {
    return engine == Engine::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

// SQLite needs no server; the file is only named here and comes into being when connect() opens it
// with create set.
ScratchDatabase::ScratchDatabase(Engine engine) : engine_(engine) {
    if (engine == Engine::Sqlite) {
        location_.engine = Engine::Sqlite;
        location_.filePath = dir_.filePath(QStringLiteral("test.db"));
        available_ = true;
        return;
    }
    const QString server = postgresServer();
    // With no server configured, available_ stays false and the reason is kept for EngineTest to
    // report.
    if (server.isEmpty()) {
        skipReason_ = QStringLiteral("CELLSTORE_TEST_PG is not set");
        return;
    }
    auto admin = DatabaseLocation::parse(server);
    if (!admin) {
        skipReason_ = QStringLiteral("CELLSTORE_TEST_PG cannot be read");
        return;
    }
    // Process id, running counter and milliseconds modulo 100000 give names like cs_4312_0_83421,
    // so processes sharing one server pick different databases.
    pgDatabase_ = QStringLiteral("cs_%1_%2_%3")
                      .arg(QCoreApplication::applicationPid())
                      .arg(counter.fetchAndAddRelaxed(1))
                      .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    try {
        auto conn = Database::open(*admin);
        conn->run(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                      .arg(pgDatabase_));
    } catch (const DbError& e) {
        skipReason_ = QStringLiteral("PostgreSQL server not available: ") + e.text();
        return;
    }
    // The admin address is reused with only the database name swapped for the new one.
    location_ = *admin;
    location_.name = pgDatabase_;
    available_ = true;
}

ScratchDatabase::~ScratchDatabase() {
    // Only a PostgreSQL database that this object actually created is dropped.
    if (engine_ != Engine::Postgres || pgDatabase_.isEmpty() || !available_) return;
    try {
        auto admin = DatabaseLocation::parse(postgresServer());
        auto conn = Database::open(*admin);
        // FORCE ends sessions still connected; any error is swallowed because a destructor must
        // not throw.
        conn->run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
    } catch (const DbError&) {
    }
}

std::unique_ptr<Database> ScratchDatabase::connect() const {
    return Database::open(location_, /*create=*/true);
}

void EngineTest::SetUp() {
    scratch_ = std::make_unique<ScratchDatabase>(GetParam());
    if (!scratch_->available()) {
        // FAIL() and GTEST_SKIP() both return from SetUp, leaving db_ null.
        if (postgresRequired()) FAIL() << scratch_->skipReason().toStdString();
        GTEST_SKIP() << scratch_->skipReason().toStdString();
    }
    db_ = scratch_->connect();
    if (withSchema()) schema::ensureSchema(*db_);
}

void EngineTest::TearDown() {
    // The connection goes first so the scratch database is not dropped under an open connection of
    // its own.
    db_.reset();
    scratch_.reset();
}

} // namespace cellstore::test
