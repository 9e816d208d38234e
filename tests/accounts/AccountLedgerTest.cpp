/*
 * Tests the AccountLedger logic behind the customer and supplier ledger screens, once for each
 * database engine through CELLSTORE_INSTANTIATE_ENGINES. The fixture seeds regular and counter
 * customers and suppliers, records every message through ScriptedDialogs and fixes the clock, so
 * dates and balances are predictable. Document entries are written directly with addEntry and
 * numbered by the Recalc functions, while manual entries go through the ledger's lookup and save.
 * The tests cover the balance arithmetic of both ledgers, renumbering after a back-dated document,
 * counter accounts, the order of the save checks, which entries can be edited, the name search,
 * the two amount boxes, and rollback when the recalculation fails.
 */
#include "accounts/AccountLedger.h"
#include "RefuseUpdates.h"
#include "database/Operations.h"
#include "database/Recalc.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// Entries are dated relative to this day, which is also the clock's day.
const QDate kToday(2021, 3, 5);

class AccountLedgerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skipped engine gets no seed data.
        if (IsSkipped()) return;
        // Typ 1 marks the counter accounts (customer 2, supplier 2); customers 1 and 3 share the
        // start of their names for the name search test.
        db().run("INSERT INTO Customer (CID, CName, Address, Balance, Typ) VALUES "
                 "(1, 'Bilal', 'Mall Road', 0, 0), (2, 'Walk-in', '', 0, 1), "
                 "(3, 'Bilal Traders', 'Saddar', 0, 0)");
        db().run("INSERT INTO Supplier (SID, SName, Address, Balance, Typ) VALUES "
                 "(1, 'Ali', 'Hall Road', 0, 0), (2, 'Counter', '', 0, 1)");
    }
    // A ledger row as a document writes it.
    void addEntry(Ledger ledger, qint64 account, const QDate& day, int loc, qint64 refNo, int due,
                  int paid) {
        // ledgerTables gives each ledger's table and column names, so one statement serves both
        // ledgers.
        const LedgerTables& t = ledgerTables(ledger);
        // SNO is a dummy 99 and Balance 0 until a recalculation renumbers the entry and works out
        // its balance; BillTot and AmtDue both get the due amount.
        db().run(QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, Details, BillTot, AmtDue, "
                                "%3, Balance, LOC) VALUES (?, ?, ?, ?, 'doc', ?, ?, ?, 0, ?)")
                     .arg(t.ledger, t.key, t.paid),
                 {99, account, day, refNo, due, due, paid, loc});
    }
    // Full rights unless a test passes fewer.
    AccountLedger make(Ledger ledger, AccountRights rights = AccountRights::all()) {
        return AccountLedger(ledger, db(), dialogs, clock, rights);
    }
    Money partyBalance(Ledger ledger, qint64 key) {
        const LedgerTables& t = ledgerTables(ledger);
        return money(db(), QStringLiteral("SELECT Balance FROM %1 WHERE %2=?").arg(t.party, t.key),
                     {key});
    }
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(kToday, QTime(10, 0))};
};

