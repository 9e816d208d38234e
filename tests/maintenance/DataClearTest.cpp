/*
 * Tests DataClear, which empties groups of tables chosen by tick boxes, once an administrator
 * password has unlocked it and a copy of the database has been made. DataClearBoxesTest uses a
 * scratch SQLite database to check how ticking a main box ticks and locks its dependents, the
 * order of the statements, and the password lock. DataClearTest runs the clearing on a whole shop
 * on each engine. It checks which tables empty, that the database check stays clean and that the
 * copy holds the old rows. It also checks that a refused delete or a failed copy leaves every
 * table as it was.
 */
#include "maintenance/DataClear.h"
#include "database/DatabaseCopy.h"
#include "database/InfoSettings.h"
#include "database/schema/Schema.h"
#include "maintenance/DatabaseCheck.h"
#include "maintenance/MaintenanceData.h"
#include "shell/AdminPassword.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

using B = ClearBox;

// The boxes' state after a few clicks, without a database.
class DataClearBoxesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the scratch database, its connection, the dialogs
    // and the clock all exist before clear_ is built from them.
    DataClearBoxesTest()
        : scratch_(Engine::Sqlite), db_(scratch_.connect()),
          clock_(QDateTime(QDate(2025, 3, 20), QTime(9, 0))),
          clear_(*db_, dialogs_, clock_, QString()) {}
    ScratchDatabase scratch_;
    std::unique_ptr<Database> db_;
    ScriptedDialogs dialogs_;
    FixedClock clock_;
    DataClear clear_;
};

TEST_F(DataClearBoxesTest, MainBoxesTickAndLockTheirDependents) {
    // Each case's clicks are applied in order, then every box is compared with the ticked and
    // locked lists, where locked means disabled; for example Customer on, Devices on, Devices off
    // leaves SaleRecord and CustomerAccounts ticked and locked, because Customer still needs them.
    const struct {
        const char* name;
        std::vector<std::pair<ClearBox, bool>> clicks;
        std::vector<ClearBox> ticked;
        std::vector<ClearBox> locked;
    } cases[] = {
        {"Customer",
         {{B::Customer, true}},
         {B::Customer, B::SaleRecord, B::CustomerAccounts},
         {B::SaleRecord, B::CustomerAccounts}},
        {"Other Tables on and off", {{B::OtherTables, true}, {B::OtherTables, false}}, {}, {}},
        {"a locked box cannot be cleared",
         {{B::Supplier, true}, {B::PurchaseRecord, false}, {B::SupplierAccounts, false}},
         {B::Supplier, B::PurchaseRecord, B::SupplierAccounts},
         {B::PurchaseRecord, B::SupplierAccounts}},
        {"a shared box stays while another main box needs it",
         {{B::Customer, true}, {B::Devices, true}, {B::Devices, false}},
         {B::Customer, B::SaleRecord, B::CustomerAccounts},
         {B::SaleRecord, B::CustomerAccounts}},
        {"clearing a main box clears a box ticked before it",
         {{B::Company, true}, {B::OtherTables, true}, {B::OtherTables, false}},
         {},
         {}},
        {"a dependent box alone", {{B::Company, true}}, {B::Company}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The main boxes are unticked first to release the locks they put on their dependents; a
        // locked box ignores being unticked, so a single pass over all boxes could leave it
        // ticked.
        for (int k = 0; k < kMainClearBoxes; ++k)
            clear_.setChecked(static_cast<ClearBox>(k), false);
        for (int k = 0; k < kClearBoxCount; ++k)
            clear_.setChecked(static_cast<ClearBox>(k), false);
        for (const auto& [box, on] : c.clicks)
            clear_.setChecked(box, on);
        for (int k = 0; k < kClearBoxCount; ++k) {
            const auto box = static_cast<ClearBox>(k);
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), box) != c.ticked.end();
            const bool locked = std::find(c.locked.begin(), c.locked.end(), box) != c.locked.end();
            // The caption names the failing box in the message.
            EXPECT_EQ(clear_.checked(box), ticked) << DataClear::caption(box).toStdString();
            EXPECT_EQ(clear_.enabled(box), !locked) << DataClear::caption(box).toStdString();
        }
    }
}

