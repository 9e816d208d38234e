#pragma once

#include "database/DatabaseLocation.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Whole-database copies: writing one while other counters go on saving,
// reading one back to prove it whole, and putting an SQLite copy back. The
// engines differ here more than anywhere: SQLite copies through its online
// backup, PostgreSQL through pg_dump in its custom format.
namespace cellstore {

// Rows per table, by the table's name in lower case.
using TableCounts = QMap<QString, qint64>;

// The tables whose rows a copy must hold in full (every table the shop's
// records live in; the line buffers and the stock work table are left out).
const QStringList& CopiedTables();

// The file name ending of a copy: ".db" for SQLite, ".dump" for PostgreSQL.
QString CopySuffix(Engine engine);

// Writes a copy of the database at `location` into `file` as it stood at one
// moment, while other connections may be writing, then reads the copy back:
// it must open, pass the engine's own check (SQLite's integrity_check,
// pg_restore) and hold exactly the rows the database held at that moment.
// Returns those row counts. Throws DbError naming the reason; `file` may then
// be left half-written, so callers write to a name of their own and move it.
TableCounts WriteVerifiedCopy(const DatabaseLocation& location, const QString& file);

// Reads a copy of an `engine` database back and counts its rows; throws
// DbError when it is not a whole copy of a shop's database.
TableCounts ReadCopy(Engine engine, const QString& file);

// Puts the SQLite copy `copy` back as the database at `location` after
// reading it whole, first keeping the database as it was in the file `keep`.
// Counters that have the database open see the copy's data from their next
// statement. Throws DbError; nothing is replaced when the copy is not whole.
TableCounts RestoreSqliteCopy(const QString& copy, const DatabaseLocation& location,
                              const QString& keep);

} // namespace cellstore