// New Bal and the stored amounts of a manual entry, for both ledgers.
TEST_P(AccountLedgerTest, NewBalanceAndStoredAmountsFollowTheLedgersSide) {
    struct Case {
        Ledger ledger;
        const char* recovery;
        const char* payments;
        int newBal, due, paid;
    };
    // The previous balance is 1000. For a customer a recovery of 300 lowers it to 700 and is
    // stored as paid, while a payment of 200 raises it to 1200 and is stored as due; the supplier
    // ledger is the mirror image.
    const Case cases[] = {
        {Ledger::Customer, "300", "0", 700, 0, 300},
        {Ledger::Customer, "0", "200", 1200, 200, 0},
        {Ledger::Supplier, "0", "300", 700, 0, 300},
        {Ledger::Supplier, "200", "0", 1200, 200, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        const LedgerTables& t = ledgerTables(c.ledger);
        db().run(QStringLiteral("DELETE FROM %1").arg(t.ledger));
        // A document of 1000 ten days back, with LOC 1, numbered as SNO 1 by recalculating both
        // ledgers, so whichever ledger is under test has it.
        addEntry(c.ledger, 1, kToday.addDays(-10), 1, 7, 1000, 0);
        RecalcCustomerLedger(db(), 1, 1);
        RecalcSupplierLedger(db(), 1, 1);
        AccountLedger l = make(c.ledger);
        l.open();
        l.code = "1";
        l.lookup();
        ASSERT_EQ(l.account(), 1);
        EXPECT_EQ(l.prevBal(), Money::whole(1000));
        // The next manual entry gets number 2.
        EXPECT_EQ(l.sno(), 2);
        l.details = "cash";
        l.recovery = c.recovery;
        l.payments = c.payments;
        EXPECT_EQ(l.newBal(), Money::whole(c.newBal));
        ASSERT_TRUE(l.save());
        QSqlQuery q =
            db().run(QStringLiteral("SELECT AmtDue, %1, LOC, RefNo, BillTot, Balance, Dat "
                                    "FROM %2 WHERE SNO=2")
                         .arg(t.paid, t.ledger));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromVariant(q.value(0)), Money::whole(c.due));
        EXPECT_EQ(Money::fromVariant(q.value(1)), Money::whole(c.paid));
        // A manual entry is stored with LOC 0, RefNo 0 and no bill total.
        EXPECT_EQ(q.value(2).toInt(), 0);
        EXPECT_EQ(q.value(3).toInt(), 0);
        EXPECT_EQ(Money::fromVariant(q.value(4)), Money());
        EXPECT_EQ(Money::fromVariant(q.value(5)), Money::whole(c.newBal));
        EXPECT_EQ(partyBalance(c.ledger, 1), Money::whole(c.newBal));
        EXPECT_EQ(dialogs.shown.last().text, "Record Saved.");
        // A second Save updates the same entry.
        l.details = "cash, corrected";
        ASSERT_TRUE(l.save());
        // Still two rows: the document and the one manual entry, updated in place.
        EXPECT_EQ(count(db(), t.ledger), 2);
    }
}

TEST_P(AccountLedgerTest, ABackDatedDocumentEntryRenumbersTheLedger) {
    // Two entries on the same day keep their order; a document dated before
    // them goes first and moves their numbers and balances.
    AccountLedger l = make(Ledger::Customer);
    l.open();
    l.code = "1";
    l.lookup();
    // Two manual payments today, 100 and 50, give balances of 100 and 150 before the document
    // arrives.
    for (const char* amount : {"100", "50"}) {
        l.details = "paid";
        l.payments = amount;
        l.recovery = "0";
        ASSERT_TRUE(l.save());
        // clear and a fresh lookup make the next save a new entry instead of an update.
        l.clear();
        l.code = "1";
        l.lookup();
    }
    // A 400 document three days back sorts before both, so the balances become 400, 500 and 550.
    addEntry(Ledger::Customer, 1, kToday.addDays(-3), 1, 12, 400, 0);
    RecalcCustomerLedger(db(), 1, 1);
    QSqlQuery q = db().run("SELECT SNO, RefNo, Balance FROM CustAcc WHERE CID=1 ORDER BY SNO");
    const int expected[][3] = {{1, 12, 400}, {2, 0, 500}, {3, 0, 550}};
    for (const auto& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), e[0]);
        EXPECT_EQ(q.value(1).toInt(), e[1]);
        EXPECT_EQ(Money::fromVariant(q.value(2)), Money::whole(e[2]));
    }
    // The screen lists them newest first.
    l.lookup();
    ASSERT_EQ(l.list().rowCount(), 3);
    // Newest first, so row 0 holds SNO 3.
    EXPECT_EQ(l.list().data(l.list().index(0, AccountLedger::SnoCol), Qt::EditRole).toInt(), 3);
}

