#pragma once

// A small shop whose every promise holds (CheckDatabase finds nothing), for
// the maintenance tests: a purchase of three items from supplier 1 with its
// ledger entry, an invoice of item A to customer 1 with its ledger entry and
// a payment, item A's sale return and item C's purchase return (each settled
// in cash), a bank with an entry and an expense head with an expense. The
// return screens are not there yet: their rows are written here by hand.

#include "database/Database.h"
#include "database/Recalc.h"
#include "support/ShopData.h"

#include <QDate>

namespace cellstore::test {

inline void addLedgerEntry(Database& db, const QString& ledger, const QString& party,
                           const QString& paid, qint64 id, int refNo, int loc, int total,
                           int payment) {
    db.run(QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, Details, BillTot, AmtDue, %3, "
                          "Balance, LOC) VALUES (99, ?, ?, ?, 'Doc', ?, ?, ?, 0, ?)")
               .arg(ledger, party, paid),
           {id, QDate(2021, 3, 5), refNo, total, total, payment, loc});
}

inline void addWholeShop(Database& db) {
    addMasters(db);
    db.run(QStringLiteral("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (2, 'Sana', 0, "
                          "0)"));
    for (const char* rndt : {"A", "B", "C"})
        addDevice(db, QString::fromLatin1(rndt));
    addPurchase(db, 1, {{"A"}, {"B"}, {"C"}});
    addLedgerEntry(db, QStringLiteral("SuppAcc"), QStringLiteral("SID"), QStringLiteral("AmtPaid"),
                   1, 1, 1, 300, 100);
    addInvoice(db, 1, {{"A"}});
    addLedgerEntry(db, QStringLiteral("CustAcc"), QStringLiteral("CID"), QStringLiteral("AmtRec"),
                   1, 1, 1, 100, 40);
    addSaleReturn(db, 1, {{"A"}});
    addLedgerEntry(db, QStringLiteral("CustAcc"), QStringLiteral("CID"), QStringLiteral("AmtRec"),
                   1, 1, 2, 100, 100);
    addPurchaseReturn(db, 1, {{"C"}});
    addLedgerEntry(db, QStringLiteral("SuppAcc"), QStringLiteral("SID"), QStringLiteral("AmtPaid"),
                   1, 1, 2, 100, 100);
    db.run(QStringLiteral("INSERT INTO Bank (BID, Name) VALUES (1, 'HBL')"));
    db.run(QStringLiteral("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal) "
                          "VALUES (1, 1, ?, 'Cash in', 500, 0, 500)"),
           {QDate(2021, 3, 5)});
    db.run(QStringLiteral("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'Rent')"));
    db.run(QStringLiteral("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) VALUES "
                          "(1, ?, 1, 'Rent', 'March', 200)"),
           {QDate(2021, 3, 5)});
    RecalcStockQty(db);
    RecalcSupplierLedger(db, 1, 1);
    RecalcCustomerLedger(db, 1, 1);
}

} // namespace cellstore::test