// With every box ticked, each statement appears once, even where several main boxes share a table
// such as InvoiceR, and each balance reset comes right after its account table is emptied.
TEST_F(DataClearBoxesTest, RunsTheStatementsInTheirOrderEachOnce) {
    for (int k = 0; k < kClearBoxCount; ++k)
        clear_.setChecked(static_cast<ClearBox>(k), true);
    EXPECT_EQ(clear_.statements(), QStringList({"DELETE FROM Customer",
                                                "DELETE FROM Supplier",
                                                "DELETE FROM DevModels",
                                                "DELETE FROM Devices",
                                                "DELETE FROM InvoiceR",
                                                "DELETE FROM InvR",
                                                "DELETE FROM BStat",
                                                "DELETE FROM Bank",
                                                "DELETE FROM Expenses",
                                                "DELETE FROM ExpHead",
                                                "DELETE FROM Company",
                                                "DELETE FROM CustAcc",
                                                "UPDATE Customer SET Balance=0",
                                                "DELETE FROM SuppAcc",
                                                "UPDATE Supplier SET Balance=0",
                                                "DELETE FROM Invoice",
                                                "DELETE FROM InvM",
                                                "DELETE FROM Purchase",
                                                "DELETE FROM PurchM",
                                                "DELETE FROM PReturn",
                                                "DELETE FROM PRetM"}));
}

TEST_F(DataClearBoxesTest, TheAdministratorPasswordUnlocksTheScreen) {
    // The scratch database gets the schema only here, so that the password has a place to be
    // stored.
    schema::ensureSchema(*db_);
    StoreAdminPassword(*db_, "Secret9");
    EXPECT_FALSE(clear_.unlock("secret9")); // letter case counts
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "Admin password is invalid. Cannot proceed.");
    EXPECT_EQ(dialogs_.shown[0].title, "Invalid");
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    // Spaces around the password are ignored; only the letters and their case must match.
    EXPECT_TRUE(clear_.unlock("  Secret9 "));
    EXPECT_TRUE(clear_.unlocked());
    // A wrong password locks a screen that was unlocked.
    EXPECT_FALSE(clear_.unlock("wrong"));
    EXPECT_FALSE(clear_.unlocked());
    clear_.setChecked(B::Company, true);
    EXPECT_FALSE(clear_.proceed()); // locked again: nothing runs
}

class DataClearTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Nothing is filled when the base set-up skipped the test.
        if (IsSkipped()) return;
        addWholeShop(db());
        // Each copy made by proceed lands in the temporary folder and goes with it.
        SetInfoText(db(), info::kCopyFolder, dir_.path() + "/");
        clear_ = std::make_unique<DataClear>(db(), dialogs_, clock_, QString());
        StoreAdminPassword(db(), "Secret9");
        ASSERT_TRUE(clear_->unlock("Secret9"));
    }
    // Counts rows in every copied table, so that each test checks the tables it should leave alone
    // as well as the ones it empties.
    std::map<QString, int> rows() {
        std::map<QString, int> n;
        for (const QString& t : CopiedTables())
            n[t] = count(db(), t);
        return n;
    }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    FixedClock clock_{QDateTime(QDate(2025, 3, 20), QTime(9, 0))};
    std::unique_ptr<DataClear> clear_;
};

