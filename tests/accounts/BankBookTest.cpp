/*
 * Runs BankBook as parameterised tests over a seeded database, with scripted dialog answers and a
 * clock fixed at 9:00 on 20 March 2021. Each test builds a book, calls open, then picks a tab or
 * bank, fills entry or bank fields, and saves, loads or deletes. The tests check the running
 * balances stored in BStat, the refusal messages of the entry and bank checks, the statement's
 * balances and opening balance, that a failed balance update keeps no new entry, and the exported
 * workbook.
 */
#include "accounts/BankBook.h"
#include "RefuseUpdates.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// The clock reports this date, so the report tab's default From becomes 1 March and the exported
// entry shows as 20-Mar-2021.
const QDate kToday(2021, 3, 20);

class BankBookTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skipped test returns before seeding, so the inserts below run only against a usable
        // database.
        if (IsSkipped()) return;
        // Banks 1 and 2 are listed in that order, so bankEntries() index 0 is HBL and index 1 is
        // MCB, and the next new bank gets code 3.
        db().run("INSERT INTO Bank (BID, Name, AccNo, AcTitle, PhNo) VALUES "
                 "(1, 'HBL', '111', 'Shop', '042'), (2, 'MCB', '222', 'Shop', '042')");
    }
    // Defaults to full rights; each call builds a fresh book over the same database, dialogs and
    // clock.
    BankBook make(AccountRights rights = AccountRights::all()) {
        return BankBook(db(), dialogs, clock, rights);
    }
    // Writes an entry of `kind` into the current bank, dated `day`.
    void enter(BankBook& b, BankEntryKind kind, const char* amount, const QDate& day = kToday) {
        b.entry(kind).details = "entry";
        b.entry(kind).amount = amount;
        b.entry(kind).date = day;
        // ASSERT_TRUE in a void helper ends only the helper; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE(b.saveEntry(kind));
        // Clears the form so the next fill starts from empty fields.
        b.clear();
    }
    // Returns one bank's stored balances in Nbr order, rounded to whole units so the comparisons
    // ignore decimals.
    QList<int> balances(qint64 bid) {
        QList<int> out;
        QSqlQuery q = db().run("SELECT Bal FROM BStat WHERE BID=? ORDER BY Nbr", {bid});
        while (q.next())
            out << static_cast<int>(Money::fromVariant(q.value(0)).roundedWhole());
        return out;
    }
    // shown collects every message box, answers supplies yes/no replies and files supplies
    // save-dialog paths.
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(kToday, QTime(9, 0))};
};

// Trace for bank 1: 1000, then 1000+500=1500, then 1500−300=1200; each row stores the balance
// after itself.
TEST_P(BankBookTest, RunningBalancesFollowEveryWriteOfTheirBankOnly) {
    BankBook b = make();
    b.open();
    b.showTab(BankTab::Deposit);
    ASSERT_EQ(b.currentBank(), 1);
    enter(b, BankEntryKind::Deposit, "1000");
    enter(b, BankEntryKind::Deposit, "500");
    enter(b, BankEntryKind::Withdrawal, "300");
    EXPECT_EQ(balances(1), (QList<int>{1000, 1500, 1200}));
    // The displayed balance is the last stored one, formatted with two decimals.
    EXPECT_EQ(b.currentBalance(), "1200.00");

    // A deposit into bank 2 takes the next number of the whole table.
    b.chooseBank(b.bankEntries().value(1));
    enter(b, BankEntryKind::Deposit, "70");
    // Bank 1 already holds Nbr 1 to 3, so bank 2's first row is 4 rather than 1.
    EXPECT_EQ(value(db(), "SELECT Nbr FROM BStat WHERE BID=2").toInt(), 4);
    // Bank 1's rows are left as they were (a wrong balance stays visible).
    db().run("UPDATE BStat SET Bal=999 WHERE Nbr=1");
    // This write recomputes bank 2 only: 70, then 70+30=100, while the tampered 999 in bank 1
    // stays.
    enter(b, BankEntryKind::Deposit, "30");
    EXPECT_EQ(balances(2), (QList<int>{70, 100}));
    EXPECT_EQ(balances(1), (QList<int>{999, 1500, 1200}));

    // Deleting the deposit of 500 rewrites the withdrawal's balance.
    b.chooseBank(b.bankEntries().value(0));
    // Picks the deposit numbered 2, the 500; the queued Yes accepts the confirmation.
    b.entry(BankEntryKind::Deposit).sno = "2";
    dialogs.answers = {true};
    ASSERT_TRUE(b.deleteEntry(BankEntryKind::Deposit));
    EXPECT_EQ(dialogs.shown.last().text, "Are you sure to delete the Entry?");
    // The delete recomputes bank 1 from its first row, replacing the 999 as well: 1000, then
    // 1000−300=700.
    EXPECT_EQ(balances(1), (QList<int>{1000, 700}));

    // A corrected entry keeps its number and moves the balances after it.
    ASSERT_TRUE(b.loadEntry(BankEntryKind::Deposit, 0));
    // loadEntry fills the form from the listed row at index 0, the surviving deposit numbered 1.
    EXPECT_EQ(b.entry(BankEntryKind::Deposit).sno, "1");
    EXPECT_EQ(b.entry(BankEntryKind::Deposit).amount, "1000");
    b.entry(BankEntryKind::Deposit).amount = "1100";
    ASSERT_TRUE(b.saveEntry(BankEntryKind::Deposit));
    // The corrected row keeps Nbr 1 and is updated in place: 1100, then 1100−300=800.
    EXPECT_EQ(balances(1), (QList<int>{1100, 800}));
}

