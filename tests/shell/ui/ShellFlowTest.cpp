// The shell as a user meets it: login, dashboard, menus, administration.
#include "app/ui/AllScreens.h"
#include "database/Operations.h"
#include "shell/LastUserFile.h"
#include "shell/Login.h"
#include "shell/ShellTestContext.h"
#include "shell/ui/AdminRightsTab.h"
#include "shell/ui/AdminScreen.h"
#include "shell/ui/AdminUsersTab.h"
#include "shell/ui/Dashboard.h"
#include "shell/ui/LoginScreen.h"
#include "shell/ui/MainWindow.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace cellstore;

namespace {

// Each test runs once per engine on a fresh database, with a shell context over it and a main
// window with every screen registered; exits counts calls of the exit handler, which otherwise
// would end the process.
class ShellFlowTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // A skipped engine has no database, so nothing is built on it.
        if (IsSkipped()) return;
        // The last user's name goes to this test's own folder.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // The context must exist before the window, which is built over it.
        shell = std::make_unique<test::ShellContext>(db());
        window = std::make_unique<MainWindow>(shell->context, registerAllScreens);
        // Exit requests only increment the counter, so tests can count them and keep running.
        window->setExitHandler([this] { ++exits; });
        // A fixed size keeps the dashboard layout checked below comparable between runs.
        window->resize(1280, 800);
    }
    void TearDown() override {
        // The window and its screens go before the base fixture closes and drops the database they
        // read.
        window.reset();
        test::EngineTest::TearDown();
    }
    // Shows the main window, which brings up the login screen.
    LoginScreen* showLogin() {
        window->show();
        // Waiting until the window is on screen lets later focus checks see real keyboard focus.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        // Returns null, with a recorded failure, when the login screen did not open; callers
        // assert on the result.
        auto* login = qobject_cast<LoginScreen*>(window->openedScreen("frmLogin"));
        EXPECT_TRUE(login);
        return login;
    }
    // Null when no screen of that name is open or it is of another type.
    template <typename T> T* screen(const char* name) {
        return qobject_cast<T*>(window->openedScreen(QString::fromLatin1(name)));
    }
    bool menusEnabled() {
        // Every menu-bar action except the one with that caption, whose state is not checked here,
        // must be enabled, and every toolbar action.
        for (QAction* a : window->menuBar()->actions())
            if (a->text() != "Tarnwick" && !a->isEnabled()) return false;
        for (QAction* a : window->toolBar()->actions())
            if (!a->isEnabled()) return false;
        return true;
    }
    bool menusDisabled() {
        // The disabled state: exactly the menu with that caption enabled, every other menu-bar
        // action and every toolbar action disabled.
        for (QAction* a : window->menuBar()->actions())
            if (a->isEnabled() != (a->text() == "Tarnwick")) return false;
        for (QAction* a : window->toolBar()->actions())
            if (a->isEnabled()) return false;
        // Shortcuts of the items go with their menus.
        return !window->action("mnuSaleInv")->isEnabled() &&
               window->action("mnuWebSite")->isEnabled();
    }
    // Real key events, so focus moves and return handling run as for a user.
    static void type(QWidget* box, const QString& text) { QTest::keyClicks(box, text); }
    static void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

    // Removed with the fixture, so the last-user file never outlives the test.
    QTemporaryDir config;
    std::unique_ptr<test::ShellContext> shell;
    std::unique_ptr<MainWindow> window;
    int exits = 0;
};

