#include "database/Recalc.h"

#include "database/Money.h"
#include "database/Operations.h"

#include <QSqlQuery>

#include <algorithm>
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
const LedgerNames kSupplierLedger{QStringLiteral("SuppAcc"), QStringLiteral("Supplier"),
                                  QStringLiteral("SID"), QStringLiteral("AmtPaid")};
const LedgerNames kCustomerLedger{QStringLiteral("CustAcc"), QStringLiteral("Customer"),
                                  QStringLiteral("CID"), QStringLiteral("AmtRec")};

// Writes renumbered ledger rows a batch at a time: one statement for up to
// kBatch rows rather than one per row (each statement is a round trip to a
// PostgreSQL server; a long ledger has thousands of rows). A row of a counter
// account is settled on the way: what is due becomes what was paid.
class LedgerRowWriter {
public:
    LedgerRowWriter(Database& db, const LedgerNames& n) : db_(db), n_(n) {}
    void add(qint64 rowId, qint64 sno, const Money& balance, bool settle) {
        values_ << rowId << sno << balance.toVariant() << (settle ? 1 : 0);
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
        const QStringList tuples(rows, QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT), "
                                                      "CAST(? AS NUMERIC), CAST(? AS INTEGER))"));
        return QStringLiteral("UPDATE %1 SET SNO=v.column2, Balance=v.column3, AmtDue=CASE WHEN "
                              "v.column4=1 THEN %1.%3 ELSE %1.AmtDue END FROM (VALUES %2) AS v "
                              "WHERE %1.RowID = v.column1")
            .arg(n_.ledger, tuples.join(QLatin1Char(',')), n_.paid);
    }

    Database& db_;
    const LedgerNames& n_;
    QVariantList values_;
    int count_ = 0;
};

// One row of a party's ledger as stored.
struct LedgerRow {
    qint64 rowId = 0; // 0: a new entry, not stored yet
    qint64 sno = -1;  // -1: none
    QVariant dat;
    Money due, paid, balance;
    bool dueNull = false, paidNull = false, balanceNull = false;
};

// A party's ledger rows in their running order (Dat, SNO, RefNo, RowID, as
// the engine orders them), and whether the party is a counter account.
struct PartyLedger {
    bool counter = false;
    std::vector<LedgerRow> rows;
};

PartyLedger readLedger(Database& db, const LedgerNames& n, qint64 partyId) {
    PartyLedger out;
    // One row even for a party without entries, so his type comes along.
    Rows q = db.select(QStringLiteral("SELECT l.RowID, l.SNO, l.AmtDue, l.%1, l.Balance, l.Dat, "
                                      "p.Typ FROM (SELECT CAST(? AS BIGINT) AS k) a LEFT JOIN %2 "
                                      "p ON p.%3 = a.k LEFT JOIN %4 l ON l.%3 = a.k ORDER BY "
                                      "l.Dat, l.SNO, l.RefNo, l.RowID")
                           .arg(n.paid, n.party, n.partyKey, n.ledger),
                       {partyId});
    while (q.next()) {
        out.counter = q.value(6).toInt() == 1;
        if (q.value(0).isNull()) continue;
        LedgerRow r;
        r.rowId = q.value(0).toLongLong();
        r.sno = q.value(1).isNull() ? -1 : q.value(1).toLongLong();
        r.due = Money::fromVariant(q.value(2));
        r.dueNull = q.value(2).isNull();
        r.paid = Money::fromVariant(q.value(3));
        r.paidNull = q.value(3).isNull();
        r.balance = Money::fromVariant(q.value(4));
        r.balanceNull = q.value(4).isNull();
        r.dat = q.value(5);
        out.rows.push_back(r);
    }
    return out;
}

// Numbers the rows from `first` and works out their running balances; a
// counter account's rows are settled (due = paid) and keep balance 0. Rows
// already stored are written when they change; a new entry (row id 0) is
// inserted by the caller. Then the party's own balance is written. Returns
// the party's balance; `written` counts the rows written.
Money settleLedger(Database& db, const LedgerNames& n, qint64 first, qint64 partyId,
                   std::vector<LedgerRow>& rows, bool counter, int& written) {
    Money balance;
    qint64 number = first;
    LedgerRowWriter writer(db, n);
    for (LedgerRow& r : rows) {
        bool settle = false;
        if (counter &&
            (r.dueNull != r.paidNull || r.due != r.paid || r.balanceNull || r.balance != Money())) {
            // Settled first, as a row of its own: its balance is 0 from then on.
            settle = r.rowId != 0;
            if (settle) ++written;
            r.due = r.paid;
            r.dueNull = r.paidNull;
            r.balance = Money();
            r.balanceNull = false;
        }
        balance += r.due - r.paid;
        const bool changed = r.balanceNull || r.balance != balance || r.sno != number;
        r.balance = balance;
        r.balanceNull = false;
        r.sno = number++;
        if (r.rowId != 0 && (changed || settle)) {
            writer.add(r.rowId, r.sno, r.balance, settle);
            if (changed) ++written;
        }
    }
    writer.flush();
    db.change(QStringLiteral("UPDATE %1 SET Balance=? WHERE %2=?").arg(n.party, n.partyKey),
              {balance.toVariant(), partyId});
    return balance;
}

