/*
 * Fills a database with a small fixed shop for the sale, purchase and stock report tests.
 * addReportShop inserts the makers, models, categories and parties first. It then adds the
 * devices, which the document lines refer to by their RNDT code. Each purchase card, invoice and
 * return is written as a header from addHeader followed by its lines from addLine. The function
 * ends by recalculating stock quantities from those documents.
 */
#pragma once

// A small shop for the sale, purchase and stock report tests: three makers
// (one with a key longer than four digits), handsets and an accessory, two
// purchase cards, two invoices, a sale return and a purchase return, with
// the stock counted.

#include "database/Database.h"
#include "database/Recalc.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace cellstore::test {

// Net is qty × cost for the Purchase table and qty × sale for every other table. When profit is
// set, a Profit of qty × (sale − cost) is also written. Example: the invoice line for A1, qty 2 at
// cost 500 and sale 800, gets Net 1600 and Profit 600.
inline void addLine(Database& db, const char* table, const char* key, int number, int sno,
                    const char* rndt, int cost, int sale, int qty, bool profit) {
    const int net = qty * (QLatin1String(table) == QLatin1String("Purchase") ? cost : sale);
    // The Profit column and its placeholder are added together, so the column list and the value
    // list stay the same length.
    QString sql = QStringLiteral("INSERT INTO %1 (%2, SNO, RNDT, Cost, Sale, Qty, Net%3) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?%4)")
                      .arg(QLatin1String(table), QLatin1String(key),
                           profit ? QStringLiteral(", Profit") : QString(),
                           profit ? QStringLiteral(", ?") : QString());
    QVariantList values{number, sno, QString::fromLatin1(rndt), cost, sale, qty, net};
    if (profit) values << qty * (sale - cost);
    db.run(sql, values);
}

// party names the party column (SID or CID), and partyId is its value.
inline void addHeader(Database& db, const char* table, const char* key, const char* party,
                      int number, const QDate& day, int partyId) {
    db.run(QStringLiteral("INSERT INTO %1 (%2, Dat, %3) VALUES (?, ?, ?)")
               .arg(QLatin1String(table), QLatin1String(key), QLatin1String(party)),
           {number, day, partyId});
}

inline void addDeviceRow(Database& db, const char* rndt, int itm, const char* name, int cmp,
                         int model, int ctid, const char* ime1, const char* ime3, int cost,
                         int sale) {
    // IME2 and IME4 are stored empty and Qty starts at 0, left for RecalcStockQty to set.
    db.run(QStringLiteral("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, "
                          "IME3, IME4, Cost, Sale, Qty) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, '', "
                          "?, ?, 0)"),
           {QString::fromLatin1(rndt), itm, QString::fromLatin1(name), cmp, model, ctid,
            QString::fromLatin1(ime1), QString::fromLatin1(ime3), cost, sale});
}

inline void addReportShop(Database& db) {
    // Xiaomi's key, 10012, has five digits, so code reading a key out of a choice must not stop at
    // four.
    db.run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia'), (2, 'Samsung'), "
                          "(10012, 'Xiaomi')"));
    db.run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1), "
                          "(2, 'Galaxy S21', 2), (3, 'Redmi 9', 10012), (4, 'Charger', 2)"));
    db.run(QStringLiteral("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones'), "
                          "(2, 'Accessories'), (3, 'Tablets')"));
    db.run(QStringLiteral("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES "
                          "(1, 'Bilal', 0, 0), (2, 'Counter', 0, 1)"));
    db.run(QStringLiteral("INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES "
                          "(1, 'Ali Traders', 0, 0), (2, 'Zain Telecom', 0, 0)"));
    addDeviceRow(db, "H1", 0, "Nokia 3310 Blue", 1, 1, 1, "111111111111111", "333333333333333",
                 1000, 1200);
    addDeviceRow(db, "H2", 0, "Galaxy S21 Black", 2, 2, 1, "222222222222222", "", 50000, 56000);
    addDeviceRow(db, "H3", 0, "Redmi 9 Grey", 10012, 3, 1, "444444444444444", "", 20000, 23000);
    addDeviceRow(db, "H4", 0, "Galaxy Tab", 2, 2, 3, "555555555555555", "", 60000, 65000);
    addDeviceRow(db, "A1", 1, "Fast Charger", 2, 4, 2, "", "", 500, 800);

    // Card 1 nets 1000 + 50000 + 20000 + 10 × 500 = 76000 and card 2 nets 60000, so purchases
    // total 136000.
    addHeader(db, "PurchM", "CRD", "SID", 1, QDate(2021, 1, 10), 1);
    addLine(db, "Purchase", "Crd", 1, 1, "H1", 1000, 1200, 1, false);
    addLine(db, "Purchase", "Crd", 1, 2, "H2", 50000, 56000, 1, false);
    addLine(db, "Purchase", "Crd", 1, 3, "H3", 20000, 23000, 1, false);
    addLine(db, "Purchase", "Crd", 1, 4, "A1", 500, 800, 10, false);
    addHeader(db, "PurchM", "CRD", "SID", 2, QDate(2021, 3, 2), 2);
    addLine(db, "Purchase", "Crd", 2, 1, "H4", 60000, 65000, 1, false);

    // Invoice 1, for customer 1 on 3 March, sells H2 and two A1. Invoice 2, for the counter
    // customer on 4 March, sells H3.
    addHeader(db, "InvM", "InvNo", "CID", 1, QDate(2021, 3, 3), 1);
    addLine(db, "Invoice", "InvNo", 1, 1, "H2", 50000, 56000, 1, true);
    addLine(db, "Invoice", "InvNo", 1, 2, "A1", 500, 800, 2, true);
    addHeader(db, "InvM", "InvNo", "CID", 2, QDate(2021, 3, 4), 2);
    addLine(db, "Invoice", "InvNo", 2, 1, "H3", 20000, 23000, 1, true);

    // The sale return brings back H2 from invoice 1 on 5 March.
    addHeader(db, "InvR", "InvNo", "CID", 1, QDate(2021, 3, 5), 1);
    addLine(db, "InvoiceR", "InvNo", 1, 1, "H2", 50000, 56000, 1, true);
    addHeader(db, "PRetM", "Crd", "SID", 1, QDate(2021, 3, 5), 1);
    // PReturn is not the Purchase table, so its Net is qty × sale: 1 × 500.
    addLine(db, "PReturn", "Crd", 1, 1, "A1", 800, 500, 1, false);
    // Stock is recalculated only once every line is in place.
    RecalcStockQty(db);
}

} // namespace cellstore::test
