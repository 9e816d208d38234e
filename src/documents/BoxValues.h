#pragma once

#include "database/Money.h"

#include <QString>
#include <QVariant>

// How the document screens read their boxes and the values they fill them with.
namespace cellstore {

// A value as a box shows it: trimmed text, empty for an empty (null) value.
QString BoxText(const QVariant& value);

// The number at the head of a box's text ("1200", "-35.5", "12abc" gives 12);
// 0 when the text starts with no number.
Money LeadingAmount(const QString& text);

// A party code: digits only, a whole number the key columns can hold.
bool IsPartyCode(const QString& text);

} // namespace cellstore
