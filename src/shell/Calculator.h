#pragma once

#include "base/Dialogs.h"

#include <QStringList>

namespace cellstore {

// The first of `programs` found on the PATH; empty when none is.
QString FindCalculator(const QStringList& programs);
// Starts the calculator; when none can be started, warns "Calculater missing".
bool StartCalculator(Dialogs& dialogs, const QStringList& programs);

} // namespace cellstore
