// A statement that fails while a screen handles the user's event: the
// database's text is shown under the title "Error", the data stays as it was
// and the program goes on.
#include "app/ui/AllScreens.h"
#include "database/InfoSettings.h"
#include "documents/HandsetData.h"
#include "printing/FakeSystemPrinters.h"
#include "printing/ui/PrinterSettingsScreen.h"
#include "reports/Report.h"
#include "shell/AdminPassword.h"
#include "shell/Login.h"
#include "shell/ShellTestContext.h"
#include "shell/ui/AdminRightsTab.h"
#include "shell/ui/AdminScreen.h"
#include "shell/ui/AdminUsersTab.h"
#include "shell/ui/MainWindow.h"
#include "support/DataHome.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

using namespace cellstore;

namespace {

// Every row of a table, in a fixed order, to compare before and after.
QStringList rowsOf(Database& db, const QString& table) {
    // The SELECT has no ORDER BY, so rows arrive in whatever order the engine picks. Each row
    // becomes its cells as text joined by '|', and the list is sorted at the end so that before
    // and after snapshots compare equal whenever the table's contents match.
    QSqlQuery q = db.run(QStringLiteral("SELECT * FROM %1").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << q.value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // Sorting keeps duplicate rows, so a row added or lost still changes the list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Makes the program's statements on a table fail for the life of the object:
// the table is renamed away (every statement fails), or it stays readable and
// refuses the writes named (a trigger that raises "<table> takes no writes").
class Breakage {
public:
    // An empty `refused` list renames the table to `<table>_hidden`, so any statement naming it
    // fails. Otherwise Postgres gets one statement-level trigger for all refused writes:
    // kAllWrites on Info gives "BEFORE INSERT OR UPDATE OR DELETE ON Info". The other engine gets
    // one trigger per write, named refuse_INSERT, refuse_UPDATE and so on.
    Breakage(Database& db, Engine engine, QString table, QStringList refused)
        : db_(db), engine_(engine), table_(std::move(table)), refused_(std::move(refused)) {
        if (refused_.isEmpty()) {
            db_.run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_hidden").arg(table_));
        } else if (engine_ == Engine::Postgres) {
            // The plpgsql function is shared by every table and replaced on each construction. Its
            // '%' is filled with TG_TABLE_NAME, so the message reads "<table> takes no writes",
            // matching says().
            db_.run(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_writes() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '% takes no "
                                   "writes', TG_TABLE_NAME; END $$"));
            db_.run(QStringLiteral("CREATE TRIGGER refuse_writes BEFORE %1 ON %2 FOR EACH "
                                   "STATEMENT EXECUTE FUNCTION refuse_writes()")
                        .arg(refused_.join(QStringLiteral(" OR ")), table_));
        } else {
            // Each trigger aborts with the table name written into its message, the same text
            // says() returns.
            for (const QString& what : std::as_const(refused_))
                db_.run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT "
                                       "RAISE(ABORT, '%2 takes no writes'); END")
                            .arg(what, table_));
        }
    }
    // Undoes exactly what the constructor did, choosing by the same refused_ and engine_. On
    // Postgres only the trigger is dropped; the function stays for the next construction to
    // replace.
    ~Breakage() {
        if (refused_.isEmpty()) {
            db_.run(QStringLiteral("ALTER TABLE %1_hidden RENAME TO %1").arg(table_));
        } else if (engine_ == Engine::Postgres) {
            db_.run(QStringLiteral("DROP TRIGGER refuse_writes ON %1").arg(table_));
        } else {
            for (const QString& what : std::as_const(refused_))
                db_.run(QStringLiteral("DROP TRIGGER refuse_%1").arg(what));
        }
    }
    // A copy would run the destructor a second time, renaming or dropping what is already gone.
    Breakage(const Breakage&) = delete;
    Breakage& operator=(const Breakage&) = delete;

    // What the database says about it, in any letter case.
    QString says() const {
        // For a renamed table the error text only has to contain the table name, e.g. "Customer".
        // For refused writes it is "Customer takes no writes". Postgres reports unquoted table
        // names in lower case, which is why callers compare without regard to case.
        return refused_.isEmpty() ? table_ : table_ + QStringLiteral(" takes no writes");
    }

private:
    // Held by reference, so the database must outlive the breakage.
    Database& db_;
    Engine engine_;
    QString table_;
    QStringList refused_;
};

// Refusing all three writes leaves the table readable but unwritable.
const QStringList kAllWrites{"INSERT", "UPDATE", "DELETE"};

