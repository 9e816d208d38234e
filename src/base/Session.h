#pragma once

#include "base/Rights.h"

#include <QString>

namespace cellstore {

// Who is logged in on this workstation and what he may do; every screen
// reads it. Set by a successful login; no password is kept.
struct Session {
    bool loggedIn = false;
    qint64 userId = 0; // USR.UsrID, written as USRID into documents and ledgers
    QString login;     // USR.Login as stored
    Rights rights;

    // Forgets the user (a failed login); the rights stay as they are.
    void clearUser() {
        loggedIn = false;
        userId = 0;
        login.clear();
    }
    bool allows(const RightCheck& check) const { return check.allows(rights); }
    bool has(Section section, Flag flag) const { return rights.has(section, flag); }
};

} // namespace cellstore
