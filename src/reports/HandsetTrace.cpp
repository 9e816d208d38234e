/*
 * Finds the handsets an IMEI belongs to and traces them through the stock documents. HandsetKeys
 * gathers RNDT keys from Devices, the four line tables and DevExchange. ExchangesOf,
 * HandsetWarranty and HandsetHistory then read by those keys. HandsetHistory merges the purchase,
 * sale and return lines with the exchanges, sorts them by date, time and document kind, and keeps
 * a running quantity. Small helpers turn database values into days, times and display text.
 */
#include "reports/HandsetTrace.h"

#include "database/Money.h"
#include "database/Operations.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace cellstore {

namespace {

// Eight placeholders: the same IMEI is bound to each of the four old and four new IMEI columns.
const char kExchangeMatch[] = "(OldIME1=? OR OldIME2=? OR OldIME3=? OR OldIME4=? OR NewIME1=? OR "
                              "NewIME2=? OR NewIME3=? OR NewIME4=?)";

// Builds the repeated bound values, one per placeholder of an OR chain.
QVariantList copies(const QString& value, int n) {
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << value;
    return out;
}

QStringList keysOf(QSqlQuery& q) {
    QStringList keys;
    while (q.next()) {
        const QString key = q.value(0).toString().trimmed();
        // Keys are trimmed, and blanks and repeats are dropped, keeping the order of first
        // appearance.
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    }
    return keys;
}

// Reads four consecutive IMEI columns starting at `first`, skipping blanks, so a device with two
// IMEIs yields two entries.
QStringList nonEmpty(QSqlQuery& q, int first) {
    QStringList out;
    for (int i = first; i < first + 4; ++i) {
        const QString imei = q.value(i).toString().trimmed();
        if (!imei.isEmpty()) out << imei;
    }
    return out;
}

// Which document a history line comes from; also the order of lines of one
// day and time: a handset is bought before it is sold.
enum Kind { kPurchase, kExchange, kSale, kSaleReturn, kPurchaseReturn };

// Any value not listed, kPurchaseReturn included, falls to "Purchase Return".
const char* kindName(int kind) {
    switch (kind) {
    case kPurchase:
        return "Purchase";
    case kExchange:
        return "IMEI Exchange";
    case kSale:
        return "Sale";
    case kSaleReturn:
        return "Sale Return";
    default:
        return "Purchase Return";
    }
}

} // namespace

QString timeText(const QVariant& value) {
    // Null gives empty text. A value that does not convert to a valid time is shown as its own
    // trimmed text.
    if (value.isNull()) return {};
    const QTime t = value.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : value.toString().trimmed();
}

QDate dayOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    // Other values are read as text whose first ten characters must form an ISO date; a date with
    // a time appended still parses, and anything else gives an invalid date.
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