TEST_P(AccountLedgerTest, ACounterAccountsLedgerStaysAtZero) {
    // Counter accounts with due and paid unequal: 5000 against 2000 for the customer, 8000 against
    // 1000 for the supplier.
    addEntry(Ledger::Customer, 2, kToday, 1, 5, 5000, 2000);
    addEntry(Ledger::Supplier, 2, kToday, 1, 6, 8000, 1000);
    // Entries written by other means than a save (an older program, an
    // import) are left by another account's entry and settled when the
    // program starts.
    for (const Ledger ledger : {Ledger::Customer, Ledger::Supplier}) {
        AccountLedger l = make(ledger);
        l.open();
        l.code = "1";
        l.lookup();
        l.details = "x";
        l.recovery = "10";
        ASSERT_TRUE(l.save());
        const LedgerTables& t = ledgerTables(ledger);
        // Neither ledger is settled before the first round's start-up housekeeping.
        if (ledger == Ledger::Customer)
            for (const Ledger unsettled : {Ledger::Customer, Ledger::Supplier}) {
                const LedgerTables& u = ledgerTables(unsettled);
                EXPECT_EQ(Money::fromVariant(ReadValue(db(), u.ledger, "AmtDue",
                                                       Where(QStringLiteral("%1=2").arg(u.key)))),
                          Money::whole(unsettled == Ledger::Customer ? 5000 : 8000));
            }
        // After settling, paid equals due and both the entry and the party show a zero balance.
        SettleCounterAccounts(db());
        QSqlQuery q = db().run(QStringLiteral("SELECT AmtDue, %1, Balance FROM %2 WHERE %3=2")
                                   .arg(t.paid, t.ledger, t.key));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
        EXPECT_EQ(Money::fromVariant(q.value(2)), Money());
        EXPECT_EQ(partyBalance(ledger, 2), Money());
        // And the screen does not open it.
        l.clear();
        l.code = "2";
        l.lookup();
        // A counter account's code loads no account.
        EXPECT_FALSE(l.account().has_value());
    }
}

TEST_P(AccountLedgerTest, SaveRefusesWithTheFirstFaultyBoxAndWritesNothing) {
    struct Case {
        const char* code;
        bool lookup;
        const char* details;
        const char* recovery;
        const char* message;
        LedgerBox focus;
    };
    // The checks run code, details, amount; each case fails at the first of them, shows one
    // message and moves the focus to that box.
    const Case cases[] = {
        {"", false, "x", "5", "Enter Code Please.", LedgerBox::Code},
        // A code that was not looked up, or that matches nobody.
        {"1", false, "x", "5", "Enter Code Please.", LedgerBox::Code},
        {"77", true, "x", "5", "Enter Code Please.", LedgerBox::Code},
        {"1", true, " ", "5", "Enter Details", LedgerBox::Details},
        {"1", true, "x", "0", "Enter Amount please.", LedgerBox::Recovery},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.shown.clear();
        AccountLedger l = make(Ledger::Customer);
        l.open();
        l.code = c.code;
        if (c.lookup) l.lookup();
        l.details = c.details;
        l.recovery = c.recovery;
        l.payments = "0";
        EXPECT_FALSE(l.save());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(l.focus(), c.focus);
        // A refused save writes no entry.
        EXPECT_EQ(count(db(), "CustAcc"), 0);
    }
}

