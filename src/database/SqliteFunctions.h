#pragma once

#include <QSqlDatabase>

namespace cellstore {

// Replaces SQLite's lower() and upper() on this connection with versions that
// fold every letter, not only A-Z, so case-insensitive comparisons of names
// in any script behave as they do on PostgreSQL.
void registerSqliteFunctions(const QSqlDatabase& db);

} // namespace cellstore