QString dayText(const QDate& day) {
    // The C locale keeps the month abbreviations in English whatever the system language.
    return QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

QList<DeviceExchange> ExchangesOf(Database& db, const QStringList& rndts) {
    QList<DeviceExchange> out;
    // No keys means no query and an empty list.
    if (rndts.isEmpty()) return out;
    const Where in = KeyIn(QStringLiteral("RNDT"), rndts);
    QSqlQuery q = db.run(QStringLiteral("SELECT Dat, RNDT, OldIME1, OldIME2, OldIME3, OldIME4, "
                                        "NewIME1, NewIME2, NewIME3, NewIME4 FROM DevExchange "
                                        "WHERE %1 ORDER BY Dat, ExNo")
                             .arg(in.sql),
                         in.values);
    while (q.next())
        out << DeviceExchange{dayOf(q.value(0)), q.value(1).toString().trimmed(), nonEmpty(q, 2),
                              nonEmpty(q, 6)};
    return out;
}

QString exchangeText(const DeviceExchange& e) {
    return QStringLiteral("Exchanged %1: %2 for %3")
        .arg(dayText(e.date), e.oldImeis.join(QStringLiteral(", ")),
             e.newImeis.join(QStringLiteral(", ")));
}

QStringList HandsetKeys(Database& db, const QString& imei) {
    const QString x = imei.trimmed();
    // A blank IMEI gives no keys and runs no query.
    if (x.isEmpty()) return {};
    QString sql =
        QStringLiteral("SELECT RNDT FROM Devices WHERE IME1=? OR IME2=? OR IME3=? OR IME4=?");
    QVariantList values = copies(x, 4);
    // Line tables have only IME1 and IME2, so each adds two placeholders.
    for (const char* lines : {"Purchase", "Invoice", "PReturn", "InvoiceR"}) {
        sql += QStringLiteral(" UNION SELECT RNDT FROM %1 WHERE IME1=? OR IME2=?")
                   .arg(QLatin1String(lines));
        values << copies(x, 2);
    }
    // UNION drops duplicate keys in SQL and ORDER BY 1 sorts by RNDT. keysOf still merges keys
    // that are equal only after trimming.
    sql += QStringLiteral(" UNION SELECT RNDT FROM DevExchange WHERE %1 ORDER BY 1")
               .arg(QLatin1String(kExchangeMatch));
    // The bound values total 4 + 4×2 + 8 = 20, matching the placeholders in order.
    values << copies(x, 8);
    QSqlQuery q = db.run(sql, values);
    return keysOf(q);
}

QString warrantyText(const QDate& sold, int months, const QDate& today) {
    // Without warranty months or a sale date there is no text, so the caller adds no line.
    if (months <= 0 || !sold.isValid()) return {};
    const QDate until = sold.addMonths(months);
    // A today equal to the end day still counts as in warranty.
    return today <= until ? QStringLiteral("In warranty until ") + dayText(until)
                          : QStringLiteral("Warranty ended ") + dayText(until);
}

QString HandsetWarranty(Database& db, const QString& rndt, const QDate& today) {
    const Money sold =
        SumColumn(db, QStringLiteral("SELECT Qty FROM Invoice WHERE RNDT=?"), {rndt});
    const Money returned =
        SumColumn(db, QStringLiteral("SELECT Qty FROM InvoiceR WHERE RNDT=?"), {rndt});
    // Only a handset whose sold quantity is more than its returned quantity is considered for
    // warranty.
    if (sold - returned <= Money()) return {};
    // The latest sale header date among the handset's invoice lines starts the warranty period.
    QSqlQuery q = db.run(QStringLiteral("SELECT MAX(InvM.Dat) FROM Invoice INNER JOIN InvM ON "
                                        "InvM.InvNo = Invoice.InvNo WHERE Invoice.RNDT=?"),
                         {rndt});
    const QDate lastSale = q.next() ? dayOf(q.value(0)) : QDate();
    // finish releases this result before the next query runs on the same database.
    q.finish();
    // Warranty months come from the handset's category; a value that does not convert gives 0,
    // which means no warranty.
    const int months =
        ReadValue(db,
                  QStringLiteral("Devices INNER JOIN Category ON Category.CTID "
                                 "= Devices.CTID"),
                  QStringLiteral("Category.Warranty"), Where("Devices.RNDT=?", {rndt}))
            .toInt();
    return warrantyText(lastSale, months, today);
}

QList<HistoryLine> HandsetHistory(Database& db, const QStringList& rndts) {
    QList<HistoryLine> lines;
    if (rndts.isEmpty()) return lines;
    struct Source {
        int kind;
        const char *head, *lines, *key, *lineKey, *party;
    };
    // Each source names its header table, line table, header key, line key column and party
    // column. Key spelling differs between tables (CRD, Crd).
    static const Source sources[] = {
        {kPurchase, "PurchM", "Purchase", "CRD", "Crd", "SName"},
        {kSale, "InvM", "Invoice", "InvNo", "InvNo", "CName"},
        {kSaleReturn, "InvR", "InvoiceR", "InvNo", "InvNo", "CName"},
        {kPurchaseReturn, "PRetM", "PReturn", "Crd", "Crd", "SName"},
    };
    // Sort fields are kept beside the line: the time as a QTime (line.time holds only text), the
    // document kind and the line's SNO.
    struct Sorted {
        HistoryLine line;
        QTime time;
        int kind;
        qint64 sno;
    };
    QList<Sorted> all;
    for (const Source& s : sources) {
        const Where in = KeyIn(QStringLiteral("L.RNDT"), rndts);
        QSqlQuery q = db.run(
            QStringLiteral("SELECT H.Dat, H.STime, H.%1, H.%2, L.IME1, L.IME2, L.Qty, L.SNO FROM "
                           "%3 L INNER JOIN %4 H ON H.%1 = L.%5 WHERE %6")
                .arg(QLatin1String(s.key), QLatin1String(s.party), QLatin1String(s.lines),
                     QLatin1String(s.head), QLatin1String(s.lineKey), in.sql),
            in.values);
        // Purchases and sale returns bring a handset in, so they count positive; sales and
        // purchase returns count negative.
        const bool in_ = s.kind == kPurchase || s.kind == kSaleReturn;
        while (q.next()) {
            HistoryLine l;
            l.date = dayOf(q.value(0));
            l.time = timeText(q.value(1));
            l.document = QString::fromLatin1(kindName(s.kind));
            l.number = q.value(2).toLongLong();
            l.party = q.value(3).toString().trimmed();
            QStringList imeis;
            for (int i : {4, 5})
                if (!q.value(i).toString().trimmed().isEmpty())
                    imeis << q.value(i).toString().trimmed();
            l.imeis = imeis.join(QStringLiteral(", "));
            // The quantity is rounded to whole units before its sign is applied.
            const qint64 qty = Money::fromVariant(q.value(6)).roundedWhole();
            l.qty = in_ ? qty : -qty;
            all << Sorted{l, q.value(1).toTime(), s.kind, q.value(7).toLongLong()};
        }
    }
    const Where in = KeyIn(QStringLiteral("RNDT"), rndts);
    QSqlQuery q = db.run(QStringLiteral("SELECT Dat, STime, ExNo, OldIME1, OldIME2, OldIME3, "
                                        "OldIME4, NewIME1, NewIME2, NewIME3, NewIME4 FROM "
                                        "DevExchange WHERE %1")
                             .arg(in.sql),
                         in.values);
    while (q.next()) {
        HistoryLine l;
        l.date = dayOf(q.value(0));
        l.time = timeText(q.value(1));
        l.document = QString::fromLatin1(kindName(kExchange));
        l.number = q.value(2).toLongLong();
        l.imeis = QStringLiteral("%1 for %2")
                      .arg(nonEmpty(q, 3).join(QStringLiteral(", ")),
                           nonEmpty(q, 7).join(QStringLiteral(", ")));
        // Exchange rows have no line number, so sno is 0 and ties fall back to the ExNo held in
        // number.
        all << Sorted{l, q.value(1).toTime(), kExchange, 0};
    }
    q.finish();
    // A line saved without a time counts as made at the start of its day.
    std::stable_sort(all.begin(), all.end(), [](const Sorted& a, const Sorted& b) {
        const QTime ta = a.time.isValid() ? a.time : QTime(0, 0);
        const QTime tb = b.time.isValid() ? b.time : QTime(0, 0);
        // The order is date, time, kind (purchase, exchange, sale, sale return, purchase return),
        // document number, then SNO. So a purchase and a sale at the same time list the purchase
        // first, and stable_sort keeps query order on full ties.
        return std::tie(a.line.date, ta, a.kind, a.line.number, a.sno) <
               std::tie(b.line.date, tb, b.kind, b.line.number, b.sno);
    });
    // The balance accumulates in sorted order: a purchase of 1 then a sale of 1 shows 1, then 0.
    qint64 balance = 0;
    for (Sorted& s : all) {
        balance += s.line.qty;
        s.line.balance = balance;
        lines << s.line;
    }
    return lines;
}

} // namespace cellstore
