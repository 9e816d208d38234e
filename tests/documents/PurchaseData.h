#pragma once

// Master rows and buffered lines for the purchase tests.

#include "database/Database.h"
#include "documents/LineBuffer.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <ostream>

// QString in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace cellstore::test {

// Companies 1 "Nokia" and 2 "Samsung" with models 1 "3310", 2 "3310i" (Nokia)
// and 3 "A10" (Samsung); categories 1 "Phones" and 2 "Chargers"; suppliers
// 1 "Ali Traders" (regular), 2 "Ali Brothers" (regular, no CNIC) and 9
// "Walk-in" (counter).
inline void addPurchaseMasters(Database& db) {
    db.run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia'), (2, 'Samsung')");
    db.run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1), (2, '3310i', 1), "
           "(3, 'A10', 2)");
    db.run("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones'), (2, 'Chargers')");
    db.run("INSERT INTO Supplier (SID, SName, Address, CNIC, Contact, Balance, Typ) VALUES "
           "(1, 'Ali Traders', 'Hall Road', '35202-1', '0300-1', 0, 0), "
           "(2, 'Ali Brothers', 'Mall Road', NULL, '0300-2', 0, 0), "
           "(9, 'Walk-in', NULL, NULL, NULL, 0, 1)");
}

// A handset line of Nokia 3310, category 1.
inline BufferLine handsetLine(qint64 sno, const QString& key, const QString& imei,
                              qint64 cost = 100, qint64 sale = 150) {
    BufferLine l;
    l.sno = sno;
    l.rndt = key;
    l.pname = QStringLiteral("Nokia 3310");
    l.catName = QStringLiteral("1     Phones");
    l.cmp = 1;
    l.cname = QStringLiteral("Nokia");
    l.mdid = 1;
    l.mdname = QStringLiteral("3310");
    l.qty = 1;
    l.cost = Money::whole(cost);
    l.sale = Money::whole(sale);
    l.ime1 = imei;
    l.ime2 = QStringLiteral("");
    l.ime3 = QStringLiteral("");
    l.ime4 = QStringLiteral("");
    l.itm = 0;
    return l;
}

// An accessory line of `qty` pieces, category 2.
inline BufferLine accessoryLine(qint64 sno, const QString& key, qint64 qty, qint64 cost = 10,
                                qint64 sale = 15) {
    BufferLine l = handsetLine(sno, key, QStringLiteral(""), cost, sale);
    l.pname = QStringLiteral("Charger");
    l.catName = QStringLiteral("2     Chargers");
    l.qty = qty;
    l.itm = 1;
    return l;
}

// An IMEI of 15 digits ending in `n`.
inline QString imei(int n) {
    return QStringLiteral("35693803%1").arg(n, 7, 10, QLatin1Char('0'));
}

} // namespace cellstore::test