class ErrorPolicyTest : public test::EngineTest {
protected:
    // Returns early when the base fixture failed or skipped this engine. Kamran is logged in
    // before the window is built on the shell context, and `kamran` keeps his user id for logIn().
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        test::addMasters(db());
        shell = std::make_unique<test::ShellContext>(db());
        kamran = shell->addUser("Kamran", "old");
        shell->addUser("Farah", "fp");
        logIn();
        window = std::make_unique<MainWindow>(shell->context, registerAllScreens);
        // The handler only counts exits; each test expects the count to stay zero, so no failing
        // statement may end the program.
        window->setExitHandler([this] { ++exits; });
    }
    // Kamran at the counter (closing the administrator's screen logs him out).
    void logIn() {
        Session& session = shell->context.session;
        session.loggedIn = true;
        session.userId = kamran;
        session.login = "Kamran";
        session.rights = Rights::all();
    }
    // The window is destroyed before the shell context it was built on.
    void TearDown() override {
        window.reset();
        shell.reset();
        EngineTest::TearDown();
    }

    // Returns whatever the window reports as open under that name; the tests assert it is non-null
    // before using it.
    QWidget* open(const QString& name, const QString& part = {}) {
        window->openScreen(name, part);
        return window->openedScreen(name);
    }
    // Other visible top-level windows a case left open are also closed. Posted deferred deletes
    // are then delivered, so widgets scheduled for deletion are gone before the next case opens
    // the same screen.
    void closeAll() {
        window->closeAllScreens();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The last thing said: the database's text under "Error", with the error icon.
    void expectErrorShown(const QString& says) {
        // Asserted first so that last() is never called on an empty list.
        ASSERT_FALSE(shell->dialogs.shown.isEmpty());
        const ScriptedDialogs::Shown& last = shell->dialogs.shown.last();
        EXPECT_TRUE(last.text.contains(says, Qt::CaseInsensitive)) << last.text.toStdString();
        EXPECT_EQ(last.title, "Error");
        EXPECT_EQ(last.icon, MessageIcon::Error);
    }

    test::DataHome home; // the logo file the business information screen keeps
    std::unique_ptr<test::ShellContext> shell;
    std::unique_ptr<MainWindow> window;
    // Zero until SetUp stores the id returned by addUser.
    qint64 kamran = 0;
    int exits = 0;
};

// Looks a widget up by object name. A null `in` gives nullptr. A missing widget records a
// non-fatal failure naming it and returns nullptr.
template <typename T = QWidget> T* child(QWidget* in, const char* name) {
    T* found = in ? in->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_TRUE(found) << name;
    return found;
}

