#pragma once

#include "database/Database.h"

#include <QString>

namespace cellstore {

// What the counter is told of an IMEI that no handset in stock carries: the
// invoice it was sold on or the purchase return it went back to the supplier
// on (the later of the two), or that the shop does not know it.
QString ImeiWhereabouts(Database& db, const QString& imei);

} // namespace cellstore
