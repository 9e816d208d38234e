#pragma once

#include "base/AppContext.h"
#include "shell/LastUserFile.h"

#include <QString>

namespace cellstore {

// Finds the one user whose login is `userName` (trimmed, letter case
// ignored) and whose password hash matches `password` (as typed). On a
// match fills `session` (user, login, rights) and returns true; no match, or
// more than one, returns false with the session logged out. Throws DbError.
bool CheckCredentials(Database& db, const QString& userName, const QString& password,
                      Session& session);

enum class LoginOutcome {
    LoggedIn, // the session holds the user
    Refused,  // wrong name or password (the message has been shown)
    Failed,   // the database or the name file failed (its text has been shown)
};

// The work behind the login screen.
class Login {
public:
    explicit Login(AppContext& context, LastUserFile lastUser = LastUserFile());

    // Setting the screen up: this workstation's name, the default
    // administrator password and the last user's name (returned).
    QString prepare();
    // No user has been created yet: the way in is the administrator screen.
    bool firstStart();
    // A login attempt: this counter's name is taken (refused while another
    // program runs under it), the daily emptying of the line buffers, the
    // credentials, then the last user's name is kept for the next start.
    LoginOutcome attempt(const QString& userName, const QString& password);

private:
    AppContext& context_;
    LastUserFile lastUser_;
};

} // namespace cellstore
