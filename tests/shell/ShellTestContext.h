#pragma once

// What the shell's tests share: a context over the test's database with a
// fixed clock and scripted dialogs, and a user added the way the
// administrator adds one.

#include "base/AppContext.h"
#include "shell/UserAdmin.h"

#include <QSqlQuery>

namespace cellstore::test {

struct ShellContext {
    explicit ShellContext(Database& db)
        : clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0))),
          context{db, dialogs, clock, QStringLiteral("[ SHOP-1 ]"), {}, {}, nullptr} {}

    // Adds a user with seven rights rows (all off); returns his number.
    qint64 addUser(const QString& login, const QString& password) {
        UserAdmin admin(context.db, dialogs);
        return admin.saveUser(QString(), login, password).number;
    }
    // Grants `rights` to the user, as the rights tab saves them.
    void grant(qint64 user, const Rights& rights) {
        Session other;
        UserAdmin(context.db, dialogs).saveUserRights(user, rights, other);
        dialogs.shown.clear();
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : dialogs.shown)
            texts << m.text;
        return texts;
    }

    ScriptedDialogs dialogs;
    FixedClock clock;
    AppContext context;
};

inline int rowCount(Database& db, const QString& table) {
    QSqlQuery q = db.run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace cellstore::test