int recalcLedger(Database& db, const LedgerNames& n, qint64 first, qint64 partyId) {
    Transaction tx(db);
    PartyLedger ledger = readLedger(db, n, partyId);
    int written = 0;
    settleLedger(db, n, first, partyId, ledger.rows, ledger.counter, written);
    tx.commit();
    return written;
}

// True when `a` comes after the new entry of date `date` in the running order:
// the new entry's number is above every number of the party's, so among the
// entries of its own date only those without a number can follow it, and only
// where the engine sorts a missing value last (PostgreSQL; SQLite sorts it first).
bool afterNewEntry(const LedgerRow& a, const QString& date, bool nullsLast) {
    if (a.dat.isNull()) return nullsLast;
    const QString dat = a.dat.typeId() == QMetaType::QDate ? a.dat.toDate().toString(Qt::ISODate)
                                                           : a.dat.toString();
    if (dat != date) return dat > date;
    return a.sno < 0 && nullsLast;
}
} // namespace

Money AddLedgerEntry(Database& db, LedgerSide side, qint64 partyId, const NewLedgerEntry& e) {
    const LedgerNames& n = side == LedgerSide::Customer ? kCustomerLedger : kSupplierLedger;
    Transaction tx(db);
    PartyLedger ledger = readLedger(db, n, partyId);
    // Entered after the party's other entries of its day, under his next number.
    qint64 next = 1;
    for (const LedgerRow& r : ledger.rows)
        next = std::max(next, r.sno + 1);
    const QString date = e.date.toString(Qt::ISODate);
    const bool nullsLast = db.engine() == Engine::Postgres;
    auto at = std::find_if(ledger.rows.begin(), ledger.rows.end(),
                           [&](const LedgerRow& r) { return afterNewEntry(r, date, nullsLast); });
    LedgerRow entry;
    entry.sno = next;
    entry.dat = e.date;
    entry.due = e.due;
    entry.paid = e.paid;
    at = ledger.rows.insert(at, entry);
    const auto index = at - ledger.rows.begin();
    int written = 0;
    const Money balance = settleLedger(db, n, 1, partyId, ledger.rows, ledger.counter, written);
    const LedgerRow& stored = ledger.rows[static_cast<size_t>(index)];
    db.change(QStringLiteral("INSERT INTO %1 (Dat, Details, %2, BillTot, AmtDue, %3, USRID, SNO, "
                             "RefNo, LOC, Balance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(n.ledger, n.partyKey, n.paid),
              {e.date, e.details, partyId, e.billTot.toVariant(), stored.due.toVariant(),
               e.paid.toVariant(), e.userId, stored.sno, e.refNo, e.loc,
               stored.balance.toVariant()});
    tx.commit();
    return balance;
}

void SettleCounterAccounts(Database& db) {
    Transaction tx(db);
    for (const LedgerNames* n : {&kCustomerLedger, &kSupplierLedger}) {
        db.change(QStringLiteral("UPDATE %1 SET AmtDue=%2, Balance=0 WHERE %3 IN "
                                 "(SELECT %3 FROM %4 WHERE Typ=1) AND (%5 OR %6)")
                      .arg(n->ledger, n->paid, n->partyKey, n->party,
                           db.dialect().distinct(QStringLiteral("AmtDue"), n->paid),
                           db.dialect().distinct(QStringLiteral("Balance"), QStringLiteral("0"))));
        db.change(QStringLiteral("UPDATE %1 SET Balance=0 WHERE Typ=1 AND %2")
                      .arg(n->party,
                           db.dialect().distinct(QStringLiteral("Balance"), QStringLiteral("0"))));
        db.change(QStringLiteral("UPDATE %1 SET Balance=0 WHERE Balance IS NULL").arg(n->party));
    }
    tx.commit();
}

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
    Transaction tx(db);
    // PostgreSQL: an UPDATE that waits for another counter's lock on an item
    // would then count with the lines it saw when it began, not with the
    // other's lines committed meanwhile. So the items are locked first, all
    // of them and in key order (as every save takes them, so that two saves
    // never wait for each other in a circle), and counted by the statements
    // after, which see every line committed until then.
    HoldRows(db, QStringLiteral("Devices"), QStringLiteral("RNDT"), items, QStringLiteral("1=1"));
    RecountHeldItems(db, items);
    tx.commit();
}

std::vector<ItemStock> RecountHeldItems(Database& db, const QStringList& items) {
    QStringList sorted = items;
    sorted.sort();
    sorted.removeDuplicates();
    std::vector<ItemStock> out;
    for (qsizetype start = 0; start < sorted.size(); start += kKeysPerStatement) {
        const Where chunk = KeyIn(QStringLiteral("RNDT"), sorted.mid(start, kKeysPerStatement));
        Rows q = db.select(QStringLiteral("UPDATE Devices SET Qty = %1 WHERE %2 RETURNING RNDT, "
                                          "ITM, Qty")
                               .arg(kNetOfItem, chunk.sql),
                           chunk.values);
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toLongLong()});
    }
    return out;
}

int RecalcSupplierLedger(Database& db, qint64 first, qint64 sid) {
    return recalcLedger(db, kSupplierLedger, first, sid);
}

int RecalcCustomerLedger(Database& db, qint64 first, qint64 cid) {
    return recalcLedger(db, kCustomerLedger, first, cid);
}

} // namespace cellstore
