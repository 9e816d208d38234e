/*
 * Runs the login screen's work against the database, the dialogs and the session held in
 * AppContext. prepare() fills in the workstation name, seeds the administrator password and
 * returns the last user's name for the screen. attempt() then works in a fixed order: it claims
 * the counter name, empties the day's line buffers, checks the credentials through
 * CheckCredentials and writes the last user's name. A session is left filled only when every step
 * succeeds. Database errors are caught and shown, and each attempt ends as one LoginOutcome.
 */
#include "shell/Login.h"

#include "shell/AdminPassword.h"
#include "shell/LineBuffers.h"
#include "shell/Passwords.h"
#include "shell/Workstation.h"

#include "database/Operations.h"

#include <QSqlQuery>

namespace cellstore {

namespace {
const QString kTitle = QStringLiteral("Login");
}

bool CheckCredentials(Database& db, const QString& userName, const QString& password,
                      Session& session) {
    QSqlQuery q = db.run(QStringLiteral("SELECT UsrID, Login, PW FROM USR WHERE %1 ORDER BY UsrID")
                             .arg(db.dialect().equalsIgnoringCase(QStringLiteral("Login"))),
                         {userName.trimmed()});
    int matches = 0;
    qint64 id = 0;
    QString login;
    // Every row whose stored hash accepts the typed password is counted. For example, users
    // "admin" and "ADMIN" with the same password give matches 2, and the login is refused. If
    // their passwords differ, only one verifies and that one logs in.
    while (q.next()) {
        if (!VerifyPassword(q.value(2).toString(), password)) continue;
        ++matches;
        id = q.value(0).toLongLong();
        login = q.value(1).toString();
    }
    // The session is cleared before the count is judged, so a failed attempt also logs out any
    // user who was in before.
    session.clearUser();
    if (matches != 1) return false;
    // Rights are read before loggedIn is set. If ReadUserRights throws, the session stays in the
    // cleared state from above.
    ReadUserRights(db, id, session.rights);
    session.loggedIn = true;
    session.userId = id;
    session.login = login;
    return true;
}

Login::Login(AppContext& context, LastUserFile lastUser)
    : context_(context), lastUser_(std::move(lastUser)) {}

QString Login::prepare() {
    // The name is worked out only once; a name already set in the context is kept.
    if (context_.compName.isEmpty()) context_.compName = ThisCompName();
    try {
        // A seeding failure is shown but does not stop the screen, and the last user's name is
        // still returned.
        SeedAdminPassword(context_.db);
    } catch (const DbError& e) {
        context_.dialogs.message(e.text(), kTitle, MessageIcon::Error);
    }
    return lastUser_.readOrCreate();
}

bool Login::firstStart() {
    try {
        // The always-true condition counts every user, so zero rows means the first start. A
        // database error answers false so that the normal login runs and shows the error there.
        return CountRows(context_.db, QStringLiteral("USR"), Where(QStringLiteral("1=1"))) == 0;
    } catch (const DbError&) {
        return false; // said when the login is tried
    }
}

LoginOutcome Login::attempt(const QString& userName, const QString& password) {
    try {
        // Two programs under one counter name would share (and empty) one
        // line buffer: the second one is kept out.
        if (!context_.db.takeCounterName(context_.compName)) {
            context_.dialogs.message(
                QStringLiteral("Cellstore is already running as the counter %1, on this computer "
                               "or on another computer with the same name. Two counters under one "
                               "name would mix up each other's unsaved lines. Close the other "
                               "Cellstore first, or give this computer a name of its own, then "
                               "log in again.")
                    .arg(context_.compName),
                kTitle, MessageIcon::Error);
            return LoginOutcome::Refused;
        }
        // This runs after the counter name is taken and before the credentials are checked, so
        // even a refused password can trigger the day's emptying.
        EmptyLineBuffersOnceADay(context_.db, context_.clock.today());
        if (!CheckCredentials(context_.db, userName, password, context_.session)) {
            context_.dialogs.message(
                QStringLiteral("User Name or Password is incorrect. Can not login."), kTitle,
                MessageIcon::Error);
            return LoginOutcome::Refused;
        }
    } catch (const DbError& e) {
        context_.dialogs.message(e.text(), kTitle, MessageIcon::Error);
        return LoginOutcome::Failed;
    }
    // The name is written only after a successful check. If writing it fails, the session is
    // cleared again so the caller is not left logged in with a Failed outcome.
    const QString error = lastUser_.write(userName.trimmed());
    if (!error.isEmpty()) {
        context_.session.clearUser();
        context_.dialogs.message(error, kTitle, MessageIcon::Error);
        return LoginOutcome::Failed;
    }
    return LoginOutcome::LoggedIn;
}

} // namespace cellstore
