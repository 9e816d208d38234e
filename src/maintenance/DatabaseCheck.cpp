/*
 * Runs read-only consistency checks on the shop database. Engine integrity comes first, then
 * documents against their lines, items and ledger entries, then stock quantities against document
 * movements. Last come each ledger's running balances and the party balances. Every check appends
 * readable lines to one shared list through a Findings object. Findings caps each kind at 20 lines
 * and adds a count of the rest when its scope ends. checkLedger must run before
 * checkPartyBalances, because it returns the per-party ledger ends that checkPartyBalances
 * compares with.
 */
#include "maintenance/DatabaseCheck.h"

#include "database/EngineIntegrity.h"
#include "database/Money.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
// A check reports at most this many problems of one kind, then how many more.
constexpr int kShownPerKind = 20;

// Collects the findings of one kind. The destructor adds the summary line, so the end of the
// object's scope marks where that kind stops in the list. Example: 25 problems give 20 lines
// followed by "... and 5 more like the one above."
class Findings {
public:
    explicit Findings(QStringList& all) : all_(all) {}
    ~Findings() {
        if (hidden_ > 0) all_ << QStringLiteral("... and %1 more like the one above.").arg(hidden_);
    }
    // A copy would write its own summary line when destroyed, so copying is forbidden.
    Findings(const Findings&) = delete;
    Findings& operator=(const Findings&) = delete;
    void add(const QString& line) {
        if (shown_ < kShownPerKind) {
            all_ << line;
            ++shown_;
        } else {
            ++hidden_;
        }
    }

private:
    QStringList& all_;
    int shown_ = 0;
    int hidden_ = 0;
};

// header and key name the document table and its number column, lines and lineKey the line table
// and its matching column, and ledger and party the account table and the header's party column.
// loc is the LOC value this kind's entries carry in that ledger.
struct DocumentKind {
    QString name; // as a sentence starts: "Sale invoice"
    QString header, key, lines, lineKey, ledger, party, partyWord;
    int loc;
};

const std::vector<DocumentKind>& documentKinds() {
    // Purchase cards and purchase returns share SuppAcc, and sales and sale returns share CustAcc.
    // Only loc (1 or 2) tells the kinds apart inside a ledger.
    static const std::vector<DocumentKind> kinds{
        {QStringLiteral("Purchase card"), QStringLiteral("PurchM"), QStringLiteral("CRD"),
         QStringLiteral("Purchase"), QStringLiteral("Crd"), QStringLiteral("SuppAcc"),
         QStringLiteral("SID"), QStringLiteral("supplier"), 1},
        {QStringLiteral("Purchase return"), QStringLiteral("PRetM"), QStringLiteral("Crd"),
         QStringLiteral("PReturn"), QStringLiteral("Crd"), QStringLiteral("SuppAcc"),
         QStringLiteral("SID"), QStringLiteral("supplier"), 2},
        {QStringLiteral("Sale invoice"), QStringLiteral("InvM"), QStringLiteral("InvNo"),
         QStringLiteral("Invoice"), QStringLiteral("InvNo"), QStringLiteral("CustAcc"),
         QStringLiteral("CID"), QStringLiteral("customer"), 1},
        {QStringLiteral("Sale return"), QStringLiteral("InvR"), QStringLiteral("InvNo"),
         QStringLiteral("InvoiceR"), QStringLiteral("InvNo"), QStringLiteral("CustAcc"),
         QStringLiteral("CID"), QStringLiteral("customer"), 2},
    };
    return kinds;
}

QString dateText(const QVariant& value) {
    // The C locale gives English month abbreviations whatever the system locale is.
    return QLocale::c().toString(value.toDate(), QStringLiteral("dd-MMM-yyyy"));
}

