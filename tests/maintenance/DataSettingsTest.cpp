/*
 * Exercises the data settings panel: which buttons its master-table rights and stored copy folder
 * enable, how choosing a file stores that file's folder, how a copy is confirmed and reported, how
 * opening the panel removes week-old dated copies, and how the administrator's query box runs
 * statements. The fixture logs a session in with every right, stores an admin password, and fixes
 * the clock at 20 Mar 2025 09:00. It also scripts the dialogs' answers and records each dialog
 * shown. opened() builds and opens a fresh DataSettings on each call, so a case sees the settings
 * as the database holds them at that moment.
 */
#include "maintenance/DataSettings.h"
#include "database/InfoSettings.h"
#include "maintenance/DatedCopies.h"
#include "maintenance/MaintenanceData.h"
#include "shell/AdminPassword.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class DataSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // If the base fixture skips this engine, the session and admin password are left unset and
        // no test body runs.
        if (IsSkipped()) return;
        session_.loggedIn = true;
        session_.rights = Rights::all();
        // The query box is unlocked against this password later: "secret9" is refused because case
        // matters, while " Secret9 " with surrounding spaces is accepted.
        StoreAdminPassword(db(), "Secret9");
    }
    DataSettings opened() {
        DataSettings s(db(), dialogs_, clock_, session_);
        // Opening is also the step that prunes old dated copies in the stored folder, as the copy
        // test checks straight after open().
        s.open();
        return s;
    }
    // The expected folder always carries its ending separator, because that is the form
    // changeLocation and presentLocation give back.
    QString copyFolder() { return dir_.path() + "/copies/"; }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    // The day of this clock names today's copy and is the day from which the ages of older copies
    // are counted.
    FixedClock clock_{QDateTime(QDate(2025, 3, 20), QTime(9, 0))};
    Session session_;
};

TEST_P(DataSettingsTest, TheButtonsFollowTheRightsAndTheFolder) {
    // Changing the location needs both Save and Edit; copying also needs a stored folder. With no
    // folder (second row) change is true but copy false; without Edit or Save neither is allowed.
    const struct {
        bool save, edit, folder, change, copy;
    } cases[] = {
        {true, true, true, true, true},
        {true, true, false, true, false},
        {true, false, true, false, false},
        {false, true, true, false, false},
    };
    for (const auto& c : cases) {
        // Rights are rebuilt from nothing each round so flags from the previous case cannot carry
        // over.
        session_.rights = Rights();
        session_.rights.set(Section::MasterTables, Flag::Save, c.save);
        session_.rights.set(Section::MasterTables, Flag::Edit, c.edit);
        // An empty stored folder is shown as a single space rather than an empty string.
        SetInfoText(db(), info::kCopyFolder, c.folder ? copyFolder() : QString());
        const DataSettings s = opened();
        EXPECT_EQ(s.canChangeLocation(), c.change);
        EXPECT_EQ(s.canCopy(), c.copy);
        EXPECT_EQ(s.presentLocation(), c.folder ? copyFolder() : " ");
    }
}

TEST_P(DataSettingsTest, ChangeLocationStoresTheFolderOfTheNamedFile) {
    DataSettings s = opened();
    dialogs_.files = {QString()}; // cancelled
    EXPECT_FALSE(s.changeLocation());
    // A cancelled choice writes nothing, so the stored folder stays empty.
    EXPECT_EQ(InfoText(db(), info::kCopyFolder), "");
    // Only the folder of the chosen file is kept: ".../copies/ABC.mdb" becomes ".../copies/".
    dialogs_.files = {dir_.path() + "/copies/ABC.mdb"};
    EXPECT_TRUE(s.changeLocation());
    EXPECT_EQ(s.folder(), copyFolder());
    EXPECT_EQ(InfoText(db(), info::kCopyFolder), copyFolder());
    EXPECT_TRUE(s.canCopy());
}