// The button with that caption (or object name) inside `in`.
void click(QWidget* in, const QString& caption) {
    // A screen that failed to open is recorded as a failure rather than searched.
    if (!in) {
        ADD_FAILURE() << "no screen for " << caption.toStdString();
        return;
    }
    // The '&' mnemonic marks are removed before comparing, so "&Save" matches "Save". A match on
    // the object name also counts, for buttons such as "cmdAdd". The first match is clicked.
    for (QPushButton* b : in->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == caption || b->objectName() == caption) {
            // Inside a void helper, ASSERT_TRUE leaves only click(), so a disabled button is
            // reported and not clicked.
            ASSERT_TRUE(b->isEnabled()) << caption.toStdString();
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Types the administrator password and clicks OK. It returns the screen even when unlocking
// failed, after recording that failure, and returns nullptr only when the widget is not an
// AdminScreen.
AdminScreen* unlocked(QWidget* screen) {
    auto* admin = qobject_cast<AdminScreen*>(screen);
    if (!admin) return nullptr;
    admin->passwordBox()->setText("Qelto");
    click(admin, "OK");
    EXPECT_TRUE(admin->unlocked());
    return admin;
}
// The cases use tab 0 for users, 1 for the administrator password and 2 for rights.
QWidget* adminTab(QWidget* screen, int index) {
    auto* admin = qobject_cast<AdminScreen*>(screen);
    return admin ? admin->tabs()->widget(index) : nullptr;
}

// Boxes that are not found are skipped; child() has already recorded the failure.
void fill(QWidget* in, std::initializer_list<std::pair<const char*, const char*>> boxes) {
    for (const auto& [name, text] : boxes)
        if (auto* box = child<QLineEdit>(in, name)) box->setText(QString::fromLatin1(text));
}

struct Case {
    const char* what;
    const char* screen; // as the main window opens it
    const char* part;
    const char* table;                         // where the statement fails
    QStringList refused;                       // the writes refused there; none: the table is gone
    const char* kept;                          // the table whose rows must stay as they were
    // Runs before the table breaks and returns the widget that `act` receives; nullptr fails the
    // case. It also scripts dialog answers, such as {true} to accept a confirmation.
    std::function<QWidget*(QWidget*)> prepare; // before the table breaks; the widget acted on
    std::function<void(QWidget*)> act;         // the user's event
    // May be nullptr, in which case the loop skips it; `none` runs but checks nothing.
    std::function<void(QWidget*)> after;       // what the screen shows once the table is back
};

TEST_P(ErrorPolicyTest, EveryScreenShowsAFailingStatementAndGoesOn) {
    // Taken before the cases so that "a logo chosen" can check that no logo file was written.
    const QString logo = reportLogoPath();
    const QString picture = home.filePath("shop.png");
    // A real 8×8 PNG gives the scripted file dialog an actual picture to return.
    QImage(8, 8, QImage::Format_RGB32).save(picture, "PNG");
    ScriptedDialogs& dialogs = shell->dialogs;
    Database& data = db();
    const auto same = [](QWidget* w) { return w; };
    const auto none = [](QWidget*) {};

    const Case cases[] = {
        // Particulars.
        {"a new customer saved", "frmAdd", "Customers", "Customer", kAllWrites, "Customer", same,
         [](QWidget* s) {
             fill(s, {{"Customers_name", "Zara"},
                      {"Customers_address", "Mall Road"},
                      {"Customers_contact", "0300"},
                      {"Customers_cnic", "35202"}});
             click(s, "Save");
         },
         [](QWidget* s) { // the boxes keep what was typed, to save again
             EXPECT_EQ(child<QLineEdit>(s, "Customers_name")->text(), "Zara");
         }},
        {"a category deleted",
         "frmAdd",
         "Category",
         "Category",
         {"DELETE"},
         "Category",
         [&](QWidget* s) {
             // Accepts the delete confirmation, so the click reaches the refused DELETE.
             dialogs.answers = {true};
             return s;
         },
         [](QWidget* s) { click(s, "Delete"); },
         none},
        {"a company loaded for change",
         "frmAdd",
         "Company",
         "Company",
         {},
         "Company",
         same,
         [](QWidget* s) { click(s, "Edit"); },
         [](QWidget* s) { EXPECT_TRUE(child<QLineEdit>(s, "Company_name")->text().isEmpty()); }},
        {"the particulars cleared",
         "frmAdd",
         "Company",
         "Company",
         {},
         "Company",
         same,
         [](QWidget* s) { click(s, "Clear"); },
         none},
        {"the company list printed",
         "frmAdd",
         "Company",
         "Company",
         {},
         "Company",
         same,
         [](QWidget* s) { click(s, "Report"); },
         nullptr},
        // Business information.
        {"the business details saved", "frmInfo", "", "Info", kAllWrites, "Info", same,
         [](QWidget* s) {
             fill(s, {{"txtName", "Cell Point"}});
             click(s, "Save");
         },
         [](QWidget* s) { EXPECT_EQ(child<QLineEdit>(s, "txtName")->text(), "Cell Point"); }},
        {"a logo chosen", "frmInfo", "", "Info", kAllWrites, "Info",
         [&](QWidget* s) {
             // The file the scripted open-file dialog hands back when Browse is clicked.
             dialogs.files = {picture};
             return s;
         },
         [](QWidget* s) { click(s, "Browse.."); },
         [&](QWidget*) { EXPECT_FALSE(QFileInfo::exists(logo)); }},
        // Options: a box whose change is not stored shows the stored value again.
        {"the thermal printer chosen", "frmOptions", "", "Info", kAllWrites, "Info", same,
         [](QWidget* s) { child<QRadioButton>(s, "optThermal")->click(); },
         [&](QWidget* s) {
             // The radio buttons go back to the stored choice, and the context's value stays
             // unchanged.
             EXPECT_FALSE(child<QRadioButton>(s, "optThermal")->isChecked());
             EXPECT_TRUE(child<QRadioButton>(s, "optFullPage")->isChecked());
             EXPECT_FALSE(shell->context.values.ThermalInvoice);
         }},
        {"a report heading switched", "frmOptions", "", "Info", kAllWrites, "Info", same,
         [](QWidget* s) { child<QCheckBox>(s, "chkHeading2")->click(); },
         [&](QWidget* s) {
             // The check box shows the stored Info number 2 again, whatever it was.
             EXPECT_EQ(child<QCheckBox>(s, "chkHeading2")->isChecked(), InfoNumber(data, 2) != 0);
         }},
        {"the IMEI count changed", "frmOptions", "", "Info", kAllWrites, "Info", same,
         [](QWidget* s) {
             auto* count = child<QSpinBox>(s, "updImei");
             // Four becomes three and anything else becomes four, so the value always changes and
             // the screen tries to store it.
             count->setValue(count->value() == 4 ? 3 : 4);
         },
         [&](QWidget* s) {
             EXPECT_EQ(child<QSpinBox>(s, "updImei")->value(), InfoNumber(data, info::kImeiCount));
         }},
        {"the end note saved", "frmOptions", "", "Info", kAllWrites, "Info", same,
         [](QWidget* s) {
             child<QPlainTextEdit>(s, "txtNote")->setPlainText("Thank you");
             click(s, "Save");
         },
         [](QWidget* s) {
             EXPECT_EQ(child<QPlainTextEdit>(s, "txtNote")->toPlainText(), "Thank you");
         }},
        // User administration.
        {"the administrator's login",
         "frmAdmin",
         "",
         "Info",
         {},
         "Info",
         same,
         [](QWidget* s) { // Enter in the password box
             // This takes the Enter-key path rather than the OK button. With Info renamed the
             // password cannot be checked, so the screen must stay locked.
             QLineEdit* password = qobject_cast<AdminScreen*>(s)->passwordBox();
             password->setText("Qelto");
             QTest::keyClick(password, Qt::Key_Return);
         },
         [](QWidget* s) { EXPECT_FALSE(qobject_cast<AdminScreen*>(s)->unlocked()); }},
        {"a new user saved", "frmAdmin", "", "USR", kAllWrites, "USR",
         [](QWidget* s) { return unlocked(s) ? adminTab(s, 0) : nullptr; },
         [](QWidget* tab) {
             fill(tab, {{"txtLogin", "Zain"}, {"txtPW", "z"}});
             click(tab, "Save");
         },
         none},
        {"a user deleted with his rights",
         "frmAdmin",
         "",
         "USR",
         {"DELETE"},
         "UsrRight",
         [&](QWidget* s) {
             AdminScreen* admin = unlocked(s);
             if (!admin) return static_cast<QWidget*>(nullptr);
             // Selects the user in row 1 for deletion. `kept` is UsrRight here: when the refused
             // USR delete fails, that user's rights rows must still be there.
             admin->usersTab()->editRow(1);
             dialogs.answers = {true};
             return adminTab(s, 0);
         },
         [](QWidget* tab) { click(tab, "Delete"); },
         none},
        {"a user's rights saved",
         "frmAdmin",
         "",
         "UsrRight",
         {"INSERT"},
         "UsrRight",
         [](QWidget* s) {
             AdminScreen* admin = unlocked(s);
             if (!admin) return static_cast<QWidget*>(nullptr);
             // Choosing user 1 and checking Bank/Save gives the rights tab something to insert
             // when Save is clicked.
             admin->rightsTab()->userBox()->setCurrentIndex(1);
             admin->rightsTab()->box(Section::Bank, Flag::Save)->setChecked(true);
             return adminTab(s, 2);
         },
         [](QWidget* tab) { click(tab, "Save"); },
         none},
        {"a user chosen on the rights tab",
         "frmAdmin",
         "",
         "UsrRight",
         {},
         "UsrRight",
         [](QWidget* s) { return unlocked(s) ? adminTab(s, 2) : nullptr; },
         [](QWidget* tab) { child<QComboBox>(tab, "cboUser")->setCurrentIndex(1); },
         none},
        {"the administrator password changed", "frmAdmin", "", "Info", kAllWrites, "Info",
         [](QWidget* s) { return unlocked(s) ? adminTab(s, 1) : nullptr; },
         [](QWidget* tab) {
             fill(tab, {{"txtOldAdminPW", "Qelto"},
                        {"txtNewAdminPW", "New1"},
                        {"txtConfirmAdminPW", "New1"}});
             click(tab, "Save");
         },
         [&](QWidget*) { EXPECT_TRUE(VerifyAdminPassword(data, "Qelto")); }},
        // The user's own password.
        {"a user's own password changed", "frmChangePW", "", "USR", kAllWrites, "USR", same,
         [](QWidget* s) {
             fill(s, {{"txtPrevious", "old"}, {"txtNew", "new"}, {"txtConfirm", "new"}});
             click(s, "Save");
         },
         [&](QWidget*) {
             // A fresh session only receives the result; the old password must still be accepted.
             Session check;
             EXPECT_TRUE(CheckCredentials(data, "Kamran", "old", check));
         }},
        // The exchange of a handset's IMEIs is written with its record, or not at all.
        {"a handset's IMEIs exchanged",
         "frmChange",
         "",
         "DevExchange",
         {"INSERT"},
         "Devices",
         [&](QWidget* s) {
             // The handset is added before Breakage exists. The in-shop IMEI is typed first, and
             // Return on that box finds the handset before the new IMEIs are entered. textEdited
             // is emitted by hand because setText does not emit it.
             test::addDevice(data, "TWO", 0, {test::goodImei(2), test::goodImei(3)});
             for (const auto& [name, n] :
                  {std::pair{"inShopImei", 2}, {"newImei1", 100}, {"newImei2", 101}}) {
                 auto* box = child<QLineEdit>(s, name);
                 box->setText(test::goodImei(n));
                 emit box->textEdited(box->text());
                 if (n == 2) QTest::keyClick(box, Qt::Key_Return); // finds the handset
             }
             dialogs.answers = {true};
             return s;
         },
         [](QWidget* s) { click(s, "Interchange"); },
         [&](QWidget*) { EXPECT_EQ(test::count(data, "DevExchange"), 0); }},
        // The device search cannot read the exchanged handsets.
        {"a handset searched by IMEI",
         "frmSearch",
         "",
         "DevExchange",
         {},
         "Devices",
         same,
         [](QWidget* s) {
             // With DevExchange renamed the search fails and its first grid shows no rows.
             fill(s, {{"txtIMEI", "356938035643809"}});
             click(s, "Search");
         },
         [](QWidget* s) { EXPECT_EQ(child<QTableView>(s, "grdTab0")->model()->rowCount(), 0); }},
        // The dashboard's button opens a screen that cannot read its lists.
        {"a screen opened from the dashboard",
         "frmMain",
         "",
         "Company",
         {},
         "Company",
         same,
         [](QWidget* s) { click(s, "cmdAdd"); },
         [&](QWidget*) { EXPECT_FALSE(window->openedScreen("frmAdd")); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case logs in again, since the administrator's screen logs Kamran out.
        logIn();
        dialogs.shown.clear();
        QWidget* screen = open(c.screen, c.part);
        ASSERT_TRUE(screen);
        QWidget* target = c.prepare(screen);
        ASSERT_TRUE(target);
        // The snapshot is taken while the table is intact; a renamed table could not be read here.
        const QStringList before = rowsOf(db(), c.kept);
        // Cleared again so that messages from opening or preparing the screen are not taken as the
        // error.
        dialogs.shown.clear();
        {
            // The breakage lasts only for the event and the check of its message. The table is
            // restored before the row comparison and `after`, which both need it readable.
            const Breakage broken(db(), engine(), c.table, c.refused);
            c.act(target);
            expectErrorShown(broken.says());
        }
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(rowsOf(db(), c.kept), before);
        if (c.after) c.after(screen);
        closeAll();
    }
}

// No dialog is cleared between buttons, so the list must stay empty across all three clicks.
TEST_P(ErrorPolicyTest, APrinterStatementThatFailsIsSkippedWithoutAWord) {
    // The printer list runs each statement on its own and goes on past a
    // failing one; the screen has nothing to report and stays.
    test::FakeSystemPrinters printers;
    printers.queues = {"Laser", "Thermal"};
    // Registers the printer screen under "frmPrinter" with fake system queues, so no real printers
    // are listed.
    window->screens().addScreen("frmPrinter", [&printers](AppContext& c) {
        return new PrinterSettingsScreen(c, printers);
    });
    // A default-printer row for this computer gives the buttons an existing row to change or
    // remove.
    db().run("INSERT INTO DefaultPrinter (SNO, PrinterName, CompN, Def) VALUES (1, 'Laser', ?, -1)",
             {shell->context.compName});
    QWidget* screen = open("frmPrinter");
    ASSERT_TRUE(screen);
    child<QListWidget>(screen, "List1")->setCurrentRow(1);
    const QStringList before = rowsOf(db(), "DefaultPrinter");
    for (const char* button : {"Command4", "Command6", "Command5"}) {
        SCOPED_TRACE(button);
        {
            // Every write on DefaultPrinter is refused for each click, and is restored before the
            // rows are compared.
            const Breakage broken(db(), engine(), "DefaultPrinter", kAllWrites);
            click(screen, button);
        }
        EXPECT_TRUE(shell->dialogs.shown.isEmpty());
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(rowsOf(db(), "DefaultPrinter"), before);
        // The same widget is still open after each click, so the screen neither closed nor
        // reopened.
        EXPECT_EQ(window->openedScreen("frmPrinter"), screen);
    }
}

CELLSTORE_INSTANTIATE_ENGINES(ErrorPolicyTest);

} // namespace