TEST_P(ShellFlowTest, TypingNameAndPasswordReachesTheDashboard) {
    const qint64 id = shell->addUser("Kamran", "pass word");
    // Only one right is granted, so the session's rights can be compared for exact equality.
    Rights rights;
    rights.set(Section::Sale, Flag::Save, true);
    shell->grant(id, rights);
    // Row 1 of Info holds the shop name that the dashboard shows as its title.
    db().run("UPDATE Info SET Vallu='Tarnwick Mobiles' WHERE NBR=1");

    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(window->windowTitle(), "Cellvane software");
    EXPECT_TRUE(menusDisabled());
    EXPECT_EQ(login->userNameBox()->text(), "Admin"); // a new installation
    // Focus may reach the password box only after the window settles, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return login->passwordBox()->hasFocus(); }));

    // Back to the name with Shift+Tab, a new name, Enter, the password, Enter.
    QTest::keyClick(login->passwordBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(login->userNameBox()->hasFocus());
    // Selecting first makes the typed name replace the preset one.
    login->userNameBox()->selectAll();
    // Spaces and lower case still log in as the stored "Kamran"; the last-user file keeps the
    // typed name trimmed, "kamran".
    type(login->userNameBox(), " kamran ");
    enter(login->userNameBox());
    ASSERT_TRUE(login->passwordBox()->hasFocus());
    type(login->passwordBox(), "pass word");
    enter(login->passwordBox());

    // No dialog means no error during login or the dashboard's load.
    EXPECT_TRUE(shell->dialogs.shown.isEmpty());
    auto* dashboard = screen<Dashboard>("frmMain");
    ASSERT_TRUE(dashboard);
    // The login screen closes after the dashboard opens, so its removal is awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->openedScreen("frmLogin"); }));
    EXPECT_TRUE(menusEnabled());
    EXPECT_EQ(window->windowTitle(), "Cellvane System    (Printer : 0 )");
    EXPECT_EQ(dashboard->titleLabel()->text(), "Tarnwick Mobiles");
    EXPECT_EQ(shell->context.session.login, "Kamran");
    EXPECT_EQ(shell->context.session.rights, rights);
    EXPECT_EQ(LastUserFile().readOrCreate(), "kamran");

    // Three columns of four buttons, "Exit" across the bottom.
    auto at = [&](const char* caption) {
        for (QPushButton* b : dashboard->findChildren<QPushButton*>())
            if (b->text() == caption) return b->geometry();
        ADD_FAILURE() << caption;
        return QRect();
    };
    // columns[c][r]: three columns, each listed top to bottom.
    const char* columns[3][4] = {
        {"Stock Return", "Stock Return View", "Sale Return", "Sale Return View"},
        {"Invoice", "Invoice View", "Search", "Interchange"},
        {"Purchase", "Purchase View", "Add", "Cash Book"}};
    // Each button must lie below the one above it and right of the same row's button in the
    // previous column; for c=1, r=2, "Search" lies below "Invoice View" and right of "Sale
    // Return".
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) {
            if (r > 0) {
                EXPECT_GT(at(columns[c][r]).top(), at(columns[c][r - 1]).top());
            }
            if (c > 0) {
                EXPECT_GT(at(columns[c][r]).left(), at(columns[c - 1][r]).left());
            }
        }
    EXPECT_GT(at("Exit").top(), at("Cash Book").top());
    // Exit spans at least from the left edge of the first column to the right edge of the last.
    EXPECT_GE(at("Exit").width(), at("Cash Book").right() - at("Stock Return").left());
}

TEST_P(ShellFlowTest, AWrongPasswordKeepsTheLoginScreen) {
    shell->addUser("Kamran", "right");
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    login->userNameBox()->setText("Kamran");
    login->passwordBox()->setFocus();
    type(login->passwordBox(), "wrong");
    enter(login->passwordBox());
    EXPECT_EQ(shell->messages(), QStringList{"User Name or Password is incorrect. Can not login."});
    // Only the login screen stays open, and the menus stay disabled.
    EXPECT_EQ(window->openedScreens(), QStringList{"frmLogin"});
    EXPECT_TRUE(menusDisabled());
    EXPECT_TRUE(login->passwordBox()->hasFocus());
    // Password still focused and selected, so the next keystroke overwrites it.
    EXPECT_EQ(login->passwordBox()->selectedText(), "wrong"); // typing again replaces it
}

