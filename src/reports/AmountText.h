#pragma once

#include "database/Money.h"

#include <QString>

namespace cellstore {

// An amount as the account statements print it: "0.00", rounded to the cent
// (halves away from zero), without grouping.
QString TwoDecimals(Money amount);

} // namespace cellstore
