#pragma once

#include "database/DbError.h"

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace cellstore {

// An amount that does not fit the range of Money. It travels like a failing
// statement: the work stops, its transaction is undone and the screen shows
// the text; a wrong figure is never kept.
class MoneyRangeError : public DbError {
public:
    MoneyRangeError();
};

// An exact amount of money with four decimals (the precision of the ledger's
// currency columns). Sums and balances are kept in whole ten-thousandths, so
// adding up any number of amounts never loses a unit; the range is about
// +/- 922 trillion, far beyond what a shop's books reach. Arithmetic that
// would leave the range throws MoneyRangeError instead of wrapping around.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }
    static constexpr Money whole(std::int64_t amount) { return fromUnits(times(amount, kScale)); }

    // Parses "1234", "-12.5", "1,234.50". Returns nothing for text that is not
    // a plain decimal number (exponents such as "1e15" included) or that is
    // beyond the range.
    static std::optional<Money> parse(const QString& text);
    // Reads a database value: integer, double (rounded to four decimals) or decimal text.
    // An empty (null) value or one that is not a number reads as 0; a number
    // beyond the range throws MoneyRangeError.
    static Money fromVariant(const QVariant& value);

    constexpr std::int64_t units() const { return units_; }
    bool isWhole() const { return units_ % kScale == 0; }

    // Plain decimal text without grouping: "1234", "-12.5".
    QString toString() const;
    // The shop's display format: "#,##0" (rounded half away from zero).
    QString toDisplay() const;
    // Rounded to the nearest whole number, halves away from zero.
    std::int64_t roundedWhole() const;
    double toDouble() const { return static_cast<double>(units_) / kScale; }
    // The value to bind into a statement: a whole number as an integer, anything
    // else as exact decimal text.
    QVariant toVariant() const;

    constexpr Money operator+(Money o) const { return fromUnits(plus(units_, o.units_)); }
    constexpr Money operator-(Money o) const { return fromUnits(minus(units_, o.units_)); }
    constexpr Money operator-() const { return fromUnits(minus(0, units_)); }
    constexpr Money operator*(std::int64_t n) const { return fromUnits(times(units_, n)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    [[noreturn]] static void outOfRange();
    static constexpr std::int64_t plus(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) outOfRange();
        return r;
    }
    static constexpr std::int64_t minus(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) outOfRange();
        return r;
    }
    static constexpr std::int64_t times(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) outOfRange();
        return r;
    }

    std::int64_t units_ = 0;
};

} // namespace cellstore