TEST_P(AccountLedgerTest, OnlyManualEntriesAreCorrectedAndUnchangedSavesKeepTheirAmounts) {
    // A purchase of 900 is the supplier's document entry; the manual payment of 300 then brings
    // the balance to 600.
    addEntry(Ledger::Supplier, 1, kToday.addDays(-1), 1, 4, 900, 0);
    RecalcSupplierLedger(db(), 1, 1);
    AccountLedger l = make(Ledger::Supplier);
    l.open();
    l.code = "1";
    l.lookup();
    l.details = "paid cash";
    l.payments = "300";
    ASSERT_TRUE(l.save());
    l.lookup(); // the list: row 0 the manual entry, row 1 the purchase's
    dialogs.shown.clear();
    // Row 1 is the document entry, which cannot be edited here.
    EXPECT_FALSE(l.edit(1));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Invoice Record cannot be updated here.");
    EXPECT_EQ(dialogs.shown[0].title, "Invoice Record");

    ASSERT_TRUE(l.edit(0));
    EXPECT_EQ(l.sno(), 2);
    EXPECT_EQ(l.payments, "300");
    EXPECT_EQ(l.recovery, "0");
    // On edit, the previous balance is the one before this entry: 900, and 900 - 300 = 600.
    EXPECT_EQ(l.prevBal(), Money::whole(900));
    EXPECT_EQ(l.newBal(), Money::whole(600));
    EXPECT_EQ(l.name(), "Ali");
    ASSERT_TRUE(l.save());
    // One manual row with its amounts unchanged, and still two rows in all, so the second save
    // updated rather than inserted.
    QSqlQuery q = db().run("SELECT AmtDue, AmtPaid, Dat FROM SuppAcc WHERE LOC=0");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), Money());
    EXPECT_EQ(Money::fromVariant(q.value(1)), Money::whole(300));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count(db(), "SuppAcc"), 2);

    // Without the Edit right nothing is loaded.
    AccountLedger noEdit = make(Ledger::Supplier, AccountRights{true, false, false, true});
    noEdit.open();
    noEdit.code = "1";
    noEdit.lookup();
    dialogs.shown.clear();
    EXPECT_FALSE(noEdit.edit(0));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "User rights restrictions.");
}

TEST_P(AccountLedgerTest, ANameSearchOffersAccountsOfAnyTypeButOpensRegularOnesOnly) {
    AccountLedger l = make(Ledger::Customer);
    l.open();
    // A code that is not a number searches names; "bilal" matches customers 1 and 3, so a choice
    // is offered.
    l.code = "bilal";
    l.lookup();
    ASSERT_TRUE(l.selectionShown());
    ASSERT_EQ(l.selection().rowCount(), 2);
    // Picking fills the code, name and address and moves on to the details box.
    l.pick(1); // Bilal Traders
    EXPECT_FALSE(l.selectionShown());
    EXPECT_EQ(l.account(), 3);
    EXPECT_EQ(l.code, "3");
    EXPECT_EQ(l.address(), "Saddar");
    EXPECT_EQ(l.focus(), LedgerBox::Details);
    // A code matching nobody changes nothing.
    l.code = "zzz";
    l.lookup();
    EXPECT_FALSE(l.selectionShown());
    EXPECT_EQ(l.account(), 3);
}

TEST_P(AccountLedgerTest, LeavingOneAmountWithAValueEmptiesTheOther) {
    AccountLedger l = make(Ledger::Customer);
    l.recovery = "50";
    l.payments = "20";
    // Leaving a box that holds a value sets the other to "0"; leaving one that holds "0" leaves
    // the other alone.
    l.leaveRecovery();
    EXPECT_EQ(l.payments, "0");
    l.payments = "20";
    l.leavePayments();
    EXPECT_EQ(l.recovery, "0");
    l.recovery = "0";
    l.payments = "5";
    l.leaveRecovery();
    EXPECT_EQ(l.payments, "5");
}

TEST_P(AccountLedgerTest, AFailingRecalculationLeavesNoEntryBehind) {
    AccountLedger l = make(Ledger::Customer);
    l.open();
    l.code = "1";
    l.lookup();
    l.details = "x";
    l.recovery = "10";
    // The recalculation's update of the party fails: the entry goes too.
    refuseUpdates(db(), "Customer");
    EXPECT_THROW(l.save(), DbError);
    EXPECT_EQ(count(db(), "CustAcc"), 0);
}

CELLSTORE_INSTANTIATE_ENGINES(AccountLedgerTest);

} // namespace