// Each refused save shows exactly one message, titled with the failing field, and writes nothing
// to BStat.
TEST_P(BankBookTest, EntryChecksRefuseWithTheirMessages) {
    struct Case {
        BankEntryKind kind;
        const char* sno;
        const char* details;
        const char* amount;
        qint64 bank;
        const char* text;
        const char* title;
    };
    // An empty number is reported as SNO for a deposit but as BID for a withdrawal; details of one
    // space count as empty; amounts 0 and empty both fail; bank 9 is not stored.
    const Case cases[] = {
        {BankEntryKind::Deposit, "", "x", "5", 1, "Fill the box Please", "SNO"},
        {BankEntryKind::Withdrawal, "", "x", "5", 1, "Fill the box Please", "BID"},
        {BankEntryKind::Deposit, "1", " ", "5", 1, "Fill the box Please", "Details"},
        {BankEntryKind::Deposit, "1", "x", "0", 1, "Enter the Amount, please", "Null Value"},
        {BankEntryKind::Deposit, "1", "x", "", 1, "Enter the Amount, please", "Null Value"},
        {BankEntryKind::Deposit, "1", "x", "5", 9,
         "Bank does not exist. Enter the Bank Name, please", "Bank ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared per case, so the count of one message applies to that case alone.
        dialogs.shown.clear();
        BankBook b = make();
        b.open();
        // The choice text is the key followed by spaces and a name.
        b.chooseBank(QString::number(c.bank) + "     X");
        b.entry(c.kind).sno = c.sno;
        b.entry(c.kind).details = c.details;
        b.entry(c.kind).amount = c.amount;
        EXPECT_FALSE(b.saveEntry(c.kind));
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        EXPECT_EQ(count(db(), "BStat"), 0);
    }
}

// A bank without a contact is refused; after that is filled, the list shows the two seeded banks
// and UBL.
TEST_P(BankBookTest, BanksAreSavedAndOnlyEmptyOnesDeleted) {
    BankBook b = make();
    b.open();
    EXPECT_EQ(b.bank.code, 3);
    b.bank.name = "UBL";
    b.bank.accNo = "333";
    b.bank.title = "Shop";
    EXPECT_FALSE(b.saveBank());
    EXPECT_EQ(dialogs.shown.last().text, "Enter the Box please");
    EXPECT_EQ(dialogs.shown.last().title, "Contact");
    b.bank.contact = "0300";
    ASSERT_TRUE(b.saveBank());
    EXPECT_EQ(b.bankList().rowCount(), 3);

    // One statement row attached to bank 1 makes that bank undeletable.
    db().run("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal) VALUES "
             "(1, 1, ?, 'x', 5, 0, 5)",
             {kToday});
    // Index 0 loads HBL, bank 1, which has the attached row.
    ASSERT_TRUE(b.loadBank(0));
    EXPECT_FALSE(b.deleteBank());
    EXPECT_EQ(dialogs.shown.last().text,
              "Bank Can not be deleted. Some records are attached to the Bank.");
    // Index 2 is the newly saved UBL, which has no statement rows, so it is deleted.
    ASSERT_TRUE(b.loadBank(2));
    EXPECT_TRUE(b.deleteBank());
    EXPECT_EQ(count(db(), "Bank"), 2);
    // A code that matches no stored bank is refused with its own message.
    b.bank.code = 42;
    EXPECT_FALSE(b.deleteBank());
    EXPECT_EQ(dialogs.shown.last().text, "Enter a valid Bank  please");
}

// Trace: +1000 on 10 Feb (1000), −200 on 20 Feb (800), +500 on 2 Mar (1300), −100 on 4 Mar (1200).
TEST_P(BankBookTest, TheStatementKeepsRunningBalancesAndItsOpeningBalance) {
    BankBook b = make();
    b.open();
    b.showTab(BankTab::Deposit);
    enter(b, BankEntryKind::Deposit, "1000", QDate(2021, 2, 10));
    enter(b, BankEntryKind::Withdrawal, "200", QDate(2021, 2, 20));
    enter(b, BankEntryKind::Deposit, "500", QDate(2021, 3, 2));
    enter(b, BankEntryKind::Withdrawal, "100", QDate(2021, 3, 4));

    b.showTab(BankTab::Report);
    // Opening the report tab sets From to the first of the clock's month and selects bank 1.
    EXPECT_EQ(b.from, QDate(2021, 3, 1));
    EXPECT_EQ(b.statementBank, "1     HBL");
    struct Case {
        BankStatementType type;
        QDate from;
        QList<int> balances;
        const char* opening;
    };
    // All from 1 March lists 2 and 4 March with their stored balances and opens at 800, the
    // balance left after the February rows; Deposit from 15 February lists only 2 March.
    const Case cases[] = {
        {BankStatementType::All, QDate(2021, 3, 1), {1300, 1200}, "800"},
        // Withdrawals alone still show the balance after the deposits.
        {BankStatementType::Withdrawal, QDate(2021, 2, 1), {800, 1200}, " 0"},
        {BankStatementType::Deposit, QDate(2021, 2, 15), {1300}, "1000"},
    };
    for (const Case& c : cases) {
        b.type = c.type;
        b.from = c.from;
        b.showStatement();
        QList<int> shown;
        // Column 6 of the statement model holds the stored balance.
        for (int r = 0; r < b.statement().rowCount(); ++r)
            shown << static_cast<int>(
                Money::fromVariant(b.statement().data(b.statement().index(r, 6), Qt::EditRole))
                    .roundedWhole());
        EXPECT_EQ(shown, c.balances);
        // The printed report has one row per listed row, and its second heading value carries the
        // opening balance.
        const Report report = b.statementReport({});
        EXPECT_EQ(report.rows.size(), c.balances.size());
        ASSERT_GE(report.layout.headingValues.size(), 2);
        EXPECT_EQ(report.layout.headingValues[1].caption, "Opening Balance : ");
        EXPECT_EQ(report.layout.headingValues[1].value, c.opening);
    }
}

TEST_P(BankBookTest, AFailingBalanceRecalculationLeavesNoEntryBehind) {
    BankBook b = make();
    b.open();
    b.showTab(BankTab::Deposit);
    enter(b, BankEntryKind::Deposit, "1000");
    // From here on, updates of BStat fail.
    refuseUpdates(db(), "BStat");
    b.entry(BankEntryKind::Deposit).details = "second";
    b.entry(BankEntryKind::Deposit).amount = "500";
    // The save must throw DbError and leave only the first row, so a failing balance rewrite keeps
    // no trace of the new entry.
    EXPECT_THROW(b.saveEntry(BankEntryKind::Deposit), DbError);
    EXPECT_EQ(count(db(), "BStat"), 1);
}

// Reads one part of a workbook (a zip file).
QString partOf(const QString& workbook, const QString& part) {
    // unzip -p writes the named archive member to standard output; waitForFinished blocks until
    // the process ends or its default 30-second wait runs out.
    QProcess unzip;
    unzip.start("unzip", {"-p", workbook, part});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

TEST_P(BankBookTest, TheStatementIsExportedAsAWorkbookAndOpened) {
    BankBook b = make();
    b.open();
    b.showTab(BankTab::Report);
    QStringList opened;
    // Records each path the book asks to open and reports success.
    const auto opener = [&](const QString& path) {
        opened << path;
        return true;
    };
    // Nothing listed: nothing written.
    EXPECT_FALSE(b.exportStatement(opener));
    EXPECT_EQ(dialogs.shown.last().text, "Zero records to export");
    EXPECT_TRUE(opened.isEmpty());

    b.showTab(BankTab::Deposit);
    enter(b, BankEntryKind::Deposit, "1250");
    b.showTab(BankTab::Report);
    QTemporaryDir dir;
    const QString path = dir.filePath("statement.xlsx");
    // The queued path answers the save dialog, and QTemporaryDir removes the directory when dir
    // goes out of scope.
    dialogs.files = {path};
    int lastDone = 0, lastTotal = 0;
    ASSERT_TRUE(b.exportStatement(opener, [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    }));
    EXPECT_EQ(opened, QStringList{path});
    // The progress callback's last call reports done equal to total, 7.
    EXPECT_EQ(lastTotal, 7);
    EXPECT_EQ(lastDone, 7);

    const QString strings = partOf(path, "xl/sharedStrings.xml");
    for (const char* text : {"S.NO", "NBR", "Dated", "Det", "Deposite", "Withdrawal", "Balance",
                             "20-Mar-2021", "entry"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    const QString sheet = partOf(path, "xl/worksheets/sheet1.xml");
    // Row 1 holds the headings and row 2 the single entry; a row 3 would mean extra rows were
    // written.
    EXPECT_TRUE(sheet.contains("<row r=\"1\""));
    EXPECT_TRUE(sheet.contains("<row r=\"2\""));
    EXPECT_FALSE(sheet.contains("<row r=\"3\""));
    // The amount is written as a numeric cell value, not as a shared string.
    EXPECT_TRUE(sheet.contains("<v>1250</v>"));
    // Row 1 in bold.
    EXPECT_TRUE(partOf(path, "xl/styles.xml").contains("<b/>"));
}

CELLSTORE_INSTANTIATE_ENGINES(BankBookTest);

} // namespace
