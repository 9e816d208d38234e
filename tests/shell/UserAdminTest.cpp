/*
 * Tests UserAdmin against each database engine. It covers unlocking the user screens with the
 * administrator password, saving and deleting users with their seven rights rows, saving rights
 * and how they reach a logged-in session, and changing the administrator's password and a user's
 * own. Logins are checked through a real Login over the same ShellContext, so what UserAdmin
 * writes is what Login reads. Messages and confirmation answers go through the scripted dialogs,
 * whose shown list the tests read back.
 */
#include "shell/UserAdmin.h"

#include "database/Operations.h"
#include "shell/AdminPassword.h"
#include "shell/Login.h"
#include "shell/ShellTestContext.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

using namespace cellstore;
using cellstore::test::rowCount;

namespace {

class UserAdminTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // On a skipped engine neither the context nor the admin is made.
        if (IsSkipped()) return;
        shell = std::make_unique<test::ShellContext>(db());
        admin = std::make_unique<UserAdmin>(db(), shell->dialogs);
    }
    // Each check builds a new Login, which also writes the last-user file into the test's folder.
    bool logsIn(const QString& name, const QString& password) {
        return Login(shell->context, LastUserFile(folder.path())).attempt(name, password) ==
               LoginOutcome::LoggedIn;
    }
    QString storedPassword(qint64 id) {
        return ReadValue(db(), "USR", "PW", Where("UsrID=?", {id})).toString();
    }
    // Ordered by section, so index i holds section i + 1.
    QList<QVariantList> rightsRows(qint64 id) {
        QList<QVariantList> rows;
        QSqlQuery q = db().run(
            "SELECT Sect, SV, Edt, Dlt, Rpt FROM UsrRight WHERE UsrID=? ORDER BY Sect", {id});
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                         q.value(3).toInt(), q.value(4).toInt()});
        return rows;
    }
    // Seven rows for sections 1 to 7 with every right off: the rows a new user gets.
    static QList<QVariantList> allOff() {
        QList<QVariantList> rows;
        for (int s = 1; s <= 7; ++s)
            rows.append({s, 0, 0, 0, 0});
        return rows;
    }

    QTemporaryDir folder;
    std::unique_ptr<test::ShellContext> shell;
    std::unique_ptr<UserAdmin> admin;
};

TEST_P(UserAdminTest, ANewDatabaseOpensWithTheDefaultPasswordAndTheFirstUserIsNumberOne) {
    EXPECT_FALSE(admin->unlock("qelto")); // letter case counts
    EXPECT_EQ(shell->messages(), QStringList{"Password Invalid. Can not login"});
    // Spaces around the password are ignored when unlocking, but letter case is not.
    EXPECT_TRUE(admin->unlock(" Qelto "));

    EXPECT_EQ(admin->nextUserNumber(), 1);
    // The name is trimmed before it is stored.
    const auto saved = admin->saveUser(QString(), "  Kamran ", "Pass 1");
    EXPECT_TRUE(saved.outcome.done);
    EXPECT_EQ(saved.number, 1);
    EXPECT_EQ(ReadValue(db(), "USR", "Login", Where("UsrID=1")).toString(), "Kamran");
    EXPECT_TRUE(storedPassword(1).startsWith("$argon2id$")); // never the password itself
    EXPECT_FALSE(storedPassword(1).contains("Pass 1"));
    EXPECT_EQ(rightsRows(1), allOff());
    // Each entry is the number, five spaces, then the name.
    EXPECT_EQ(admin->userEntries(), QStringList{"1     Kamran"});
}

