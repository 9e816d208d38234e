#pragma once

// What the widget tests of the master screens share: a context over the
// test's database with every right given, and a shown, active screen.

#include "base/AppContext.h"
#include "masters/MasterRights.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace cellstore::test {

struct ScreenContext {
    explicit ScreenContext(Database& db)
        : clock(QDateTime(QDate(2021, 3, 5), QTime(10, 0))),
          context{db, dialogs, clock, QStringLiteral("[ PC1 ]"), {}, {}, nullptr} {
        context.session.loggedIn = true;
        context.session.rights = Rights::all();
    }
    ScriptedDialogs dialogs;
    FixedClock clock;
    AppContext context;
    MasterRights all{true, true, true};
};

// Shows the screen and waits until it has the keyboard.
inline bool showActive(QWidget& screen) {
    screen.resize(1200, 800);
    screen.show();
    QApplication::setActiveWindow(&screen);
    return QTest::qWaitForWindowActive(&screen);
}

// Types into whatever has the focus, as the user's keyboard does.
inline void type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace cellstore::test
