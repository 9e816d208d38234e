#pragma once

// A small shop for the device search tests: handsets and an accessory with
// their IMEIs, and documents of the four kinds saved on chosen days and times.

#include "database/Database.h"
#include "database/Recalc.h"
#include "reports/DeviceSearch.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <initializer_list>

namespace cellstore::test {

// An IMEI of 15 digits ending in `n`.
inline QString traceImei(int n) {
    return QStringLiteral("86012345%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Nokia (1) and Xiaomi (10012, a key of five digits); category 1 "Phones"
// with a 12-month warranty, 2 "Accessories" without; supplier 1 "Ali
// Traders"; customers 1 "Bilal Ahmed" (contact 0311-2) and 2 "Kamran"
// (contact 0322-3).
inline void addTraceMasters(Database& db) {
    db.run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia'), (10012, 'Xiaomi')");
    db.run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1), (2, 'Redmi 9', "
           "10012), (3, 'Charger', 1)");
    db.run("INSERT INTO Category (CTID, CatName, Warranty) VALUES (1, 'Phones', 12), "
           "(2, 'Accessories', 0)");
    db.run("INSERT INTO Supplier (SID, SName, Address, CNIC, Contact, Balance, Typ) VALUES "
           "(1, 'Ali Traders', 'Hall Road', '35202-1', '0300-1', 0, 0)");
    db.run("INSERT INTO Customer (CID, CName, Address, CNIC, Contact, Balance, Typ) VALUES "
           "(1, 'Bilal Ahmed', 'Mall Road', '35202-2', '0311-2', 0, 0), "
           "(2, 'Kamran', 'Ring Road', '35202-3', '0322-3', 0, 0)");
}

// A handset (itm 0) or accessory (itm 1) of Nokia 3310 / Xiaomi Redmi 9.
inline void addTraceItem(Database& db, const QString& rndt, int itm, int cmp, int model, int ctid,
                         const QStringList& imeis = {}) {
    QVariantList values{rndt, itm, QStringLiteral("Item ") + rndt, cmp, model, ctid};
    for (int i = 0; i < 4; ++i)
        values << imeis.value(i);
    db.run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, IME3, IME4, Cost, "
           "Sale, Qty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 150, 0)",
           values);
}

struct TraceLine {
    QString rndt;
    int qty = 1;
    QString ime1, ime2;
};

// A saved document of the kind of `tab`, its party's details copied into
// its head as a save does.
inline void addTraceDocument(Database& db, SearchTab tab, int number, const QDate& day,
                             const QTime& time, int party, std::initializer_list<TraceLine> lines) {
    const bool purchase = tab == SearchTab::Purchase || tab == SearchTab::PurchaseReturn;
    const char* head = tab == SearchTab::Purchase         ? "PurchM"
                       : tab == SearchTab::PurchaseReturn ? "PRetM"
                       : tab == SearchTab::Sale           ? "InvM"
                                                          : "InvR";
    const char* body = tab == SearchTab::Purchase         ? "Purchase"
                       : tab == SearchTab::PurchaseReturn ? "PReturn"
                       : tab == SearchTab::Sale           ? "Invoice"
                                                          : "InvoiceR";
    const QString key = purchase ? QStringLiteral("Crd") : QStringLiteral("InvNo");
    const QString id = purchase ? QStringLiteral("SID") : QStringLiteral("CID");
    const QString name = purchase ? QStringLiteral("SName") : QStringLiteral("CName");
    const QString parties = purchase ? QStringLiteral("Supplier") : QStringLiteral("Customer");
    db.run(QStringLiteral("INSERT INTO %1 (%2, Dat, STime, %3, %4, Address, CNIC, Contact) SELECT "
                          "?, ?, ?, %3, %4, Address, CNIC, Contact FROM %5 WHERE %3=?")
               .arg(QLatin1String(head), key, id, name, parties),
           {number, day, time, party});
    int sno = 1;
    for (const TraceLine& l : lines)
        db.run(QStringLiteral("INSERT INTO %1 (%2, SNO, RNDT, Cost, Sale, Qty, Net, IME1, IME2) "
                              "VALUES (?, ?, ?, 100, 150, ?, ?, ?, ?)")
                   .arg(QLatin1String(body), key),
               {number, sno++, l.rndt, l.qty, l.qty * (purchase ? 100 : 150), l.ime1, l.ime2});
}

// An exchange of item `rndt`'s first IMEI, as the exchange screen records it.
inline void addTraceExchange(Database& db, const QString& rndt, const QDate& day,
                             const QString& oldImei, const QString& newImei) {
    db.run("UPDATE Devices SET IME1=? WHERE RNDT=?", {newImei, rndt});
    db.run("INSERT INTO DevExchange (Dat, STime, USRID, RNDT, OldIME1, NewIME1) VALUES (?, ?, 1, "
           "?, ?, ?)",
           {day, QTime(12, 0), rndt, oldImei, newImei});
}

} // namespace cellstore::test
