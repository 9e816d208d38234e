#pragma once

#include "database/Database.h"

#include <QString>

namespace cellstore {

// The administrator password lives in Info row 9 Vallu2, as a password hash.
// It guards the user administration and the emptying of the database.
// Leading and trailing spaces never count: typed passwords are trimmed both
// when one is set and when one is checked.

// Writes the hash of the built-in default password into row 9 when it holds
// none. Throws DbError.
void SeedAdminPassword(Database& db);
// True when `typed` (trimmed) is the administrator password.
bool VerifyAdminPassword(Database& db, const QString& typed);
// Stores the hash of `password` (trimmed) in row 9. Throws DbError.
void StoreAdminPassword(Database& db, const QString& password);

} // namespace cellstore
