/*
 * Converts Money between its count of ten-thousandths and text, database values and the shop's
 * display form. Incoming text goes through parseUnits for both parse and fromVariant. parse turns
 * any failure into an empty optional, while fromVariant reads a non-number as 0 and throws
 * MoneyRangeError for a number beyond the range. On the way out, toString and toVariant keep every
 * unit, while roundedWhole and toDisplay round to whole amounts.
 */
#include "database/Money.h"

#include <cmath>
#include <cstdlib>

namespace cellstore {

namespace {
enum class Parsed { Number, NotNumber, OutOfRange };

// Reads plain decimal text ("-1,234.56") into units; more than four decimals
// are rounded half up. Exponents are not taken: amounts come from boxes that
// hold digits and from exact database values.
Parsed parseUnits(const QString& text, std::int64_t& units) {
    // Commas are dropped wherever they stand, not only between groups of three, so "1,2,3" reads
    // as 123.
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty()) return Parsed::NotNumber;
    bool negative = false;
    qsizetype i = 0;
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
    bool tooLarge = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only the first point opens the fraction; a second one fails the digit test below, so
        // "1.2.3" is NotNumber.
        if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Parsed::NotNumber;
        seenDigit = true;
        const int digit = c.digitValue();
        if (!inFraction) {
            if (__builtin_mul_overflow(whole, 10, &whole) ||
                __builtin_add_overflow(whole, digit, &whole))
                tooLarge = true;
        } else if (fracDigits < 4) {
            frac = frac * 10 + digit;
            ++fracDigits;
        } else if (fracDigits == 4) {
            roundUp = digit >= 5;
            ++fracDigits;
        }
    }
    if (!seenDigit) return Parsed::NotNumber;
    // Short fractions are padded to four places: "1,234.56" leaves whole 1234 and frac 56, padded
    // to 5600, for 12345600 units.
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    std::int64_t result = 0;
    // The rounding is added to the magnitude before the sign is applied, so halves go away from
    // zero; a carry such as 0.99995 (9999 + 1 = 10000) adds one whole.
    if (tooLarge || __builtin_mul_overflow(whole, Money::kScale, &result) ||
        __builtin_add_overflow(result, frac + (roundUp ? 1 : 0), &result))
        return Parsed::OutOfRange;
    units = negative ? -result : result;
    return Parsed::Number;
}
} // namespace

MoneyRangeError::MoneyRangeError()
    : DbError(QStringLiteral("The amount is too large: the program keeps amounts of at most "
                             "922,337,203,685,477. Check the quantities and prices; nothing "
                             "was changed by this step.")) {}

void Money::outOfRange() {
    throw MoneyRangeError();
}

std::optional<Money> Money::parse(const QString& text) {
    std::int64_t units = 0;
    if (parseUnits(text, units) != Parsed::Number) return std::nullopt;
    return fromUnits(units);
}

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return whole(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > static_cast<qulonglong>(INT64_MAX)) outOfRange();
        return whole(static_cast<std::int64_t>(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN reads as 0; infinity fails the range test below, since it is not below 2^63.
        if (std::isnan(d)) return {};
        const double scaled = d * kScale;
        // 2^63: the first value the units cannot hold.
        if (!(std::fabs(scaled) < 9223372036854775808.0)) outOfRange();
        return fromUnits(static_cast<std::int64_t>(std::llround(scaled)));
    }
    default: {
        std::int64_t units = 0;
        switch (parseUnits(value.toString(), units)) {
        case Parsed::Number:
            return fromUnits(units);
        case Parsed::OutOfRange:
            outOfRange();
        case Parsed::NotNumber:
            break;
        }
        // Text with an exponent, as an engine may write a large REAL.
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        // The parsed double goes back through the Double case for its range check and rounding;
        // text that is no number at all reads as 0.
        return ok ? fromVariant(QVariant(d)) : Money();
    }
    }
}

QString Money::toString() const {
    const bool negative = units_ < 0;
    // Negating INT64_MIN would overflow, so one is taken off before negating and added back as
    // unsigned, giving 9223372036854775808.
    const std::uint64_t abs = negative ? static_cast<std::uint64_t>(-(units_ + 1)) + 1
                                       : static_cast<std::uint64_t>(units_);
    QString text = QString::number(abs / kScale);
    std::uint64_t frac = abs % kScale;
    if (frac != 0) {
        // The remainder is zero-padded to four digits and its trailing zeros dropped: -125000
        // units give "12" and "5000", so "-12.5"; 5 units give "0.0005".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::int64_t Money::roundedWhole() const {
    // Division truncates toward zero and the remainder keeps the sign of units_, so each sign is
    // tested on its own: 25000 gives 2 r 5000, so 3; -25000 gives -2 r -5000, so -3.
    const std::int64_t q = units_ / kScale;
    const std::int64_t r = units_ % kScale;
    if (r >= kScale / 2) return q + 1;
    if (r <= -kScale / 2) return q - 1;
    return q;
}

QString Money::toDisplay() const {
    const std::int64_t w = roundedWhole();
    QString digits = QString::number(w < 0 ? -w : w);
    // Commas go in from the right every three digits: "1234567" gets one at 4, then at 1, for
    // "1,234,567".
    for (int pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return w < 0 ? QLatin1Char('-') + digits : digits;
}

QVariant Money::toVariant() const {
    if (isWhole()) return QVariant::fromValue<qlonglong>(units_ / kScale);
    return toString();
}

} // namespace cellstore
