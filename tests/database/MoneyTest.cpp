// Amounts at and beyond the edges of their range: a figure is either exact or
// refused, never wrapped around.
#include "database/Money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

using namespace cellstore;

namespace {

// Money keeps whole units in an int64; "1234" parses to 12340000 units, so one unit is 0.0001.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Commas are accepted as thousands separators, while exponents, "inf", trailing letters, empty
// text and a lone minus are refused. The largest text is kMax units written with four decimals.
TEST(MoneyTest, ParsesPlainDecimalsAndRefusesTheRest) {
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"1234", 12340000},
        {"-12.5", -125000},
        {"1,234.50", 12345000},
        {"0.00005", 1}, // the fifth decimal rounds
        {"922337203685477.5807", kMax},
        {"-922337203685477.5807", -kMax},
        {"922337203685477.5808", std::nullopt}, // one unit beyond
        {"99999999999999999999", std::nullopt},
        {"1e15", std::nullopt},
        {"1E3", std::nullopt},
        {"1.5e300", std::nullopt},
        {"inf", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Money> m = Money::parse(QString::fromLatin1(c.text));
        // ASSERT stops the case on a mismatch, so *c.units below is only read when a value is
        // expected.
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.text;
        if (m) {
            EXPECT_EQ(m->units(), *c.units) << c.text;
        }
    }
}

// 10,000,000,000 × 922337 whole is about 9.2e15 whole, or 9.2e19 units, past kMax (about 9.2e18),
// so it is refused. 9,999 × 999,999,999 is about 1e13 whole, or 1e17 units, and fits.
TEST(MoneyTest, ArithmeticBeyondTheRangeIsRefused) {
    const Money top = Money::fromUnits(kMax);
    const Money bottom = Money::fromUnits(kMin);
    const struct {
        const char* name;
        std::function<Money()> work;
        std::optional<std::int64_t> units; // nothing: refused
    } cases[] = {
        {"922337 x 10,000,000,000", [] { return Money::whole(10000000000) * 922337; },
         std::nullopt},
        {"largest line: 9,999 x 999,999,999", [] { return Money::whole(999999999) * 9999; },
         std::int64_t{9999} * 999999999 * Money::kScale},
        {"top + 1 unit", [&] { return top + Money::fromUnits(1); }, std::nullopt},
        {"top + 0", [&] { return top + Money(); }, kMax},
        {"bottom - 1 unit", [&] { return bottom - Money::fromUnits(1); }, std::nullopt},
        {"negating bottom", [&] { return -bottom; }, std::nullopt},
        {"negating top", [&] { return -top; }, -kMax},
        {"top x -1", [&] { return top * -1; }, -kMax},
        {"bottom x -1", [&] { return bottom * -1; }, std::nullopt},
        {"top += 1",
         [&] {
             Money m = top;
             m += Money::fromUnits(1);
             return m;
         },
         std::nullopt},
        {"bottom -= 1",
         [&] {
             Money m = bottom;
             m -= Money::fromUnits(1);
             return m;
         },
         std::nullopt},
        {"whole beyond", [] { return Money::whole(kMax / Money::kScale + 1); }, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.units) {
            EXPECT_EQ(c.work().units(), *c.units) << c.name;
        } else {
            // The lambda runs inside EXPECT_THROW, so a refusal is caught there instead of ending
            // the test.
            EXPECT_THROW(c.work(), MoneyRangeError) << c.name;
        }
    }
}

// Null and non-numeric text read as 0, and 12.34567 rounds to 123457 units. 2^62 is refused
// although it fits an int64, so an integer is scaled to units and not taken as units. Text with an
// exponent is read here, unlike Money::parse.
TEST(MoneyTest, DatabaseValuesBeyondTheRangeAreRefusedNotWrapped) {
    const struct {
        const char* name;
        QVariant value;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"null", QVariant(), 0},
        {"text that is no number", QVariant(QStringLiteral("abc")), 0},
        {"double", QVariant(12.34567), 123457},
        {"huge double", QVariant(1e300), std::nullopt},
        {"double just beyond", QVariant(1e15), std::nullopt},
        {"infinite double", QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
        {"large integer", QVariant(qlonglong{1} << 62), std::nullopt},
        {"unsigned beyond", QVariant(qulonglong{1} << 63), std::nullopt},
        {"decimal text", QVariant(QStringLiteral("-9999.5000")), -99995000},
        {"decimal text beyond", QVariant(QStringLiteral("1000000000000000.0000")), std::nullopt},
        {"text with an exponent", QVariant(QStringLiteral("1.5e3")), 15000000},
        {"text with a huge exponent", QVariant(QStringLiteral("1e15")), std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.units) {
            EXPECT_EQ(Money::fromVariant(c.value).units(), *c.units) << c.name;
        } else {
            EXPECT_THROW(Money::fromVariant(c.value), MoneyRangeError) << c.name;
        }
    }
}

// The test expects the range refusal to be caught as a DbError and its text to name both the cause
// and where to look.
TEST(MoneyTest, TheRefusalSaysWhatToCheck) {
    try {
        (void)(Money::whole(10000000000) * 922337);
        FAIL() << "no refusal";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("too large"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QLatin1String("quantities and prices")));
    }
}

} // namespace
