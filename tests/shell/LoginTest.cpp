/*
 * Tests the login against each database engine. It covers the daily emptying of four line buffers,
 * marked by a stored day in Info row 10, and how names and passwords are matched. It also covers
 * how rights rows map to sections by position, the remembered last user name, seeding the
 * administrator password and the workstation name. The last tests check the processor time of a
 * login and the refusal of a second program under one counter name. Each attempt uses a new Login
 * over the shared ShellContext, whose clock is fixed, and a last-user file in the test's temporary
 * folder.
 */
#include "shell/Login.h"

#include "database/Operations.h"
#include "shell/AdminPassword.h"
#include "shell/ShellTestContext.h"
#include "shell/Workstation.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

using namespace cellstore;
using cellstore::test::rowCount;

namespace {

// The tables emptied on the first login attempt of each day. fillBuffers puts one row in each, so
// bufferedRows reads 4 when nothing was emptied and 0 when all were.
const char* const kBuffers[] = {"TempInv", "TempPR", "TempPurch", "TempSR"};

class LoginTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // On a skipped engine no context is made; gtest does not run the test body after a skip in
        // SetUp.
        if (IsSkipped()) return;
        shell = std::make_unique<test::ShellContext>(db());
    }
    // Each call builds a new Login, so nothing is carried between attempts except what the
    // database and the name file hold.
    Login login() { return Login(shell->context, LastUserFile(folder.path())); }
    void fillBuffers() {
        for (const char* t : kBuffers)
            db().run(QStringLiteral("INSERT INTO %1 (SNO, RNDT, CompN) VALUES (1, 'A1', ?)")
                         .arg(QLatin1String(t)),
                     {QStringLiteral("[ OTHER ]")});
    }
    int bufferedRows() {
        int n = 0;
        for (const char* t : kBuffers)
            n += rowCount(db(), QLatin1String(t));
        return n;
    }
    // The day of the last emptying, kept in Info row 10.
    QString dayMark() { return ReadValue(db(), "Info", "Vallu", Where("NBR=10")).toString(); }

    QTemporaryDir folder;
    std::unique_ptr<test::ShellContext> shell;
};

TEST_P(LoginTest, TheFirstAttemptOfTheDayEmptiesEveryBufferEvenWhenItFails) {
    shell->addUser("Admin", "Secret");
    fillBuffers();
    // A refused password still empties the buffers, because the emptying comes with the first
    // attempt of the day, not with success.
    EXPECT_EQ(login().attempt("Admin", "wrong"), LoginOutcome::Refused);
    EXPECT_EQ(bufferedRows(), 0);
    // The mark is stored in yyyy-MM-dd form for the clock's day.
    EXPECT_EQ(dayMark(), "2024-03-05");

    fillBuffers(); // a second attempt the same day empties nothing
    EXPECT_EQ(login().attempt("Admin", "Secret"), LoginOutcome::LoggedIn);
    // All 4 rows written just before are still there: the mark already matched today.
    EXPECT_EQ(bufferedRows(), 4);

    // Moving the clock one minute past midnight makes the stored mark another day.
    shell->clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 1)));
    EXPECT_EQ(login().attempt("Admin", "wrong"), LoginOutcome::Refused);
    EXPECT_EQ(bufferedRows(), 0);
    EXPECT_EQ(dayMark(), "2024-03-06");
}

TEST_P(LoginTest, AMarkThatIsNotTodayInTheStoredFormEmptiesTheBuffers) {
    // Today's date written another way cannot be told from another day.
    for (const QVariant& mark : {QVariant(), QVariant(""), QVariant("05-Mar-2024"),
                                 QVariant("3/5/2024"), QVariant("2024-03-04"), QVariant("x")}) {
        db().run("UPDATE Info SET Vallu=? WHERE NBR=10", {mark});
        fillBuffers();
        // Even an unknown user's attempt empties the buffers and rewrites the mark in the stored
        // form.
        login().attempt("nobody", "");
        EXPECT_EQ(bufferedRows(), 0) << mark.toString().toStdString();
        EXPECT_EQ(dayMark(), "2024-03-05");
    }
}

