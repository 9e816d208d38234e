#include "database/Money.h"

#include <cmath>
#include <cstdlib>

namespace cellstore {

std::optional<Money> Money::parse(const QString& text) {
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty()) return std::nullopt;
    bool negative = false;
    int i = 0;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        i = 1;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool seenDigit = false;
    bool inFraction = false;
    bool roundUp = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            // Scientific notation only comes from doubles; take the double path.
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok || !std::isfinite(d)) return std::nullopt;
            return fromUnits(static_cast<std::int64_t>(std::llround(d * kScale)));
        }
        if (!c.isDigit()) return std::nullopt;
        seenDigit = true;
        const int digit = c.digitValue();
        if (!inFraction) {
            if (whole > (INT64_MAX / kScale - digit) / 10) return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fracDigits < 4) {
            frac = frac * 10 + digit;
            ++fracDigits;
        } else if (fracDigits == 4) {
            roundUp = digit >= 5;
            ++fracDigits;
        }
    }
    if (!seenDigit) return std::nullopt;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    std::int64_t units = whole * kScale + frac + (roundUp ? 1 : 0);
    return fromUnits(negative ? -units : units);
}

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return whole(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) return {};
        return fromUnits(static_cast<std::int64_t>(std::llround(d * kScale)));
    }
    default:
        return parse(value.toString()).value_or(Money{});
    }
}

QString Money::toString() const {
    const bool negative = units_ < 0;
    const std::uint64_t abs = negative ? static_cast<std::uint64_t>(-(units_ + 1)) + 1
                                       : static_cast<std::uint64_t>(units_);
    QString text = QString::number(abs / kScale);
    std::uint64_t frac = abs % kScale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::int64_t Money::roundedWhole() const {
    const std::int64_t q = units_ / kScale;
    const std::int64_t r = units_ % kScale;
    if (r >= kScale / 2) return q + 1;
    if (r <= -kScale / 2) return q - 1;
    return q;
}

QString Money::toDisplay() const {
    const std::int64_t w = roundedWhole();
    QString digits = QString::number(w < 0 ? -w : w);
    for (int pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return w < 0 ? QLatin1Char('-') + digits : digits;
}

QVariant Money::toVariant() const {
    if (isWhole()) return QVariant::fromValue<qlonglong>(units_ / kScale);
    return toString();
}

} // namespace cellstore
