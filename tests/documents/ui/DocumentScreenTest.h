// What the widget tests of the document screens share: a logged-in user with
// every right on one workstation, the main window as a recorder of the
// screens asked for, and typing into whatever has the focus.
#pragma once

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Shell.h"
#include "reports/ui/ReportPreview.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace cellstore::test {

// The main window as far as a screen sees it: the names of the screens asked for.
class RecordingShell final : public Shell {
public:
    void openScreen(const QString& name, const QString& = {}) override { opened << name; }
    void closeScreen(const QString&) override {}
    void closeAllScreens() override {}
    void navigate(const NavItem&) override {}
    void setCaption(const QString&) override {}
    void enableMenu() override {}
    void disableMenu() override {}
    void exitProgram() override {}
    QStringList opened;
};

class DocumentScreenTest : public EngineTest {
protected:
    // The shop's data the screen works on.
    virtual void addShop(Database& db) = 0;

    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addShop(db());
        context = std::make_unique<AppContext>(
            AppContext{db(), dialogs, clock, QStringLiteral("[ PC1 ]"), {}, {}, nullptr});
        context->session.loggedIn = true;
        context->session.userId = 2;
        context->session.rights = Rights::all();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(w)) delete w;
        EngineTest::TearDown();
    }

    // Types into whatever has the focus, as the keyboard does.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void typeEnter(const QString& text) {
        type(text);
        press(Qt::Key_Return);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Enter on a button reached with Tab, its question answered Yes.
    void enterOn(QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        dialogs.answers = {true};
        press(Qt::Key_Return);
    }
    // Shows a screen as the window in front (at `size`, when given); false
    // when it never became the active window.
    static bool showInFront(QWidget& screen, QSize size = QSize()) {
        if (size.isValid()) screen.resize(size);
        screen.show();
        QApplication::setActiveWindow(&screen);
        return QTest::qWaitForWindowActive(&screen);
    }

    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(16, 40, 5))};
    std::unique_ptr<AppContext> context;
};

} // namespace cellstore::test
