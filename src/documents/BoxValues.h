#pragma once

#include "database/Money.h"

#include <QString>
#include <QVariant>

// How the document screens read their boxes and the values they fill them with.
namespace cellstore {

// What a shop can mean on a document line: a quantity of 1 to 9,999 and a
// price of at most 999,999,999. The boxes hold no more digits than that, and a
// line's amount (quantity times price) then always fits an amount of money.
inline constexpr qint64 kMaxLineQty = 9999;
inline constexpr qint64 kMaxPrice = 999999999;
inline constexpr int kQtyDigits = 4;
inline constexpr int kPriceDigits = 9;

// The message for a quantity or price beyond those limits; empty when both are within.
QString LineFiguresRefusal(qint64 qty, Money price);

// A value as a box shows it: trimmed text, empty for an empty (null) value.
QString BoxText(const QVariant& value);

// The number at the head of a box's text ("1200", "-35.5", "12abc" gives 12);
// 0 when the text starts with no number.
Money LeadingAmount(const QString& text);

// A party code: digits only, a whole number the key columns can hold.
bool IsPartyCode(const QString& text);

} // namespace cellstore