TEST_P(UserAdminTest, PasswordsAreKeptUnlessANewOneIsTyped) {
    // An empty number string makes a new user, and an empty password is accepted for him.
    const qint64 id = admin->saveUser(QString(), "Nadia", QString()).number;
    EXPECT_TRUE(logsIn("Nadia", "")); // a new user may have an empty password

    // Passing the user's number as text updates that user instead of adding one.
    admin->saveUser(QString::number(id), "Nadia", "first");
    EXPECT_TRUE(logsIn("Nadia", "first"));
    EXPECT_FALSE(logsIn("Nadia", ""));

    // Renamed with the password box left empty: the password stays.
    admin->saveUser(QString::number(id), "Nadia K", QString());
    // After the rename the new name logs in, matched without regard to case, with the old
    // password.
    EXPECT_TRUE(logsIn("nadia k", "first"));
    EXPECT_EQ(rightsRows(id), allOff()); // an existing user gets no further rows
}

TEST_P(UserAdminTest, AUserWithoutANameIsNotSaved) {
    const auto saved = admin->saveUser(QString(), "   ", "pw");
    EXPECT_FALSE(saved.outcome.done);
    // The outcome names the box the screen should put the cursor in.
    EXPECT_EQ(saved.outcome.focus, Box::LoginName);
    EXPECT_EQ(shell->messages(), QStringList{"Enter User Name Please"});
    EXPECT_EQ(shell->dialogs.shown[0].title, "Name");
    // Nothing is written to either table when the name is refused.
    EXPECT_EQ(rowCount(db(), "USR"), 0);
    EXPECT_EQ(rowCount(db(), "UsrRight"), 0);
}

TEST_P(UserAdminTest, DeletingAUserRemovesHisRightsWhenConfirmed) {
    const qint64 keep = admin->saveUser(QString(), "Keep", "a").number;
    const qint64 gone = admin->saveUser(QString(), "Gone", "b").number;

    // The scripted confirmation answers no, so the user stays.
    shell->dialogs.answers = {false};
    EXPECT_FALSE(admin->deleteUser(QString::number(gone)));
    EXPECT_EQ(shell->messages(), QStringList{"Are you sure to delete this user?"});
    EXPECT_EQ(rowCount(db(), "USR"), 2);

    shell->dialogs.answers = {true};
    EXPECT_TRUE(admin->deleteUser(QString::number(gone)));
    EXPECT_EQ(CountRows(db(), "USR", Where("UsrID=?", {gone})), 0);
    // Confirmed deletion removes the user's rights rows too, and leaves the other user's rows
    // alone.
    EXPECT_TRUE(rightsRows(gone).isEmpty());
    EXPECT_EQ(rightsRows(keep), allOff());
}

