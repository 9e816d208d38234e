#include "database/Recalc.h"

#include "database/Money.h"

#include <QSqlQuery>

#include <vector>

namespace cellstore {

namespace {
// Net quantity of one item, as a correlated expression over the line tables.
const QString kNetOfItem = QStringLiteral(
    "COALESCE((SELECT SUM(Qty) FROM Purchase WHERE Purchase.RNDT = Devices.RNDT), 0)"
    " + COALESCE((SELECT SUM(Qty) FROM InvoiceR WHERE InvoiceR.RNDT = Devices.RNDT), 0)"
    " - COALESCE((SELECT SUM(Qty) FROM Invoice WHERE Invoice.RNDT = Devices.RNDT), 0)"
    " - COALESCE((SELECT SUM(Qty) FROM PReturn WHERE PReturn.RNDT = Devices.RNDT), 0)");

struct LedgerNames {
    QString ledger, party, partyKey, paid;
};

void recalcLedger(Database& db, const LedgerNames& n, qint64 first, qint64 partyId) {
    Transaction tx(db);
    // Counter accounts pay in full and never keep a balance. Settled first, so
    // the running balances below come out as 0 for them and stay unwritten.
    db.run(QStringLiteral("UPDATE %1 SET AmtDue=%2, Balance=0 WHERE %3 IN "
                          "(SELECT %3 FROM %4 WHERE Typ=1) AND (%5 OR %6)")
               .arg(n.ledger, n.paid, n.partyKey, n.party,
                    db.dialect().distinct(QStringLiteral("AmtDue"), n.paid),
                    db.dialect().distinct(QStringLiteral("Balance"), QStringLiteral("0"))));
    struct Row {
        qint64 rowId;
        qint64 sno;
        Money balance;
        bool balanceNull;
        Money change;
    };
    std::vector<Row> rows;
    {
        QSqlQuery q = db.run(QStringLiteral("SELECT RowID, SNO, AmtDue, %1, Balance FROM %2 "
                                            "WHERE %3=? ORDER BY Dat, SNO, RefNo, RowID")
                                 .arg(n.paid, n.ledger, n.partyKey),
                             {partyId});
        while (q.next())
            rows.push_back({q.value(0).toLongLong(),
                            q.value(1).isNull() ? -1 : q.value(1).toLongLong(),
                            Money::fromVariant(q.value(4)), q.value(4).isNull(),
                            Money::fromVariant(q.value(2)) - Money::fromVariant(q.value(3))});
    }
    Money balance;
    qint64 number = first;
    QSqlQuery update;
    bool prepared = false;
    for (const Row& r : rows) {
        balance += r.change;
        if (r.balanceNull || r.balance != balance || r.sno != number) {
            if (!prepared) {
                update = db.prepare(
                    QStringLiteral("UPDATE %1 SET SNO=?, Balance=? WHERE RowID=?").arg(n.ledger));
                prepared = true;
            }
            Database::runPrepared(update, {number, balance.toVariant(), r.rowId});
        }
        ++number;
    }
    db.run(QStringLiteral("UPDATE %1 SET Balance=? WHERE %2=?").arg(n.party, n.partyKey),
           {balance.toVariant(), partyId});
    db.run(
        QStringLiteral("UPDATE %1 SET Balance=0 WHERE Typ=1 AND %2")
            .arg(n.party, db.dialect().distinct(QStringLiteral("Balance"), QStringLiteral("0"))));
    db.run(QStringLiteral("UPDATE %1 SET Balance=0 WHERE Balance IS NULL").arg(n.party));
    tx.commit();
}
} // namespace

void RecalcStockQty(Database& db) {
    // Net movement per item in one pass over the lines, then one update that
    // writes only the items whose quantity differs.
    const QString net = QStringLiteral(
        "SELECT d.RNDT AS RNDT, COALESCE(m.NetQty, 0) AS NetQty FROM Devices d LEFT JOIN"
        " (SELECT RNDT, SUM(QtyIn) - SUM(QtyOut) AS NetQty FROM QtyInOut GROUP BY RNDT) m"
        " ON m.RNDT = d.RNDT");
    Transaction tx(db);
    db.run(QStringLiteral("UPDATE Devices SET Qty = n.NetQty FROM (%1) n"
                          " WHERE Devices.RNDT = n.RNDT AND %2")
               .arg(net, db.dialect().distinct(QStringLiteral("Devices.Qty"),
                                               QStringLiteral("n.NetQty"))));
    tx.commit();
}

void RecalcStockQty(Database& db, const QStringList& items) {
    if (items.isEmpty()) return;
    Transaction tx(db);
    constexpr qsizetype kChunk = 200;
    for (qsizetype start = 0; start < items.size(); start += kChunk) {
        const QStringList chunk = items.mid(start, kChunk);
        QStringList marks;
        QVariantList values;
        for (const QString& item : chunk) {
            marks << QStringLiteral("?");
            values << item;
        }
        db.run(QStringLiteral("UPDATE Devices SET Qty = %1 WHERE RNDT IN (%2)")
                   .arg(kNetOfItem, marks.join(QLatin1Char(','))),
               values);
    }
    tx.commit();
}

void RecalcSupplierLedger(Database& db, qint64 first, qint64 sid) {
    recalcLedger(db,
                 {QStringLiteral("SuppAcc"), QStringLiteral("Supplier"), QStringLiteral("SID"),
                  QStringLiteral("AmtPaid")},
                 first, sid);
}

void RecalcCustomerLedger(Database& db, qint64 first, qint64 cid) {
    recalcLedger(db,
                 {QStringLiteral("CustAcc"), QStringLiteral("Customer"), QStringLiteral("CID"),
                  QStringLiteral("AmtRec")},
                 first, cid);
}

} // namespace cellstore
