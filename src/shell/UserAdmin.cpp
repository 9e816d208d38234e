/*
 * Carries out the administrator screen's work and the change of one's own password over the USR
 * and UsrRight tables. Writes that touch several rows run inside one Transaction that commits at
 * the end. After a commit, the users grid is requeried through refillUsers(). User passwords pass
 * through HashPassword and VerifyPassword; the administrator password goes through
 * VerifyAdminPassword and StoreAdminPassword.
 */
#include "shell/UserAdmin.h"

#include "database/Operations.h"
#include "shell/AdminPassword.h"
#include "shell/Passwords.h"

namespace cellstore {

namespace {
const QString kPasswordTitle = QStringLiteral("Password");
const QString kUsersQuery = QStringLiteral("SELECT UsrID, Login FROM USR ORDER BY UsrID");
} // namespace

// On a wrong password the refusal is shown under the title "Login", and false tells the screen to
// stay locked.
bool UserAdmin::unlock(const QString& typed) {
    if (VerifyAdminPassword(db_, typed)) return true;
    dialogs_.message(QStringLiteral("Password Invalid. Can not login"), QStringLiteral("Login"),
                     MessageIcon::Error);
    return false;
}

qint64 UserAdmin::nextUserNumber() {
    return NextNumber(db_, QStringLiteral("USR"), QStringLiteral("UsrID"));
}

void UserAdmin::refillUsers() {
    users_.setQuery(kUsersQuery);
}

QStringList UserAdmin::userEntries() {
    return ListEntries(db_, kUsersQuery, {}, true, false);
}

// Sections are numbered 1 to kSectionCount, and only missing rows are inserted. Running this again
// for a user keeps his existing rights; each new row starts with all four flags at 0.
void UserAdmin::createRightsRows(qint64 number) {
    for (int sect = 1; sect <= kSectionCount; ++sect) {
        if (CountRows(db_, QStringLiteral("UsrRight"),
                      Where(QStringLiteral("UsrID=? AND Sect=?"), {number, sect})) == 0)
            db_.run(QStringLiteral("INSERT INTO UsrRight (UsrID, Sect, Edt, Dlt, Rpt, SV) "
                                   "VALUES (?, ?, 0, 0, 0, 0)"),
                    {number, sect});
    }
}

UserAdmin::SavedUser UserAdmin::saveUser(const QString& number, const QString& login,
                                         const QString& password) {
    SavedUser result;
    bool ok = false;
    // A number box that is empty or not numeric gets a fresh number. For example, " 12 " gives 12,
    // while "" or "abc" gives nextUserNumber().
    result.number = number.trimmed().toLongLong(&ok);
    if (!ok) result.number = nextUserNumber();
    const QString name = login.trimmed();
    // This check comes before the user table is read or written, and it sends the focus back to
    // the name box.
    if (name.isEmpty()) {
        dialogs_.message(QStringLiteral("Enter User Name Please"), QStringLiteral("Name"),
                         MessageIcon::Error);
        result.outcome.focus = Box::LoginName;
        return result;
    }
    const Where byNumber(QStringLiteral("UsrID=?"), {result.number});
    const bool exists = CountRows(db_, QStringLiteral("USR"), byNumber) > 0;
    // Only an existing user can keep his password. A new user with an empty box is stored with
    // HashPassword("") instead.
    const bool keepPassword = exists && password.isEmpty();
    // Hashing takes a moment: it is done before the write begins.
    const QString hash = keepPassword ? QString() : HashPassword(password);
    // A new user's row and his rights rows are written under one Transaction, which commits only
    // after both are written.
    Transaction t(db_);
    if (!exists) {
        db_.run(QStringLiteral("INSERT INTO USR (UsrID, Login, PW) VALUES (?, ?, ?)"),
                {result.number, name, hash});
        createRightsRows(result.number);
    } else if (keepPassword) {
        db_.run(QStringLiteral("UPDATE USR SET Login=? WHERE UsrID=?"), {name, result.number});
    } else {
        db_.run(QStringLiteral("UPDATE USR SET Login=?, PW=? WHERE UsrID=?"),
                {name, hash, result.number});
    }
    t.commit();
    // The grid is refilled after the commit so that it shows the saved row.
    refillUsers();
    result.outcome.done = true;
    return result;
}

// A number that is not numeric returns false without asking anything.
bool UserAdmin::deleteUser(const QString& number) {
    bool ok = false;
    const qint64 id = number.trimmed().toLongLong(&ok);
    if (!ok) return false;
    if (!dialogs_.ask(QStringLiteral("Are you sure to delete this user?"),
                      QStringLiteral("Delete")))
        return false;
    Transaction t(db_);
    // The rights rows go first and the user row second, both inside one transaction.
    db_.run(QStringLiteral("DELETE FROM UsrRight WHERE UsrID=?"), {id});
    db_.run(QStringLiteral("DELETE FROM USR WHERE UsrID=?"), {id});
    t.commit();
    refillUsers();
    return true;
}

Rights UserAdmin::userRights(qint64 number) {
    Rights rights;
    ReadUserRights(db_, number, rights);
    return rights;
}

// The rights are written and committed first. The session rereads them only after that, and only
// when it belongs to that user.
void UserAdmin::saveUserRights(qint64 number, const Rights& rights, Session& session) {
    Transaction t(db_);
    WriteUserRights(db_, number, rights);
    t.commit();
    if (session.loggedIn && session.userId == number) ReadUserRights(db_, number, session.rights);
    dialogs_.message(QStringLiteral("Record saved"), QStringLiteral("Save"),
                     MessageIcon::Information);
}

// All of the user's rows are deleted, then one row is inserted for each section from sectionAt(1)
// to sectionAt(kSectionCount). Each flag is written as 0 or 1.
void WriteUserRights(Database& db, qint64 number, const Rights& rights) {
    db.run(QStringLiteral("DELETE FROM UsrRight WHERE UsrID=?"), {number});
    for (int sect = 1; sect <= kSectionCount; ++sect) {
        const Section s = sectionAt(sect);
        db.run(QStringLiteral("INSERT INTO UsrRight (UsrID, Sect, SV, Edt, Dlt, Rpt) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {number, sect, int(rights.has(s, Flag::Save)), int(rights.has(s, Flag::Edit)),
                int(rights.has(s, Flag::Delete)), int(rights.has(s, Flag::Report))});
    }
}

// The old password is checked before the new and confirmation boxes are compared. A mismatch sends
// the focus to the new-password box.
BoxOutcome UserAdmin::changeAdminPassword(const QString& old, const QString& fresh,
                                          const QString& confirm) {
    if (!VerifyAdminPassword(db_, old)) {
        dialogs_.message(QStringLiteral("Previous Admin Password is incorrect. Plz Try Again."),
                         kPasswordTitle, MessageIcon::Error);
        return {false, Box::OldPassword};
    }
    if (confirm != fresh) {
        dialogs_.message(QStringLiteral("Confirm password does not match. Retry it please"),
                         kPasswordTitle, MessageIcon::Error);
        return {false, Box::NewPassword};
    }
    StoreAdminPassword(db_, fresh);
    dialogs_.message(QStringLiteral("Login Changed"), QStringLiteral("Login"),
                     MessageIcon::Information);
    return {true, Box::None};
}

BoxOutcome ChangeOwnPassword(Database& db, Dialogs& dialogs, const Session& session,
                             const QString& previous, const QString& fresh,
                             const QString& confirm) {
    // With nobody logged in, the stored value is a null QVariant that reads as empty text.
    // VerifyPassword never matches that, so the previous-password message is shown.
    const QVariant stored = session.loggedIn
                                ? ReadValue(db, QStringLiteral("USR"), QStringLiteral("PW"),
                                            Where(QStringLiteral("UsrID=?"), {session.userId}))
                                : QVariant();
    if (!VerifyPassword(stored.toString(), previous)) {
        dialogs.message(QStringLiteral("Previous Password is incorrect. Try again, please"),
                        kPasswordTitle, MessageIcon::Error);
        return {false, Box::OldPassword};
    }
    if (confirm != fresh) {
        dialogs.message(QStringLiteral("New password does not match in two boxes"), kPasswordTitle,
                        MessageIcon::Error);
        return {false, Box::ConfirmPassword};
    }
    // A single statement with no Transaction; the new password is hashed before it is written.
    db.run(QStringLiteral("UPDATE USR SET PW=? WHERE UsrID=?"),
           {HashPassword(fresh), session.userId});
    dialogs.message(QStringLiteral("Password changed sucessfully"), kPasswordTitle,
                    MessageIcon::Information);
    return {true, Box::None};
}

} // namespace cellstore