TEST_P(ShellFlowTest, AScreenOpensOnceAndComesToTheFrontAgain) {
    int made = 0;
    // Counts constructions of the screen, to tell a reused screen from a new one.
    window->screens().addScreen("frmBank", [&made](AppContext&) {
        ++made;
        auto* w = new QWidget;
        w->setWindowTitle("Bank");
        return w;
    });
    window->screens().addScreen("frmExpenses", [](AppContext&) { return new QWidget; });
    // All rights, so no menu item is refused.
    shell->context.session.rights = Rights::all();
    window->show();
    // Menus are enabled directly, without logging in.
    window->enableMenu();
    window->action("mnuBank")->trigger();
    window->action("mnuExpenses")->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), window->openedScreen("frmExpenses"));
    window->action("B11")->trigger(); // the toolbar's "Bank"
    // The second request reuses the open screen instead of building another.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), window->openedScreen("frmBank"));

    // A screen that closes itself is gone, and opens anew.
    window->openedScreen("frmBank")->close();
    // The screen leaves the list only after its close is processed, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->openedScreen("frmBank"); }));
    window->action("mnuBank")->trigger();
    EXPECT_EQ(made, 2);
}

// The administrator's screen takes the place of every other; once it is
// closed the login screen is back, so the program is never left empty.
TEST_P(ShellFlowTest, AdministratorClosesEveryScreenAndTheLoginComesBack) {
    window->screens().addScreen("frmBank", [](AppContext&) { return new QWidget; });
    shell->context.session.rights = Rights::all();
    // The login screen is open too, so the admin screen has to replace it.
    showLogin();
    window->enableMenu();
    window->action("mnuBank")->trigger();
    window->action("mnuAdmin")->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->openedScreens() == QStringList{"frmAdmin"}; }));
    EXPECT_TRUE(menusDisabled());
    auto* admin = screen<AdminScreen>("frmAdmin");
    ASSERT_TRUE(admin);
    // Opens locked until its password is given.
    EXPECT_FALSE(admin->unlocked());
    for (QPushButton* b : admin->findChildren<QPushButton*>())
        if (b->text() == "Close") b->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->openedScreens() == QStringList{"frmLogin"}; }));
    EXPECT_TRUE(menusDisabled());
    // Closing the admin screen also ends the session.
    EXPECT_FALSE(shell->context.session.loggedIn);
}

TEST_P(ShellFlowTest, TheAdministratorAddsAUserFromTheLoginScreen) {
    // The existing user takes number 1, so the new one should get 2.
    shell->addUser("Old", "x");
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    login->findChild<QPushButton*>("cmdAdmin")->click();
    auto* admin = screen<AdminScreen>("frmAdmin");
    ASSERT_TRUE(admin);

    admin->passwordBox()->setFocus();
    type(admin->passwordBox(), "wrong");
    enter(admin->passwordBox());
    EXPECT_FALSE(admin->unlocked());
    // A wrong password shows exactly one message and leaves the screen locked.
    EXPECT_EQ(shell->messages(), QStringList{"Password Invalid. Can not login"});
    admin->passwordBox()->clear();
    type(admin->passwordBox(), "Qelto");
    enter(admin->passwordBox());
    ASSERT_TRUE(admin->unlocked());

    AdminUsersTab* users = admin->usersTab();
    QAbstractItemModel* grid = users->grid()->model();
    ASSERT_TRUE(grid);
    for (int c = 0; c < grid->columnCount(); ++c) // the grid shows no passwords
        EXPECT_NE(grid->headerData(c, Qt::Horizontal).toString().toUpper(), "PW");
    // The number box proposes the next free number, here 2.
    EXPECT_EQ(users->numberBox()->text(), "2");
    users->loginBox()->setText("Farah");
    users->passwordBox()->setText("fp");
    users->findChild<QPushButton*>()->click(); // "Save", the frame's first button
    EXPECT_EQ(grid->rowCount(), 2);
    // Saving a new user writes seven UsrRight rows for it.
    EXPECT_EQ(CountRows(db(), "UsrRight", Where("UsrID=2")), 7);
    QComboBox* who = admin->rightsTab()->userBox();
    // The rights tab's user list already holds both users.
    EXPECT_EQ(who->count(), 2);

    // Editing the user shows his name, never his password.
    users->editRow(1);
    EXPECT_EQ(users->numberBox()->text(), "2");
    EXPECT_EQ(users->loginBox()->text(), "Farah");
    EXPECT_TRUE(users->passwordBox()->text().isEmpty());

    // Rights of the chosen user, saved from the check boxes.
    who->setCurrentIndex(1);
    admin->rightsTab()->box(Section::Bank, Flag::Delete)->setChecked(true);
    for (QPushButton* b : admin->rightsTab()->findChildren<QPushButton*>())
        if (b->text() == "Save") b->click();
    EXPECT_EQ(shell->messages().last(), "Record saved");
    Rights expected;
    expected.set(Section::Bank, Flag::Delete, true);
    // Read back through a fresh UserAdmin: only the checked right is set, so the saved rights
    // follow the check boxes.
    EXPECT_EQ(UserAdmin(db(), shell->dialogs).userRights(2), expected);
    // The login screen is still there behind it.
    EXPECT_TRUE(window->openedScreen("frmLogin"));
}

