#include "database/Recalc.h"

#include "database/Money.h"
#include "database/Operations.h"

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

// Writes renumbered ledger rows a batch at a time: one statement for up to
// kBatch rows rather than one per row (each statement is a round trip to a
// PostgreSQL server; a long ledger has thousands of rows).
class LedgerRowWriter {
public:
    LedgerRowWriter(Database& db, const QString& ledger) : db_(db), ledger_(ledger) {}
    void add(qint64 rowId, qint64 sno, const Money& balance) {
        values_ << rowId << sno << balance.toVariant();
        if (++count_ == kBatch) flush();
    }
    void flush() {
        if (count_ == 0) return;
        db_.change(statement(count_), values_);
        values_.clear();
        count_ = 0;
    }

private:
    static constexpr int kBatch = 250;
    QString statement(int rows) const {
        const QStringList tuples(
            rows, QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS NUMERIC))"));
        return QStringLiteral("UPDATE %1 SET SNO=v.column2, Balance=v.column3 FROM (VALUES %2) "
                              "AS v WHERE %1.RowID = v.column1")
            .arg(ledger_, tuples.join(QLatin1Char(',')));
    }

    Database& db_;
    QString ledger_;
    QVariantList values_;
    int count_ = 0;
};

int recalcLedger(Database& db, const LedgerNames& n, qint64 first, qint64 partyId) {
    Transaction tx(db);
    // Counter accounts pay in full and never keep a balance. Settled first, so
    // the running balances below come out as 0 for them and stay unwritten.
    // (The ledger's partial index "Unsettled" has this condition word for word.)
    int written =
        db.change(QStringLiteral("UPDATE %1 SET AmtDue=%2, Balance=0 WHERE %3 IN "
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
        Rows q = db.select(QStringLiteral("SELECT RowID, SNO, AmtDue, %1, Balance FROM %2 "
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
    LedgerRowWriter writer(db, n.ledger);
    for (const Row& r : rows) {
        balance += r.change;
        if (r.balanceNull || r.balance != balance || r.sno != number) {
            writer.add(r.rowId, number, balance);
            ++written;
        }
        ++number;
    }
    writer.flush();
    db.change(QStringLiteral("UPDATE %1 SET Balance=? WHERE %2=?").arg(n.party, n.partyKey),
              {balance.toVariant(), partyId});
    db.change(
        QStringLiteral("UPDATE %1 SET Balance=0 WHERE Typ=1 AND %2")
            .arg(n.party, db.dialect().distinct(QStringLiteral("Balance"), QStringLiteral("0"))));
    db.change(QStringLiteral("UPDATE %1 SET Balance=0 WHERE Balance IS NULL").arg(n.party));
    tx.commit();
    return written;
}
} // namespace

void RecalcStockQty(Database& db) {
    Transaction tx(db);
    // The items whose quantity differs from their net movement, then those
    // counted again as the items of a save are (locked first, on
    // PostgreSQL, so that a save committing meanwhile is counted too).
    QString differing;
    if (db.engine() == Engine::Sqlite) {
        // SQLite: reading the net of every item through the (RNDT, Qty) indexes
        // of the line tables is cheaper than an UPDATE over all items, which
        // pays for the foreign-key bookkeeping of every row it visits.
        differing = QStringLiteral("SELECT RNDT FROM (SELECT RNDT, Qty, %1 AS NetQty"
                                   " FROM Devices) n WHERE %2")
                        .arg(kNetOfItem, db.dialect().distinct(QStringLiteral("Qty"),
                                                               QStringLiteral("NetQty")));
    } else {
        // Net movement per item in one pass over the lines.
        differing = QStringLiteral(
                        "SELECT d.RNDT FROM Devices d LEFT JOIN"
                        " (SELECT RNDT, SUM(QtyIn) - SUM(QtyOut) AS NetQty FROM QtyInOut GROUP BY"
                        " RNDT) m ON m.RNDT = d.RNDT WHERE %1")
                        .arg(db.dialect().distinct(QStringLiteral("d.Qty"),
                                                   QStringLiteral("COALESCE(m.NetQty, 0)")));
    }
    QSqlQuery q = db.run(differing);
    QStringList changed;
    while (q.next())
        changed << q.value(0).toString();
    q.finish();
    RecalcStockQty(db, changed);
    tx.commit();
}

void RecalcStockQty(Database& db, const QStringList& items) {
    if (items.isEmpty()) return;
    QStringList sorted = items;
    sorted.sort();
    sorted.removeDuplicates();
    Transaction tx(db);
    constexpr qsizetype kChunk = 200;
    // PostgreSQL: an UPDATE that waits for another counter's lock on an item
    // would then count with the lines it saw when it began, not with the
    // other's lines committed meanwhile. So the items are locked first, all
    // of them and in key order (as every save takes them, so that two saves
    // never wait for each other in a circle), and counted by the statements
    // after, which see every line committed until then.
    HoldRows(db, QStringLiteral("Devices"), QStringLiteral("RNDT"), sorted, QStringLiteral("1=1"));
    for (qsizetype start = 0; start < sorted.size(); start += kChunk) {
        const Where chunk = KeyIn(QStringLiteral("RNDT"), sorted.mid(start, kChunk));
        db.change(QStringLiteral("UPDATE Devices SET Qty = %1 WHERE %2").arg(kNetOfItem, chunk.sql),
                  chunk.values);
    }
    tx.commit();
}

int RecalcSupplierLedger(Database& db, qint64 first, qint64 sid) {
    return recalcLedger(db,
                        {QStringLiteral("SuppAcc"), QStringLiteral("Supplier"),
                         QStringLiteral("SID"), QStringLiteral("AmtPaid")},
                        first, sid);
}

int RecalcCustomerLedger(Database& db, qint64 first, qint64 cid) {
    return recalcLedger(db,
                        {QStringLiteral("CustAcc"), QStringLiteral("Customer"),
                         QStringLiteral("CID"), QStringLiteral("AmtRec")},
                        first, cid);
}

} // namespace cellstore
