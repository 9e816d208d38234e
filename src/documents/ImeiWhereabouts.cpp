/*
 * Words where a handset went by its IMEI. It gathers every item key in Devices that carries the
 * IMEI in any of its four IMEI columns. It then finds the latest invoice and the latest purchase
 * return holding any of those items, and words the answer from whichever came later. Dates are
 * written as the day, the English month abbreviation and the year.
 */
#include "documents/ImeiWhereabouts.h"

#include "database/Operations.h"

#include <QDate>
#include <QLocale>

#include <optional>

namespace cellstore {

namespace {
// The number and date of one document.
struct Went {
    qint64 number = 0;
    QDate date;
};

// The latest document of `header`/`lines` that took one of the items out.
std::optional<Went> latest(Database& db, const char* header, const char* lines, const char* number,
                           const Where& items) {
    // Lines are joined to their header on the document number. Ties on date go to the higher
    // number, and only the top row is read.
    Rows q = db.select(
        QStringLiteral("SELECT h.%3, h.Dat FROM %2 l INNER JOIN %1 h ON h.%3 = "
                       "l.%3 WHERE l.%4 ORDER BY h.Dat DESC, h.%3 DESC LIMIT 1")
            .arg(QLatin1String(header), QLatin1String(lines), QLatin1String(number), items.sql),
        items.values);
    if (!q.next()) return std::nullopt;
    return Went{q.value(0).toLongLong(), q.value(1).toDate()};
}

QString dateText(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy"));
}
} // namespace

QString ImeiWhereabouts(Database& db, const QString& imei) {
    const QString x = imei.trimmed();
    // Several items can carry the same IMEI, and all of them are searched.
    QStringList items;
    {
        Rows q = db.select(QStringLiteral("SELECT RNDT FROM Devices WHERE IME1=? OR IME2=? OR "
                                          "IME3=? OR IME4=? ORDER BY RNDT"),
                           {x, x, x, x});
        while (q.next())
            items << q.value(0).toString();
    }
    if (items.isEmpty()) return QStringLiteral("IMEI %1 is not known to the shop.").arg(x);
    const Where mine = KeyIn(QStringLiteral("RNDT"), items);
    const std::optional<Went> sold = latest(db, "InvM", "Invoice", "InvNo", mine);
    const std::optional<Went> returned = latest(db, "PRetM", "PReturn", "Crd", mine);
    // A return wins only when it is strictly later. On the same date the sale is reported: sold
    // and returned on day 12 gives the sale text.
    if (returned && (!sold || returned->date > sold->date))
        return QStringLiteral("IMEI %1 was returned to the supplier on purchase return %2 of %3.")
            .arg(x)
            .arg(returned->number)
            .arg(dateText(returned->date));
    if (sold)
        return QStringLiteral("IMEI %1 was sold on invoice %2 of %3.")
            .arg(x)
            .arg(sold->number)
            .arg(dateText(sold->date));
    // A known handset on no invoice and no purchase return gets this text.
    return QStringLiteral("IMEI %1 is not in stock.").arg(x);
}

} // namespace cellstore