TEST_P(ShellFlowTest, ANewShopGetsInThroughTheAdministratorScreen) {
    // No users yet: the owner names himself on the administrator screen,
    // reached with the default administrator password, gives himself every
    // right, closes it and logs in.
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    // Shown while the database has no users.
    auto* hint = login->findChild<QLabel*>("lblFirstStart");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains("no users yet"));
    login->findChild<QPushButton*>("cmdAdmin")->click();
    auto* admin = screen<AdminScreen>("frmAdmin");
    ASSERT_TRUE(admin);
    admin->passwordBox()->setText("Qelto");
    enter(admin->passwordBox());
    ASSERT_TRUE(admin->unlocked());
    admin->usersTab()->loginBox()->setText("Owner");
    admin->usersTab()->passwordBox()->setText("shop");
    admin->usersTab()->findChild<QPushButton*>()->click(); // "Save"
    // Sections 1 to kSectionCount through sectionAt, four flags each: every box checked, which
    // must equal Rights::all() after login.
    for (int s = 1; s <= kSectionCount; ++s)
        for (Flag f : {Flag::Save, Flag::Edit, Flag::Delete, Flag::Report})
            admin->rightsTab()->box(sectionAt(s), f)->setChecked(true);
    for (QPushButton* b : admin->rightsTab()->findChildren<QPushButton*>())
        if (b->text() == "Save") b->click();
    for (QPushButton* b : admin->findChildren<QPushButton*>())
        if (b->text() == "Close") b->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->openedScreens() == QStringList{"frmLogin"}; }));

    // Looked up again by name rather than through the earlier pointer.
    login = screen<LoginScreen>("frmLogin");
    ASSERT_TRUE(login);
    // Hidden once a user exists.
    EXPECT_FALSE(login->findChild<QLabel*>("lblFirstStart")->isVisible());
    // The name typed in lower case still matches "Owner".
    login->userNameBox()->setText("owner");
    login->passwordBox()->setText("shop");
    enter(login->passwordBox());
    EXPECT_TRUE(screen<Dashboard>("frmMain"));
    EXPECT_TRUE(menusEnabled());
    EXPECT_EQ(shell->context.session.rights, Rights::all());
    // Only the rights save shows a message; saving the user and logging in show none.
    EXPECT_EQ(shell->messages(), QStringList{"Record saved"});
}

TEST_P(ShellFlowTest, AFailingDashboardLoadEndsTheProgram) {
    shell->addUser("Kamran", "pw");
    // The stock recount of the dashboard's load cannot run without its table.
    db().run(engine() == Engine::Postgres ? "DROP TABLE Devices CASCADE" : "DROP TABLE Devices");
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    login->userNameBox()->setText("Kamran");
    login->passwordBox()->setText("pw");
    enter(login->passwordBox());
    // One exit, after a single error dialog, and no dashboard left open.
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(shell->dialogs.shown.size(), 1);
    EXPECT_EQ(shell->dialogs.shown[0].title, "Error");
    EXPECT_EQ(shell->dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(window->openedScreen("frmMain"));
}

TEST_P(ShellFlowTest, TheCloseMarkAndExitEndTheProgramAtOnce) {
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    auto* close = login->findChild<QLabel*>("lblClose");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->toolTip(), "Close");
    // Clicking the close mark exits at once, with no confirmation.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    window->enableMenu();
    // The menu item and toolbar button each add one exit, three in all.
    window->action("mnuExit")->trigger();
    window->action("B15")->trigger();
    EXPECT_EQ(exits, 3);
    EXPECT_TRUE(shell->dialogs.shown.isEmpty());
}