void checkDocuments(Database& db, const DocumentKind& k, QStringList& out) {
    {
        // Each braced block is one kind of finding, so its summary line is written before the next
        // kind starts.
        Findings f(out);
        QSqlQuery q = db.run(QStringLiteral("SELECT h.%1 FROM %2 h WHERE NOT EXISTS (SELECT 1 "
                                            "FROM %3 l WHERE l.%4 = h.%1) ORDER BY 1")
                                 .arg(k.key, k.header, k.lines, k.lineKey));
        while (q.next())
            f.add(QStringLiteral("%1 %2 has no lines.").arg(k.name, q.value(0).toString()));
    }
    {
        Findings f(out);
        // DISTINCT reports each orphaned document number once, not once per line.
        QSqlQuery q = db.run(QStringLiteral("SELECT DISTINCT l.%1 FROM %2 l WHERE NOT EXISTS "
                                            "(SELECT 1 FROM %3 h WHERE h.%4 = l.%1) ORDER BY 1")
                                 .arg(k.lineKey, k.lines, k.header, k.key));
        while (q.next())
            f.add(QStringLiteral("Lines of %1 %2 have no document header.")
                      .arg(k.name.toLower(), q.value(0).toString()));
    }
    {
        Findings f(out);
        QSqlQuery q = db.run(QStringLiteral("SELECT l.%1, l.RNDT FROM %2 l WHERE NOT EXISTS "
                                            "(SELECT 1 FROM Devices d WHERE d.RNDT = l.RNDT) "
                                            "ORDER BY 1, 2")
                                 .arg(k.lineKey, k.lines));
        while (q.next())
            f.add(QStringLiteral("A line of %1 %2 names item %3, which is not in Devices.")
                      .arg(k.name.toLower(), q.value(0).toString(), q.value(1).toString()));
    }
    // This last Findings lives until the function returns, so its summary comes after the loop.
    Findings f(out);
    // For each header, the four subqueries count its ledger entries under this LOC, count those
    // also under the header's own party, and add up their BillTot and the Net of its lines. The
    // three placeholders all bind k.loc.
    QSqlQuery q = db.run(
        QStringLiteral(
            "SELECT h.%1, h.%2, "
            "(SELECT COUNT(*) FROM %3 a WHERE a.RefNo = h.%1 AND a.LOC = ?), "
            "(SELECT COUNT(*) FROM %3 a WHERE a.RefNo = h.%1 AND a.LOC = ? AND a.%2 = h.%2), "
            "(SELECT SUM(a.BillTot) FROM %3 a WHERE a.RefNo = h.%1 AND a.LOC = ?), "
            "(SELECT SUM(l.Net) FROM %4 l WHERE l.%5 = h.%1) FROM %6 h ORDER BY 1")
            .arg(k.key, k.party, k.ledger, k.lines, k.lineKey, k.header),
        {k.loc, k.loc, k.loc});
    while (q.next()) {
        const QString number = q.value(0).toString();
        const qint64 entries = q.value(2).toLongLong();
        // The tests run in order and only the first failing one is reported for each document.
        // Example: one entry, but under another party, makes the party count 0, so the party
        // message is given and the totals are not compared.
        if (entries == 0) {
            f.add(QStringLiteral("%1 %2 has no ledger entry.").arg(k.name, number));
        } else if (entries > 1) {
            f.add(QStringLiteral("%1 %2 has %3 ledger entries instead of one.")
                      .arg(k.name, number)
                      .arg(entries));
        } else if (q.value(3).toLongLong() != 1) {
            f.add(QStringLiteral("%1 %2 is entered in the ledger of another %3 than its own (%4).")
                      .arg(k.name, number, k.partyWord, q.value(1).toString()));
        } else if (Money::fromVariant(q.value(4)) != Money::fromVariant(q.value(5))) {
            f.add(QStringLiteral("%1 %2 is entered in the ledger for %3, but its lines come to %4.")
                      .arg(k.name, number, Money::fromVariant(q.value(4)).toString(),
                           Money::fromVariant(q.value(5)).toString()));
        }
    }
}

void checkStock(Database& db, QStringList& out) {
    // Purchases and sale returns add to stock; sales and purchase returns subtract. An item with
    // no movement is compared with 0 and a NULL Qty is always reported. Example: bought 10, sold 3
    // and 1 returned by a customer moves 8, so a Qty of 7 is reported. Movements of items missing
    // from Devices are not looked at here.
    Findings f(out);
    QSqlQuery q = db.run(QStringLiteral(
        "SELECT d.RNDT, d.PName, d.Qty, COALESCE(m.Net, 0) FROM Devices d LEFT JOIN "
        "(SELECT RNDT, SUM(Moved) AS Net FROM ("
        "SELECT RNDT, Qty AS Moved FROM Purchase UNION ALL SELECT RNDT, Qty FROM InvoiceR "
        "UNION ALL SELECT RNDT, -Qty FROM Invoice UNION ALL SELECT RNDT, -Qty FROM PReturn"
        ") mv GROUP BY RNDT) m ON m.RNDT = d.RNDT "
        "WHERE d.Qty IS NULL OR d.Qty <> COALESCE(m.Net, 0) ORDER BY 1"));
    while (q.next())
        f.add(QStringLiteral("Item %1 (%2) shows quantity %3, but its documents move %4.")
                  .arg(q.value(0).toString(), q.value(1).toString(),
                       q.value(2).isNull() ? QStringLiteral("none") : q.value(2).toString(),
                       q.value(3).toString()));
}

