#pragma once

#include "base/Session.h"

class QWidget;

namespace cellstore {

// Disables each button of `screen` whose right (shell/ButtonRights.h, by the
// screen's objectName and the button's caption) the session lacks, and
// enables the others it governs. Screens call it as they set themselves up.
void applyButtonRights(QWidget* screen, const Session& session);

} // namespace cellstore
