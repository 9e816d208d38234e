/*
 * Computes the dashboard figures as of a given day. Invoice lines and sale-return lines are summed
 * per header day over one window, which starts at the earlier of the month's first day and the
 * first chart day. The month totals, today's totals and the daily chart therefore all come from
 * the same two queries. Cash comes from two ledger sums, one for today and one for the month.
 * Stock units and stock value come from one sum over devices with a positive quantity.
 */
#include "reports/ShopFigures.h"

#include <QHash>
#include <QSqlQuery>

namespace cellstore {

namespace {

// The date column may come back as a date, a date-time or text. Text is cut to its first ten
// characters and parsed as an ISO date, so a text like YYYY-MM-DD hh:mm keeps only its day, and
// text that does not parse gives an invalid date.
QDate dayOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

struct DayTotals {
    Money amount, profit;
};

// Net and profit of the lines of `lines` under `header`, per day of the header.
QHash<QDate, DayTotals> perDay(Database& db, const QString& header, const QString& lines,
                               const QDate& from, const QDate& to) {
    // `header` and `lines` are table names spliced into the SQL, and only the two dates are bound.
    // Lines join their header on InvNo and are grouped by the header's Dat.
    QSqlQuery q = db.run(QStringLiteral("SELECT %1.Dat, SUM(%2.Net), SUM(%2.Profit) FROM %2 "
                                        "INNER JOIN %1 ON %2.InvNo = %1.InvNo "
                                        "WHERE %1.Dat >= ? AND %1.Dat <= ? GROUP BY %1.Dat")
                             .arg(header, lines),
                         {from, to});
    QHash<QDate, DayTotals> out;
    while (q.next()) {
        // operator[] creates a zero total on first use. Adding rather than assigning merges
        // grouped rows whose Dat values differ, for example in their time, but fall on the same
        // day.
        DayTotals& t = out[dayOf(q.value(0))];
        t.amount += Money::fromVariant(q.value(1));
        t.profit += Money::fromVariant(q.value(2));
    }
    return out;
}

Money cashReceived(Database& db, const QDate& from, const QDate& to) {
    // Receipts on invoices (LOC 1) and on the accounts screen (LOC 0); a sale
    // return's row (LOC 2) pays nothing in.
    QSqlQuery q = db.run(QStringLiteral("SELECT SUM(AmtRec) FROM CustAcc WHERE Dat >= ? AND "
                                        "Dat <= ? AND (LOC = 0 OR LOC = 1)"),
                         {from, to});
    // When the query yields no row the cash is a default Money.
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

} // namespace

ShopFigures ReadShopFigures(Database& db, const QDate& today) {
    ShopFigures f;
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate chartStart = today.addDays(1 - kFigureDays);
    // With kFigureDays 30, on the 20th the chart starts 29 days back, in the previous month, so
    // `from` is the chart start. On the 31st of a 31-day month the chart starts on the 2nd, so
    // `from` is the 1st.
    const QDate from = std::min(monthStart, chartStart);
    const auto sales = perDay(db, QStringLiteral("InvM"), QStringLiteral("Invoice"), from, today);
    const auto returns =
        perDay(db, QStringLiteral("InvR"), QStringLiteral("InvoiceR"), from, today);
    auto add = [](PeriodFigures& p, const QHash<QDate, DayTotals>& s,
                  const QHash<QDate, DayTotals>& r, const QDate& day) {
        // QHash::value returns a default DayTotals for a day with no lines, so every day of the
        // range can be added.
        const DayTotals sold = s.value(day);
        const DayTotals back = r.value(day);
        p.sales += sold.amount;
        p.returns += back.amount;
        // Profit nets out the profit of returned lines, while sales and returns stay as separate
        // gross amounts.
        p.profit += sold.profit - back.profit;
    };
    for (QDate d = from; d <= today; d = d.addDays(1)) {
        if (d >= monthStart) add(f.month, sales, returns, d);
        if (d == today) add(f.today, sales, returns, d);
        // The chart gets one entry for each of the last kFigureDays days, oldest first, including
        // days with no sales.
        if (d >= chartStart) f.daily.append({d, sales.value(d).amount});
    }
    f.today.cash = cashReceived(db, today, today);
    f.month.cash = cashReceived(db, monthStart, today);
    QSqlQuery stock =
        db.run(QStringLiteral("SELECT SUM(Qty), SUM(Qty * Cost) FROM Devices WHERE Qty > 0"));
    if (stock.next()) {
        f.stockUnits = stock.value(0).toLongLong();
        f.stockValue = Money::fromVariant(stock.value(1));
    }
    return f;
}

} // namespace cellstore
