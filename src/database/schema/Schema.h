#pragma once

#include "database/Database.h"

#include <QString>

namespace cellstore::schema {

// The schema version this program writes. Each version is one numbered step
// that runs in its own transaction and may safely run again.
int currentVersion();

struct SchemaResult {
    bool created = false; // the database had no tables before
    int fromVersion = 0;
    int toVersion = 0;
    QString summary() const; // one line for --init-database
};

// Thrown when the database was written by a newer program; nothing was changed.
class NewerSchemaError : public DbError {
public:
    using DbError::DbError;
};

// Creates every table, view, index and settings row a database needs, or
// brings an older database up to the current version.
SchemaResult ensureSchema(Database& db);

// Rebuilds a table of an SQLite database from its current definition, keeping
// the rows (used where SQLite cannot alter a table in place).
void rebuildSqliteTable(Database& db, const QString& table);

} // namespace cellstore::schema
