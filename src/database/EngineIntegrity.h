#pragma once

#include "database/Database.h"

#include <QStringList>

namespace cellstore {

// What the database engine itself finds wrong with the database: on SQLite
// its integrity check and the rows whose foreign key names no row; on
// PostgreSQL, which keeps its own pages and keys whole, nothing. One line per
// problem; empty when all is well.
QStringList EngineIntegrityProblems(Database& db);

} // namespace cellstore
