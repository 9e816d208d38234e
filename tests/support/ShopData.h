#pragma once

// Small builders of shop data for tests of the data layer: master rows,
// stock items and the four stock documents, written straight into the tables.

#include "database/Database.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace cellstore::test {

// One document line: the item and its quantity.
struct Line {
    QString rndt;
    int qty = 1;
};

// Company 1 "Nokia", model 1 "3310" of it, category 1 "Phones", supplier 1, customer 1.
inline void addMasters(Database& db) {
    db.run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')"));
    db.run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)"));
    db.run(QStringLiteral("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')"));
    db.run(
        QStringLiteral("INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES (1, 'Ali', 0, 0)"));
    db.run(QStringLiteral(
        "INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (1, 'Bilal', 0, 0)"));
}

// A stock item of company 1 and model 1; `qty` is what Devices.Qty holds before any recount.
inline void addDevice(Database& db, const QString& rndt, int itm = 0, const QStringList& imeis = {},
                      const QVariant& ctid = 1, const QVariant& qty = 1) {
    QVariantList ime;
    for (int i = 0; i < 4; ++i)
        ime << (i < imeis.size() ? QVariant(imeis[i]) : QVariant(QString()));
    db.run(QStringLiteral("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, "
                          "IME3, IME4, Cost, Sale, Qty) VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, ?, 100, "
                          "150, ?)"),
           {rndt, itm, QStringLiteral("Item ") + rndt, ctid, ime[0], ime[1], ime[2], ime[3], qty});
}

namespace detail {
inline void addDocument(Database& db, const QString& header, const QString& key,
                        const QString& party, const QString& lines, const QString& lineKey,
                        int number, std::initializer_list<Line> items) {
    db.run(QStringLiteral("INSERT INTO %1 (%2, Dat, %3) VALUES (?, ?, 1)").arg(header, key, party),
           {number, QDate(2021, 3, 5)});
    int sno = 1;
    for (const Line& l : items)
        db.run(QStringLiteral("INSERT INTO %1 (%2, SNO, RNDT, Cost, Sale, Qty, Net) "
                              "VALUES (?, ?, ?, 100, 150, ?, ?)")
                   .arg(lines, lineKey),
               {number, sno++, l.rndt, l.qty, l.qty * 100});
}
} // namespace detail

inline void addPurchase(Database& db, int crd, std::initializer_list<Line> items) {
    detail::addDocument(db, QStringLiteral("PurchM"), QStringLiteral("CRD"), QStringLiteral("SID"),
                        QStringLiteral("Purchase"), QStringLiteral("Crd"), crd, items);
}
inline void addPurchaseReturn(Database& db, int crd, std::initializer_list<Line> items) {
    detail::addDocument(db, QStringLiteral("PRetM"), QStringLiteral("Crd"), QStringLiteral("SID"),
                        QStringLiteral("PReturn"), QStringLiteral("Crd"), crd, items);
}
inline void addInvoice(Database& db, int invNo, std::initializer_list<Line> items) {
    detail::addDocument(db, QStringLiteral("InvM"), QStringLiteral("InvNo"), QStringLiteral("CID"),
                        QStringLiteral("Invoice"), QStringLiteral("InvNo"), invNo, items);
}
inline void addSaleReturn(Database& db, int invNo, std::initializer_list<Line> items) {
    detail::addDocument(db, QStringLiteral("InvR"), QStringLiteral("InvNo"), QStringLiteral("CID"),
                        QStringLiteral("InvoiceR"), QStringLiteral("InvNo"), invNo, items);
}

// Devices.Qty of one item (-1 when the item has no row or an empty quantity).
inline int deviceQty(Database& db, const QString& rndt) {
    QSqlQuery q = db.run(QStringLiteral("SELECT Qty FROM Devices WHERE RNDT=?"), {rndt});
    if (!q.next() || q.value(0).isNull()) return -1;
    return q.value(0).toInt();
}

} // namespace cellstore::test
