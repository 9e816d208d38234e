#pragma once

#include "app/Clock.h"
#include "app/Dialogs.h"
#include "app/ProgramValues.h"
#include "database/Database.h"

#include <QString>

namespace cellstore {

// What every screen of a running program shares: the one database
// connection, the dialogs, the clock, this workstation's name and the
// program-wide values.
struct AppContext {
    Database& db;
    Dialogs& dialogs;
    const Clock& clock;
    QString compName; // "[ " + host name + " ]"
    ProgramValues values;
};

} // namespace cellstore