TEST_P(ShellFlowTest, ShortcutsReachTheirItemsWhileAScreenIsOpen) {
    QStringList reached;
    // Each command records its name, so the order of the shortcuts reaching them can be checked.
    for (const char* target : {"frmPRView", "frmSaleRet", "frmInvoice"})
        window->screens().addCommand(target,
                                     [&reached, target](AppContext&) { reached << target; });
    shell->context.session.rights = Rights::all();
    // A line edit takes the focus and the key presses, so the shortcuts must work from inside an
    // open screen.
    window->screens().addScreen("frmBank", [](AppContext&) { return new QLineEdit; });
    window->show();
    QApplication::setActiveWindow(window.get());
    // Shortcuts reach actions only in the active window, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->enableMenu();
    window->action("mnuBank")->trigger();
    QWidget* bank = window->openedScreen("frmBank");
    ASSERT_TRUE(bank);
    bank->setFocus();
    // Ctrl+F6, Ctrl+F4 and Ctrl+F3 reach the three commands in that order.
    QTest::keyClick(bank, Qt::Key_F6, Qt::ControlModifier);
    QTest::keyClick(bank, Qt::Key_F4, Qt::ControlModifier);
    QTest::keyClick(bank, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(reached, (QStringList{"frmPRView", "frmSaleRet", "frmInvoice"}));
    // Running a command leaves the open screen in place.
    EXPECT_TRUE(window->openedScreen("frmBank"));
}

TEST_P(ShellFlowTest, AUserChangesHisPasswordWithTheKeyboard) {
    shell->addUser("Kamran", "old");
    LoginScreen* login = showLogin();
    ASSERT_TRUE(login);
    login->userNameBox()->setText("Kamran");
    login->passwordBox()->setText("old");
    enter(login->passwordBox());
    ASSERT_TRUE(shell->context.session.loggedIn);

    window->action("mnuChangePW")->trigger();
    QWidget* change = window->openedScreen("frmChangePW");
    ASSERT_TRUE(change);
    // The screen shows the logged-in user.
    EXPECT_EQ(change->findChild<QLabel*>("lblUser")->text(), "Kamran");
    QApplication::setActiveWindow(change);
    ASSERT_TRUE(QTest::qWaitForWindowActive(change));
    auto* previous = change->findChild<QLineEdit*>("txtPrevious");
    ASSERT_TRUE(QTest::qWaitFor([&] { return previous->hasFocus(); }));
    // Old, new and repeated password go into whichever box holds focus; each Enter must pass focus
    // on to the next box.
    for (const char* text : {"old", "new", "new"}) {
        QWidget* box = QApplication::focusWidget();
        type(box, text);
        enter(box);
    }
    // After the third Enter the focus must be on Save.
    QWidget* save = QApplication::focusWidget();
    ASSERT_EQ(qobject_cast<QPushButton*>(save)->text(), "Save");
    enter(save);
    EXPECT_EQ(shell->messages(), QStringList{"Password changed sucessfully"});
    EXPECT_TRUE(window->openedScreen("frmChangePW")); // the window stays open
    Session check;
    // The new password now passes the credential check.
    EXPECT_TRUE(CheckCredentials(db(), "Kamran", "new", check));
}

// Each test runs for SQLite and for PostgreSQL, its name suffixed with the engine.
CELLSTORE_INSTANTIATE_ENGINES(ShellFlowTest);

} // namespace
