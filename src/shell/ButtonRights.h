#pragma once

#include "base/Rights.h"

#include <QString>

#include <vector>

namespace cellstore {

// The buttons of screens that a right governs, by the screen's name and the
// button's caption (without its '&'). A screen disables each of them when the
// logged-in user lacks the right, as it sets itself up (see
// shell/ui/ApplyRights.h).
struct ButtonRight {
    QString screen;
    QString button;
    RightCheck check;
};
const std::vector<ButtonRight>& ButtonRights();

// The right a screen's button needs; null when none governs it.
const RightCheck* ButtonRightFor(const QString& screen, const QString& caption);

} // namespace cellstore
