/*
 * Rounds a Money amount to whole cents and prints it with exactly two decimals.
 */
#include "reports/AmountText.h"

namespace cellstore {

QString TwoDecimals(Money amount) {
    const std::int64_t units = amount.units();
    const std::int64_t cents = (units >= 0 ? units + 50 : units - 50) / 100;
    const std::int64_t whole = cents / 100;
    const std::int64_t part = cents < 0 ? -(cents % 100) : cents % 100;
    // A whole part of 0 loses the sign, so -1 cent needs "-" to give "-0.01".
    const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

} // namespace cellstore