TEST_P(DataSettingsTest, CopyDatabaseAsksThenMakesTheDaysCopyAndOpeningDropsOldOnes) {
    addWholeShop(db());
    SetInfoText(db(), info::kCopyFolder, copyFolder());
    ASSERT_TRUE(QDir().mkpath(copyFolder()));
    // 13 March is seven days before the clock's 20 March and must be removed on opening; 14 March,
    // six days old, must stay.
    const QString weekOld = copyFolder() + DatedCopyName(QDate(2025, 3, 13), engine());
    const QString sixDaysOld = copyFolder() + DatedCopyName(QDate(2025, 3, 14), engine());
    for (const QString& f : {weekOld, sixDaysOld}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DataSettings s = opened();
    EXPECT_FALSE(QFileInfo::exists(weekOld));
    EXPECT_TRUE(QFileInfo::exists(sixDaysOld));

    const QString today = copyFolder() + DatedCopyName(QDate(2025, 3, 20), engine());
    // Answering no to the confirmation shows exactly one dialog and makes no file.
    dialogs_.answers = {false};
    EXPECT_FALSE(s.copyDatabase());
    EXPECT_FALSE(QFileInfo::exists(today));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "Do you want to Copy database?");
    EXPECT_EQ(dialogs_.shown[0].title, "Copy");

    // Answering yes adds a second confirmation and then a success message, so three dialogs in
    // all, the success one at index 2.
    dialogs_.answers = {true};
    EXPECT_TRUE(s.copyDatabase());
    EXPECT_TRUE(QFileInfo::exists(today));
    ASSERT_EQ(dialogs_.shown.size(), 3);
    EXPECT_EQ(dialogs_.shown[2].text, "Data copy completed successfully.");
    EXPECT_EQ(dialogs_.shown[2].icon, MessageIcon::Information);
}

TEST_P(DataSettingsTest, AFailedCopySaysWhyAndReplacesNothing) {
    // A plain file named "blocker" takes the place where a folder must be made, so the copy folder
    // cannot be created.
    QFile blocker(dir_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetInfoText(db(), info::kCopyFolder, dir_.filePath("blocker/copies/"));
    DataSettings s = opened();
    dialogs_.answers = {true};
    EXPECT_FALSE(s.copyDatabase());
    // Only two dialogs appear: the confirmation, then the error; no success message follows.
    ASSERT_EQ(dialogs_.shown.size(), 2);
    EXPECT_TRUE(dialogs_.shown[1].text.startsWith("The database copy failed: The folder"));
    EXPECT_TRUE(dialogs_.shown[1].text.endsWith("No earlier copy was replaced."));
    EXPECT_EQ(dialogs_.shown[1].icon, MessageIcon::Error);
}

TEST_P(DataSettingsTest, TheQueryBoxIsTheAdministratorsAndRunsOneStatementWhole) {
    addWholeShop(db());
    DataSettings s = opened();
    // Before unlocking, execute refuses and the two customers stay.
    EXPECT_FALSE(s.execute("DELETE FROM Customer"));
    EXPECT_EQ(count(db(), "Customer"), 2);
    EXPECT_FALSE(s.unlockQuery("secret9"));
    EXPECT_EQ(dialogs_.shown.last().text, "Admin password is invalid. Cannot proceed.");
    EXPECT_FALSE(s.execute("DELETE FROM Customer"));
    EXPECT_EQ(count(db(), "Customer"), 2);
    ASSERT_TRUE(s.unlockQuery(" Secret9 "));
    dialogs_.shown.clear();

    // A blank statement returns nothing and shows no dialog at all.
    EXPECT_FALSE(s.execute("   "));
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // Surrounding spaces are accepted; an UPDATE reports no rows to show, and the change count is
    // 2 because both customers are updated.
    auto changed = s.execute(" UPDATE Customer SET Address='Lahore' ");
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->hasRows);
    EXPECT_EQ(changed->changed, 2);
    EXPECT_EQ(dialogs_.shown.last().text, "Updated: 2 rows changed.");
    EXPECT_EQ(dialogs_.shown.last().title, "Data Set");

    auto rows = s.execute("SELECT CID, CName FROM Customer ORDER BY CID");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->hasRows);
    EXPECT_EQ(rows->columns.size(), 2);
    ASSERT_EQ(rows->rows.size(), 2);
    EXPECT_EQ(rows->rows[1][1].toString(), "Sana");

    // A statement that fails on its second row changes nothing.
    dialogs_.shown.clear();
    EXPECT_FALSE(s.execute("UPDATE Customer SET CID=1"));
    // The customer with CID 2 is still there, which shows the whole statement was rolled back.
    EXPECT_EQ(count(db(), "Customer", "CID=2"), 1);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].title, "Data Set");
    // A misspelled statement fails with a non-empty message. After both failures no transaction is
    // left open.
    EXPECT_FALSE(s.execute("UPDTE Customer SET CID=1"));
    EXPECT_EQ(dialogs_.shown.size(), 2);
    EXPECT_FALSE(dialogs_.shown[1].text.isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// Runs every test above once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(DataSettingsTest);

} // namespace
