#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "base/Session.h"
#include "database/Database.h"

#include <QString>

namespace cellstore {

class Shell;

// What every screen of a running program shares: the one database
// connection, the dialogs, the clock, this workstation's name and the
// program-wide values, the logged-in user's session and the main window.
struct AppContext {
    Database& db;
    Dialogs& dialogs;
    const Clock& clock;
    QString compName; // "[ " + host name + " ]"
    ProgramValues values;
    Session session;        // set by the login
    Shell* shell = nullptr; // the main window, once it exists
};

} // namespace cellstore
