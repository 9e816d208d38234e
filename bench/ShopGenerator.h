#pragma once

#include "database/Database.h"

#include <QString>

// A synthetic shop database for measuring the data layer: handsets with
// unique IMEIs, accessories, the four kinds of stock documents with their
// lines, customers, suppliers and their ledgers.
namespace cellstore::bench {

struct ShopSize {
    int handsets = 200000;
    int accessories = 5000;
    int documents = 30000;       // purchases, purchase returns, invoices and sale returns
    int lines = 300000;          // over the four line tables
    int customers = 2000;        // customer 1 is the walk-in counter account
    int suppliers = 100;         // supplier 1 is the counter (cash purchase) account
    int bigLedgerEntries = 5000; // ledger rows of the one customer with a long history

    // The full-size shop multiplied by `scale` (0.1: a tenth of it); every
    // count keeps a small minimum so that a tiny shop still has each kind of row.
    static ShopSize scaled(double scale);
    QString describe() const;
};

// What a generated shop holds, read back from the database.
struct ShopFacts {
    qint64 devices = 0;
    qint64 documents = 0;
    qint64 lines = 0;
    qint64 customerEntries = 0;
    qint64 supplierEntries = 0;
    QString describe() const;
};

// The customer whose ledger has `bigLedgerEntries` rows.
constexpr qint64 kBigLedgerCustomer = 2;

// Fills a database that has the schema but no stock or documents yet. The
// same size and seed always give the same shop. Everything is written in one
// transaction; stock quantities and every ledger are recomputed afterwards
// (and, on PostgreSQL, the planner statistics refreshed).
ShopFacts GenerateShop(Database& db, const ShopSize& size, quint32 seed = 20240601);

// Counts what the database holds.
ShopFacts ReadShopFacts(Database& db);

} // namespace cellstore::bench
