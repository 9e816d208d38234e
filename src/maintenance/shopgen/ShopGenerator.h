#pragma once

#include "database/Database.h"

#include <QDate>
#include <QString>

// A synthetic shop: handsets with unique IMEIs, accessories, the four kinds
// of stock documents with their lines, customers, suppliers and their
// ledgers. The benchmarks measure the data layer on a big one; the sample
// shop lets a new user try the program on a small one.
namespace cellstore::shopgen {

struct ShopSize {
    int handsets = 200000;
    int accessories = 5000;
    int documents = 30000;       // purchases, purchase returns, invoices and sale returns
    int lines = 300000;          // over the four line tables
    int customers = 2000;        // customer 1 is the walk-in counter account
    int suppliers = 100;         // supplier 1 is the counter (cash purchase) account
    int bigLedgerEntries = 5000; // ledger rows of the one customer with a long history
    int days = 1095;             // the purchases are spread over this many days (three years)
    QDate firstDay{2022, 1, 3};  // the shop's first trading day

    // The full-size shop multiplied by `scale` (0.1: a tenth of it); every
    // count keeps a small minimum so that a tiny shop still has each kind of row.
    // The days stay those of the full shop.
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
// same size and seed always give the same shop. Everything is written, and
// the stock quantities recomputed, in one transaction (which joins one begun
// further up); the ledgers are written with their running balances. Then the
// planner statistics are refreshed.
ShopFacts GenerateShop(Database& db, const ShopSize& size, quint32 seed = 20240601);

// Counts what the database holds.
ShopFacts ReadShopFacts(Database& db);

} // namespace cellstore::shopgen
