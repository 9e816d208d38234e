#pragma once

#include "base/Dialogs.h"
#include "base/Session.h"
#include "database/Database.h"
#include "database/GridQueryModel.h"

#include <QString>
#include <QStringList>

namespace cellstore {

// The box a refused entry sends the focus back to.
enum class Box { None, LoginName, OldPassword, NewPassword, ConfirmPassword };

struct BoxOutcome {
    bool done = false;
    Box focus = Box::None;
};

// The work behind the administrator screen: users, their passwords and
// rights, and the administrator password. Passwords are never read back.
// Database failures throw DbError unless said otherwise.
class UserAdmin {
public:
    UserAdmin(Database& db, Dialogs& dialogs) : db_(db), dialogs_(dialogs), users_(db) {}

    // "OK": true when `typed` is the administrator password, otherwise
    // "Password Invalid. Can not login".
    bool unlock(const QString& typed);

    qint64 nextUserNumber();
    // The users grid: the users by number, with their login names; no
    // password is ever part of it. Refilled by refillUsers(), saveUser() and
    // deleteUser().
    GridQueryModel& users() { return users_; }
    void refillUsers();
    // "1     Admin": the entries of the "User Name:" drop-down.
    QStringList userEntries();

    struct SavedUser {
        BoxOutcome outcome;
        qint64 number = 0; // the user number used
    };
    // Saves the user numbered `number` (a new number when empty). A new user
    // gets the password as typed (it may be empty) and seven rights rows with
    // every flag off; an existing user keeps his password when `password` is
    // empty.
    SavedUser saveUser(const QString& number, const QString& login, const QString& password);
    // Asks first; removes the user and his rights rows. True when deleted.
    bool deleteUser(const QString& number);

    // The 28 check boxes of a user (all off when he has no rows).
    Rights userRights(qint64 number);
    // Replaces the user's rights rows; the session takes them at once when it
    // is that user's. Shows "Record saved". A failing statement throws
    // DbError and leaves the rows as they were.
    void saveUserRights(qint64 number, const Rights& rights, Session& session);

    // "Save" of the "Administrator Login" tab.
    BoxOutcome changeAdminPassword(const QString& old, const QString& fresh,
                                   const QString& confirm);

private:
    void createRightsRows(qint64 number);

    Database& db_;
    Dialogs& dialogs_;
    GridQueryModel users_;
};

// Replaces the rights rows of user `number` with `rights`, one row per
// section, inside the caller's transaction.
void WriteUserRights(Database& db, qint64 number, const Rights& rights);

// "Save" of the change-password window: the previous password is checked
// against the logged-in user's stored hash; the new one replaces it.
BoxOutcome ChangeOwnPassword(Database& db, Dialogs& dialogs, const Session& session,
                             const QString& previous, const QString& fresh, const QString& confirm);

} // namespace cellstore
