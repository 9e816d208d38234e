#pragma once

#include <QString>

namespace cellstore {

// The flat look of the menu bar and its menus: the highlighted item yellow
// with red text.
QString menuStyleSheet();

} // namespace cellstore