TEST_P(LoginTest, NameIgnoresCaseAndSpacesButThePasswordIsTakenAsTyped) {
    const qint64 id = shell->addUser("Admin", "Se cret ");
    struct Case {
        const char* name;
        const char* password;
        bool loggedIn;
    };
    // Names are compared after trimming and without regard to letter case. The password must match
    // exactly: spaces, inner space and case all count.
    const Case cases[] = {
        {"Admin", "Se cret ", true},   {"  admin ", "Se cret ", true}, {"ADMIN", "Se cret ", true},
        {"Admin", "Se cret", false},   {"Admin", " Se cret ", false},  {"Admin", "se cret ", false},
        {"Admi n", "Se cret ", false}, {"", "Se cret ", false},
    };
    for (const Case& c : cases) {
        // Cleared each round, so every attempt is checked against its own message alone.
        shell->dialogs.shown.clear();
        const LoginOutcome outcome = login().attempt(c.name, c.password);
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        EXPECT_EQ(outcome == LoginOutcome::LoggedIn, c.loggedIn);
        EXPECT_EQ(shell->context.session.loggedIn, c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(shell->context.session.userId, id);
            EXPECT_EQ(shell->context.session.login, "Admin"); // as stored
            EXPECT_TRUE(shell->dialogs.shown.isEmpty());
        } else {
            EXPECT_TRUE(shell->context.session.login.isEmpty());
            ASSERT_EQ(shell->dialogs.shown.size(), 1);
            EXPECT_EQ(shell->dialogs.shown[0].text,
                      "User Name or Password is incorrect. Can not login.");
            EXPECT_EQ(shell->dialogs.shown[0].title, "Login");
            EXPECT_EQ(shell->dialogs.shown[0].icon, MessageIcon::Error);
        }
    }
}

TEST_P(LoginTest, TwoUsersWithTheSameNameAndPasswordCannotLogIn) {
    shell->addUser("Sara", "one");
    const qint64 other = shell->addUser("sara", "two");
    // Only the second user's password is two, so two users sharing one name in any case do not
    // block a login by themselves.
    EXPECT_EQ(login().attempt("Sara", "two"), LoginOutcome::LoggedIn);
    EXPECT_EQ(shell->context.session.userId, other);

    shell->addUser("SARA", "one");
    // Now two users match both the name and the password. The login is refused rather than picking
    // one of them.
    EXPECT_EQ(login().attempt("Sara", "one"), LoginOutcome::Refused);
    EXPECT_FALSE(shell->context.session.loggedIn);
}

TEST_P(LoginTest, RightsComeByPositionAndMissingSectionsAreOff) {
    const qint64 id = shell->addUser("Ali", "pw");
    // Only three rows, for sections 2, 5 and 7: by position they stand for 1, 2 and 3.
    db().run("DELETE FROM UsrRight WHERE UsrID=?", {id});
    // Worked example: the first row, sect 2 with SV 1, gives Master Tables Save. The second, sect
    // 5 with Rpt 1, gives Purchase Report. The third, sect 7 with SV and Rpt, gives Sale Save and
    // Report. Sections 4 to 7 have no row, so all their rights are off.
    for (const auto& [sect, sv, rpt] : {std::tuple{2, 1, 0}, {5, 0, 1}, {7, 1, 1}})
        db().run("INSERT INTO UsrRight (UsrID, Sect, SV, Edt, Dlt, Rpt) VALUES (?, ?, ?, 0, 0, ?)",
                 {id, sect, sv, rpt});
    ASSERT_EQ(login().attempt("Ali", "pw"), LoginOutcome::LoggedIn);
    Rights expected;
    expected.set(Section::MasterTables, Flag::Save, true);
    expected.set(Section::Purchase, Flag::Report, true);
    expected.set(Section::Sale, Flag::Save, true);
    expected.set(Section::Sale, Flag::Report, true);
    EXPECT_EQ(shell->context.session.rights, expected);
}

TEST_P(LoginTest, TheLastUserNameIsKeptForTheNextStart) {
    const LastUserFile file(folder.path());
    // With no name file yet, prepare creates one and offers Admin.
    EXPECT_EQ(login().prepare(), "Admin"); // a new installation
    EXPECT_TRUE(QFile::exists(file.path()));

    shell->addUser("Bilal", "pw");
    // A refused attempt does not store the name.
    login().attempt("  bilal ", "wrong");
    EXPECT_EQ(login().prepare(), "Admin");
    login().attempt("  bilal ", "pw");
    // The stored name is the typed one trimmed, bilal, not the stored login Bilal.
    EXPECT_EQ(login().prepare(), "bilal");
}

