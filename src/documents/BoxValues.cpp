/*
 * Helpers that turn stored values into box text and box text into amounts, and that check line
 * figures and party codes against the limits the boxes allow.
 */
#include "documents/BoxValues.h"

#include <limits>

namespace cellstore {

QString BoxText(const QVariant& value) {
    return value.isNull() ? QStringLiteral("") : value.toString().trimmed();
}

// The scan takes an optional leading minus, then digits and at most one point: "-3.5.2" yields
// "-3.5" and "abc" yields "". When Money::parse gives no value, Money() is returned.
Money LeadingAmount(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && t[end] == QLatin1Char('-')) ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    return Money::parse(t.left(end)).value_or(Money());
}

QString LineFiguresRefusal(qint64 qty, Money price) {
    if (qty > kMaxLineQty) return QStringLiteral("The quantity can be at most 9,999.");
    if (price > Money::whole(kMaxPrice))
        return QStringLiteral("The price can be at most 999,999,999.");
    return {};
}

bool IsPartyCode(const QString& text) {
    // At most 10 digits always fits a qint64, so toLongLong cannot overflow. "2147483648" passes
    // the digit test but exceeds the qint32 maximum and is refused.
    if (text.isEmpty() || text.size() > 10) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return text.toLongLong() <= std::numeric_limits<qint32>::max();
}

} // namespace cellstore
