/*
 * Finds what is wrong with the shop database after a killed counter, appending one sentence per
 * fault to a single list that is empty when the shop is whole. CheckShop runs the general database
 * check first. Then, for each of the four document kinds, it checks that headers, lines and ledger
 * entries agree. Next it compares stored stock quantities with quantities recounted from the
 * documents, looks for IMEIs shared by handsets in stock, and checks the document count against
 * what the Progress says had been saved.
 */
#include "crash/ShopChecks.h"

#include "database/Money.h"
#include "database/Recalc.h"
#include "maintenance/DatabaseCheck.h"

#include <QHash>
#include <QSqlQuery>

namespace cellstore::crash {

namespace {
// Table and column names of one document kind, substituted into the shared statements by arg. loc
// is the LOC value its ledger entries are matched on, so that kinds sharing a ledger (invoices and
// sale returns in CustAcc) are not counted together.
struct Kind {
    const char *header, *number, *lines, *lineNumber, *ledger;
    int loc;
};
const Kind kKinds[] = {
    {"InvM", "InvNo", "Invoice", "InvNo", "CustAcc", 1},
    {"InvR", "InvNo", "InvoiceR", "InvNo", "CustAcc", 2},
    {"PurchM", "CRD", "Purchase", "Crd", "SuppAcc", 1},
    {"PRetM", "Crd", "PReturn", "Crd", "SuppAcc", 2},
};

// The statement with %1 the header table, %2 its number, %3 the line table,
// %4 its number and %5 the ledger (not every statement names all five).
QString arg(const char* sql, const Kind& k) {
    QString out = QString::fromLatin1(sql);
    const char* const names[] = {k.header, k.number, k.lines, k.lineNumber, k.ledger};
    for (int i = 0; i < 5; ++i)
        out.replace(QStringLiteral("%%1").arg(i + 1), QLatin1String(names[i]));
    return out;
}

// Headers and lines without each other; ledger entries that are missing,
// doubled or for another amount than the lines.
void checkDocuments(Database& db, const Kind& k, QStringList& out) {
    QSqlQuery q = db.run(arg("SELECT %2 FROM %1 h WHERE NOT EXISTS (SELECT 1 FROM %3 l WHERE "
                             "l.%4=h.%2)",
                             k));
    while (q.next())
        out << QStringLiteral("%1 %2 has no lines").arg(k.header, q.value(0).toString());
    q = db.run(arg("SELECT DISTINCT %4 FROM %3 l WHERE NOT EXISTS (SELECT 1 FROM %1 h WHERE "
                   "h.%2=l.%4)",
                   k));
    while (q.next())
        out << QStringLiteral("lines of %1 %2 have no header").arg(k.header, q.value(0).toString());
    // One row per header: the sum of its lines' Net, the number of ledger entries under its number
    // and LOC, and the sum of their BillTot. For example, lines of 150 and 5 with a single entry
    // of 155 pass, while two entries, or one of 150, are reported.
    q = db.run(arg("SELECT h.%2, (SELECT SUM(Net) FROM %3 l WHERE l.%4=h.%2), "
                   "(SELECT COUNT(*) FROM %5 a WHERE a.RefNo=h.%2 AND a.LOC=?), "
                   "(SELECT SUM(BillTot) FROM %5 a WHERE a.RefNo=h.%2 AND a.LOC=?) FROM %1 h",
                   k),
               {k.loc, k.loc});
    while (q.next()) {
        const Money lines = Money::fromVariant(q.value(1));
        const Money entered = Money::fromVariant(q.value(3));
        if (q.value(2).toInt() != 1 || lines != entered)
            out << QStringLiteral("%1 %2: %3 ledger entries for %4, lines for %5")
                       .arg(QLatin1String(k.header), q.value(0).toString(), q.value(2).toString(),
                            entered.toString(), lines.toString());
    }
}

QHash<QString, qint64> quantities(Database& db) {
    QHash<QString, qint64> out;
    QSqlQuery q = db.run(QStringLiteral("SELECT RNDT, Qty FROM Devices"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toLongLong());
    return out;
}

// The quantities as stored against the quantities counted afresh from the
// documents (counted inside a transaction that is then undone).
void checkStock(Database& db, QStringList& out) {
    const QHash<QString, qint64> stored = quantities(db);
    QHash<QString, qint64> counted;
    {
        Transaction tx(db);
        RecalcStockQty(db);
        counted = quantities(db);
    }
    // Only items present before the recount are compared. An item missing from the recount
    // compares as 0.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (counted.value(it.key()) != it.value())
            out << QStringLiteral("item %1 shows %2, its documents move %3")
                       .arg(it.key())
                       .arg(it.value())
                       .arg(counted.value(it.key()));
}

void checkImeis(Database& db, QStringList& out) {
    // All four IMEI slots of handsets in stock are stacked into one column, and blanks and nulls
    // are dropped. An IMEI is reported only when it sits on more than one distinct RNDT, so a
    // handset repeating its own IMEI in two slots is not reported.
    QSqlQuery q = db.run(QStringLiteral(
        "SELECT x, COUNT(DISTINCT RNDT) FROM (SELECT RNDT, IME1 AS x FROM Devices WHERE ITM=0 AND "
        "Qty>0 UNION ALL SELECT RNDT, IME2 FROM Devices WHERE ITM=0 AND Qty>0 UNION ALL SELECT "
        "RNDT, IME3 FROM Devices WHERE ITM=0 AND Qty>0 UNION ALL SELECT RNDT, IME4 FROM Devices "
        "WHERE ITM=0 AND Qty>0) i WHERE x IS NOT NULL AND x<>'' GROUP BY x "
        "HAVING COUNT(DISTINCT RNDT)>1"));
    while (q.next())
        out << QStringLiteral("IMEI %1 is carried by %2 handsets in stock")
                   .arg(q.value(0).toString(), q.value(1).toString());
}
} // namespace

QStringList CheckShop(Database& db, qint64 documentsBefore, const Progress& progress) {
    QStringList out = CheckDatabase(db);
    for (const Kind& k : kKinds)
        checkDocuments(db, k, out);
    checkStock(db, out);
    checkImeis(db, out);
    const qint64 documents = CountDocuments(db);
    // For example, 10 documents at the start and 3 new saves returned give 13. If the kill came
    // while Saving, 13 or 14 is accepted; otherwise only 13.
    const qint64 returned = documentsBefore + progress.newDocuments;
    const qint64 underWay = progress.phase == Progress::Saving ? 1 : 0;
    if (documents < returned || documents > returned + underWay)
        out << QStringLiteral("%1 documents; %2 were saved before the kill, %3 under way")
                   .arg(documents)
                   .arg(returned)
                   .arg(underWay);
    return out;
}

} // namespace cellstore::crash