TEST_P(LoginTest, AnUnwritableNameFileFailsTheLoginWithItsReason) {
    shell->addUser("Bilal", "pw");
    QFile blocker(folder.filePath("Qorv"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // Failed is a separate outcome from Refused. The message shown carries the reason the name
    // file could not be written.
    EXPECT_EQ(login().attempt("Bilal", "pw"), LoginOutcome::Failed);
    EXPECT_FALSE(shell->context.session.loggedIn);
    ASSERT_EQ(shell->dialogs.shown.size(), 1);
    EXPECT_FALSE(shell->dialogs.shown[0].text.isEmpty());
}

TEST_P(LoginTest, PreparingNamesTheWorkstationAndSeedsTheAdministratorPassword) {
    // Cleared so that the check below sees prepare fill in the name.
    shell->context.compName.clear();
    login().prepare();
    EXPECT_EQ(shell->context.compName, ThisCompName());
    const QString stored = ReadValue(db(), "Info", "Vallu2", Where("NBR=9")).toString();
    // Only an argon2id hash is stored, never the password itself.
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_TRUE(VerifyAdminPassword(db(), "Qelto"));

    StoreAdminPassword(db(), "Changed");
    login().prepare(); // an administrator password already set stays
    EXPECT_TRUE(VerifyAdminPassword(db(), "Changed"));
    EXPECT_FALSE(VerifyAdminPassword(db(), "Qelto"));
}

TEST(WorkstationTest, EachComputerHasItsOwnName) {
    EXPECT_EQ(CompNameFor("SHOP-1"), "[ SHOP-1 ]");
    EXPECT_NE(CompNameFor("SHOP-1"), CompNameFor("SHOP-2"));
    // A name of 300 characters is cut to 256 before the brackets are added.
    EXPECT_EQ(CompNameFor(QString(300, 'x')), "[ " + QString(256, 'x') + " ]");
}

// Reads the processor time of the calling thread, so time the thread spends waiting is not
// counted.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST_P(LoginTest, ALoginTakesLessThanHalfASecond) {
    shell->addUser("Admin", "Secret");
    login().attempt("Admin", "wrong"); // the day's emptying is done
    // The best of three. The bound is on the processor time the login takes
    // (the password hash is nearly all of it), so other work on a busy test
    // machine does not decide the outcome; the elapsed time is given alongside.
    qint64 bestElapsed = std::numeric_limits<qint64>::max();
    double bestCpu = std::numeric_limits<double>::max();
    // The best of three runs lowers the effect of a single slow run on both measures.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        const double start = threadSeconds();
        timer.start();
        ASSERT_EQ(login().attempt("Admin", "Secret"), LoginOutcome::LoggedIn);
        bestElapsed = std::min(bestElapsed, timer.elapsed());
        bestCpu = std::min(bestCpu, threadSeconds() - start);
    }
    // Both values are written to the test report as properties, next to the printed line.
    RecordProperty("login_ms", static_cast<int>(bestElapsed));
    RecordProperty("login_cpu_ms", static_cast<int>(bestCpu * 1000));
    std::printf("login: %lld ms (processor %.0f ms)\n", static_cast<long long>(bestElapsed),
                bestCpu * 1000);
    // Only the processor time decides the result; the elapsed time is reported but not checked.
    EXPECT_LT(bestCpu, 0.5);
}

// Two programs under one counter name would share one line buffer: while
// one runs, the other is refused at login and told what to do.
TEST_P(LoginTest, ASecondProgramUnderTheSameCounterNameIsRefused) {
    shell->addUser("Sara", "pw");
    // Two connections to the same scratch database stand for two running programs.
    auto first = scratch().connect();
    auto second = scratch().connect();
    // Both contexts start under the counter name [ SHOP-1 ].
    test::ShellContext one(*first), two(*second);
    const auto attempt = [&](test::ShellContext& c) {
        return Login(c.context, LastUserFile(folder.path())).attempt("Sara", "pw");
    };
    EXPECT_EQ(attempt(one), LoginOutcome::LoggedIn);
    // The refusal message names the counter and tells the user to give the computer a name of its
    // own.
    EXPECT_EQ(attempt(two), LoginOutcome::Refused);
    ASSERT_EQ(two.messages().size(), 1);
    EXPECT_TRUE(two.messages()[0].contains("already running as the counter [ SHOP-1 ]"))
        << two.messages()[0].toStdString();
    EXPECT_TRUE(two.messages()[0].contains("give this computer a name of its own"));
    EXPECT_FALSE(two.context.session.loggedIn);

    EXPECT_EQ(attempt(one), LoginOutcome::LoggedIn); // the same program again
    two.context.compName = QStringLiteral("[ SHOP-2 ]");
    // A different counter name logs in while the first program still runs.
    EXPECT_EQ(attempt(two), LoginOutcome::LoggedIn); // another name is free

    // Once the first program has ended, its name is free again.
    first.reset();
    auto third = scratch().connect();
    test::ShellContext three(*third);
    EXPECT_EQ(attempt(three), LoginOutcome::LoggedIn);
}

CELLSTORE_INSTANTIATE_ENGINES(LoginTest);

} // namespace