TEST_P(DataClearTest, EmptiesWhatIsTickedWithWhatHangsOnItAndKeepsEveryPromise) {
    const struct {
        const char* name;
        ClearBox box;
        QStringList emptied;
    } cases[] = {
        {"Company", B::Company, {"Company"}},
        {"Customer", B::Customer, {"Customer", "CustAcc", "InvM", "Invoice", "InvR", "InvoiceR"}},
        {"Supplier",
         B::Supplier,
         {"Supplier", "SuppAcc", "PurchM", "Purchase", "PRetM", "PReturn"}},
        {"Devices",
         B::Devices,
         {"DevModels", "Devices", "InvM", "Invoice", "PurchM", "Purchase", "PRetM", "PReturn",
          "InvR", "InvoiceR"}},
        {"Other Tables", B::OtherTables, {"Bank", "BStat", "ExpHead", "Expenses", "Company"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case refills the shop from empty; Info, USR and UsrRight are kept, so the copy
        // folder set in SetUp still holds.
        for (const QString& t : CopiedTables())
            if (t != "Info" && t != "USR" && t != "UsrRight")
                db().run(QStringLiteral("DELETE FROM %1").arg(t));
        addWholeShop(db());
        for (int k = 0; k < kClearBoxCount; ++k)
            clear_->setChecked(static_cast<ClearBox>(k), false);
        clear_->setChecked(c.box, true);
        const auto before = rows();
        // The earlier cases' messages are dropped so that this case's single message is counted
        // alone.
        dialogs_.shown.clear();
        ASSERT_TRUE(clear_->proceed());
        for (const auto& [table, n] : rows()) {
            if (c.emptied.contains(table))
                EXPECT_EQ(n, 0) << table.toStdString();
            else
                EXPECT_EQ(n, before.at(table)) << table.toStdString();
        }
        // An empty list from CheckDatabase means the emptied tables left no row behind that
        // pointed into them.
        EXPECT_TRUE(CheckDatabase(db()).isEmpty()) << CheckDatabase(db()).join('\n').toStdString();
        ASSERT_EQ(dialogs_.shown.size(), 1);
        EXPECT_TRUE(dialogs_.shown[0].text.startsWith("Database Emptified.\n"));
        // The message names the copy, and the copy's customer count equals the count before, so
        // the copy was taken before any delete.
        EXPECT_TRUE(dialogs_.shown[0].text.contains(clear_->lastCopy()));
        EXPECT_EQ(dialogs_.shown[0].title, "Database");
        // The copy made first holds the database as it was.
        EXPECT_EQ(ReadCopy(engine(), clear_->lastCopy()).value("customer"), before.at("Customer"));
    }
}

// Customer tables come before PurchM in the statement order, so counts equal to those before show
// that the deletes already done were rolled back.
TEST_P(DataClearTest, ARefusedDeleteEmptiesNothing) {
    // The supplier's purchases cannot go: the run stops there and the
    // customers emptied before it come back.
    if (engine() == Engine::Sqlite) {
        // SQLite raises from inside the trigger body, while PostgreSQL needs a plpgsql function
        // for its trigger to call.
        db().run("CREATE TRIGGER KeepPurchases BEFORE DELETE ON PurchM BEGIN SELECT "
                 "RAISE(ABORT, 'purchases are kept'); END");
    } else {
        db().run("CREATE FUNCTION keep_purchases() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'purchases are kept'; END $$");
        db().run("CREATE TRIGGER KeepPurchases BEFORE DELETE ON PurchM FOR EACH ROW EXECUTE "
                 "FUNCTION keep_purchases()");
    }
    clear_->setChecked(B::Customer, true);
    clear_->setChecked(B::Supplier, true);
    const auto before = rows();
    EXPECT_FALSE(clear_->proceed());
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].text.contains("purchases are kept"));
    EXPECT_TRUE(dialogs_.shown[0].text.endsWith("Nothing was emptied."));
}

TEST_P(DataClearTest, NothingIsEmptiedWithoutACopy) {
    // A plain file named blocker stands where a folder is needed, so the copy folder under it
    // cannot be made, and the copy fails before any delete.
    QFile blocker(dir_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetInfoText(db(), info::kCopyFolder, dir_.filePath("blocker/copies/"));
    clear_->setChecked(B::Customer, true);
    const auto before = rows();
    EXPECT_FALSE(clear_->proceed());
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].text.startsWith("The copy of the database before emptying it "
                                                  "failed: The folder"));
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
}

// Runs each DataClearTest case once for each engine.
CELLSTORE_INSTANTIATE_ENGINES(DataClearTest);

} // namespace
