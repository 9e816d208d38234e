#pragma once

#include "base/Clock.h"
#include "database/Database.h"

#include <QString>

namespace cellstore {

// The login and password of the user a sample shop comes with. He has every
// right.
inline const QString kSampleShopUser = QStringLiteral("demo");
inline const QString kSampleShopPassword = QStringLiteral("demo");

struct SampleShopOutcome {
    bool filled = false;
    QString text; // what was written, or why nothing was
};

// Fills a new database (the schema and nothing else) with a small shop to try
// the program on: a few hundred handsets and accessories bought, sold and
// returned over the month before today, customers who owe the shop, suppliers
// it owes, and the user "demo" with every right. A database that already
// holds items, documents, parties, master records or users is left alone.
// Everything is written in one transaction. Throws DbError when the database
// fails.
SampleShopOutcome FillSampleShop(Database& db, const Clock& clock);

} // namespace cellstore