TEST_P(UserAdminTest, SavedRightsAreWhatTheBoxesShowAndReachTheUsersOwnSession) {
    const qint64 id = admin->saveUser(QString(), "Omar", "pw").number;
    Rights some;
    some.set(Section::Purchase, Flag::Save, true);
    some.set(Section::Bank, Flag::Delete, true);
    some.set(Section::Expenses, Flag::Report, true);
    some.set(Section::MasterTables, Flag::Edit, true);

    ASSERT_TRUE(logsIn("Omar", "pw"));
    // A new user's session starts with every right off.
    EXPECT_EQ(shell->context.session.rights, Rights());
    admin->saveUserRights(id, some, shell->context.session);
    EXPECT_EQ(shell->messages(), QStringList{"Record saved"});
    EXPECT_EQ(shell->dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(admin->userRights(id), some);
    EXPECT_EQ(shell->context.session.rights, some); // his own session takes them at once
    auto rows = rightsRows(id);
    // Worked example: rows[1] is section 2, where Purchase Save sets SV. rows[5] is section 6,
    // where Bank Delete sets Dlt. This shows which section number each Section value is stored
    // under.
    EXPECT_EQ(rows[1], (QVariantList{2, 1, 0, 0, 0}));
    EXPECT_EQ(rows[5], (QVariantList{6, 0, 0, 1, 0}));

    // Another user's rights leave the session alone.
    const qint64 other = admin->saveUser(QString(), "Zain", "pw").number;
    // Only the rights of the session's own user are copied into it.
    admin->saveUserRights(other, Rights::all(), shell->context.session);
    EXPECT_EQ(shell->context.session.rights, some);

    // All boxes cleared: seven rows of zeros, and the user still logs in.
    admin->saveUserRights(id, Rights(), shell->context.session);
    EXPECT_EQ(rightsRows(id), allOff());
    EXPECT_TRUE(logsIn("Omar", "pw"));
    EXPECT_EQ(shell->context.session.rights, Rights());
}

TEST_P(UserAdminTest, TheAdministratorPasswordChangesOnlyWithTheOldOneAndOutlivesTheProgram) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        Box focus;
        const char* message;
    };
    // Refused cases: the old password in the wrong case, and a confirmation that differs only in
    // case. Each case has its own message and cursor box.
    const Case refused[] = {
        {"qelto", "New1", "New1", Box::OldPassword,
         "Previous Admin Password is incorrect. Plz Try Again."},
        {"Qelto", "New1", "new1", Box::NewPassword,
         "Confirm password does not match. Retry it please"},
    };
    for (const Case& c : refused) {
        shell->dialogs.shown.clear();
        const BoxOutcome outcome = admin->changeAdminPassword(c.old, c.fresh, c.confirm);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(shell->messages(), QStringList{c.message});
        // A refused change leaves the default password working.
        EXPECT_TRUE(VerifyAdminPassword(db(), "Qelto"));
    }
    shell->dialogs.shown.clear();
    EXPECT_TRUE(admin->changeAdminPassword("Qelto", "New1", "New1").done);
    EXPECT_EQ(shell->messages(), QStringList{"Login Changed"});
    const QString stored = ReadValue(db(), "Info", "Vallu2", Where("NBR=9")).toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$"));

    // A new connection stands for the next start of the program; the new password must come from
    // the database.
    const auto again = scratch().connect(); // the next start of the program
    UserAdmin afterRestart(*again, shell->dialogs);
    EXPECT_TRUE(afterRestart.unlock("New1"));
    EXPECT_FALSE(afterRestart.unlock("Qelto"));
}

TEST_P(UserAdminTest, ChangingOnesOwnPasswordNeedsTheOldOneAndTouchesNoOtherUser) {
    const qint64 me = admin->saveUser(QString(), "Hina", "old pw").number;
    // A second user with the same name and password, used to show that the change goes by user
    // number and not by name.
    const qint64 twin = admin->saveUser(QString(), "Hina", "old pw").number;
    // The session is set by hand, with no login.
    Session session;
    session.loggedIn = true;
    session.userId = me;
    session.login = "Hina";
    const QString twinHash = storedPassword(twin);

    struct Case {
        const char* previous;
        const char* fresh;
        const char* confirm;
        Box focus;
        const char* message;
    };
    const Case refused[] = {
        {"Old pw", "n", "n", Box::OldPassword, "Previous Password is incorrect. Try again, please"},
        {"old pw", "new", "New", Box::ConfirmPassword, "New password does not match in two boxes"},
    };
    for (const Case& c : refused) {
        shell->dialogs.shown.clear();
        const QString before = storedPassword(me);
        const BoxOutcome outcome =
            ChangeOwnPassword(db(), shell->dialogs, session, c.previous, c.fresh, c.confirm);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(shell->messages(), QStringList{c.message});
        EXPECT_EQ(storedPassword(me), before);
    }
    shell->dialogs.shown.clear();
    EXPECT_TRUE(ChangeOwnPassword(db(), shell->dialogs, session, "old pw", "new", "new").done);
    EXPECT_EQ(shell->messages(), QStringList{"Password changed sucessfully"});
    EXPECT_TRUE(logsIn("Hina", "new"));
    // The twin's hash is unchanged, so only the session's own user was updated.
    EXPECT_EQ(storedPassword(twin), twinHash);
}

CELLSTORE_INSTANTIATE_ENGINES(UserAdminTest);

} // namespace