struct LedgerKind {
    QString ledger, paid, party, key, word; // "CustAcc", "AmtRec", "Customer", "CID", "Customer"
};

// Checks the running balances of one ledger and returns where each party's ends.
QHash<qint64, Money> checkLedger(Database& db, const LedgerKind& k, QStringList& out) {
    Findings f(out);
    QHash<qint64, Money> ends;
    // Ordering by party first keeps each party's rows together, which the loop needs to notice
    // where one party ends. The other columns fix the order inside a party. A row whose party is
    // missing gets Typ 0 and is checked as an ordinary account.
    QSqlQuery q =
        db.run(QStringLiteral("SELECT a.%1, a.AmtDue, a.%2, a.Balance, a.Dat, a.Details, "
                              "COALESCE(p.Typ, 0) FROM %3 a LEFT JOIN %4 p ON p.%1 = a.%1 "
                              "ORDER BY a.%1, a.Dat, a.SNO, a.RefNo, a.RowID")
                   .arg(k.key, k.paid, k.ledger, k.party));
    bool started = false;
    qint64 party = 0;
    Money running;
    bool reported = false;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // When the party changes, the previous party's end is stored and the running balance
        // starts again from zero.
        if (!started || id != party) {
            if (started) ends.insert(party, running);
            started = true;
            party = id;
            running = Money();
            reported = false;
        }
        const Money due = Money::fromVariant(q.value(1));
        const Money paid = Money::fromVariant(q.value(2));
        // For a counter account (Typ 1) every row must show balance 0 and have due equal to paid,
        // but the running sum is still kept.
        const bool counter = q.value(6).toInt() == 1;
        // Example: due 100 and paid 0 gives 100; then due 0 and paid 40 gives 60. A second row
        // showing 70 is reported with running balance 60.
        running += due - paid;
        const Money expected = counter ? Money() : running;
        const bool wrong = q.value(3).isNull() || Money::fromVariant(q.value(3)) != expected ||
                           (counter && due != paid);
        // Only the first wrong row of each party is reported; the rows after it are still added
        // into the running balance.
        if (wrong && !reported) {
            reported = true;
            f.add(QStringLiteral("%1 %2's ledger: the entry of %3 (%4) shows balance %5; the "
                                 "running balance is %6.")
                      .arg(k.word, QString::number(id), dateText(q.value(4)),
                           q.value(5).toString().trimmed(),
                           q.value(3).isNull() ? QStringLiteral("none")
                                               : Money::fromVariant(q.value(3)).toString(),
                           expected.toString()));
        }
    }
    // The last party is stored after the loop. An empty ledger returns an empty hash.
    if (started) ends.insert(party, running);
    return ends;
}

void checkPartyBalances(Database& db, const LedgerKind& k, const QHash<qint64, Money>& ends,
                        QStringList& out) {
    Findings f(out);
    QSqlQuery q = db.run(QStringLiteral("SELECT %1, Balance, COALESCE(Typ, 0) FROM %2 ORDER BY 1")
                             .arg(k.key, k.party));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // A party with no ledger rows is compared with Money(), the same value a running balance
        // starts from.
        const Money expected = q.value(2).toInt() == 1 ? Money() : ends.value(id);
        const Money shown = Money::fromVariant(q.value(1));
        if (shown != expected)
            f.add(QStringLiteral("%1 %2 shows balance %3; the ledger ends at %4.")
                      .arg(k.word, QString::number(id), shown.toString(), expected.toString()));
    }
}
} // namespace

QStringList CheckDatabase(Database& db) {
    // Engine problems come first in the list, then document, stock and ledger findings in that
    // order. A DbError from any query leaves this function.
    QStringList out = EngineIntegrityProblems(db);
    for (const DocumentKind& k : documentKinds())
        checkDocuments(db, k, out);
    checkStock(db, out);
    const LedgerKind ledgers[] = {
        {QStringLiteral("CustAcc"), QStringLiteral("AmtRec"), QStringLiteral("Customer"),
         QStringLiteral("CID"), QStringLiteral("Customer")},
        {QStringLiteral("SuppAcc"), QStringLiteral("AmtPaid"), QStringLiteral("Supplier"),
         QStringLiteral("SID"), QStringLiteral("Supplier")},
    };
    for (const LedgerKind& k : ledgers)
        checkPartyBalances(db, k, checkLedger(db, k, out), out);
    return out;
}

} // namespace cellstore
