/*
 * Tests ExpenseBook's heads and expenses. New heads get the next free key, and a saved expense
 * keeps a copy of its head's name. The list, search, sums and report follow the chosen date and
 * head filters. The last test covers the entry checks, where each refusal moves focus, the editing
 * of an expense in place, and the confirmed delete. Helpers go through the same clear, fill and
 * save calls as the form.
 */
#include "accounts/ExpenseBook.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;
using namespace cellstore::test;

namespace {

const QDate kToday(2021, 3, 20);

class ExpenseBookTest : public EngineTest {
protected:
    ExpenseBook make(AccountRights rights = AccountRights::all()) {
        return ExpenseBook(db(), dialogs, clock, rights);
    }
    void addHead(ExpenseBook& e, const char* name) {
        // Clears the head form so the save starts from an empty head.
        e.clearHead();
        e.headName = name;
        ASSERT_TRUE(e.saveHead());
    }
    void addExpense(ExpenseBook& e, int head, const QDate& day, const char* amount) {
        e.clear();
        // Head numbers start at 1 while headEntries() is zero-based, so head n is entry n−1.
        e.head = e.headEntries().value(head - 1);
        e.date = day;
        e.details = "bill";
        e.amount = amount;
        ASSERT_TRUE(e.save());
    }
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(kToday, QTime(9, 0))};
};

TEST_P(ExpenseBookTest, AnExpenseKeepsTheHeadsNameOfItsDay) {
    ExpenseBook e = make();
    e.open();
    // On an empty head table the proposed key is 1.
    EXPECT_EQ(e.headId, 1);
    for (const char* name : {"Rent", "Bills", "Tea"})
        addHead(e, name);
    ASSERT_EQ(e.headEntries().size(), 3);
    // The expense goes under head 3, Tea.
    addExpense(e, 3, kToday, "250");
    QSqlQuery q = db().run("SELECT EHead, HName, Amount, Dat FROM Expenses WHERE SNO=1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toString(), "Tea");
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::whole(250));
    // Renaming the head later leaves the stored name.
    ASSERT_TRUE(e.editHead(2));
    e.headName = "Refreshments";
    ASSERT_TRUE(e.saveHead());
    EXPECT_EQ(value(db(), "SELECT HName FROM Expenses WHERE SNO=1").toString(), "Tea");
    EXPECT_EQ(value(db(), "SELECT HName FROM ExpHead WHERE EHead=3").toString(), "Refreshments");
    // After Clear, a new head gets the next free key.
    e.clear();
    EXPECT_EQ(e.headId, 4);
}

TEST_P(ExpenseBookTest, TheListFromADayAndTheSearchWithItsSum) {
    ExpenseBook e = make();
    e.open();
    addHead(e, "Rent");
    addHead(e, "Bills");
    addExpense(e, 1, QDate(2021, 2, 27), "1000");
    addExpense(e, 2, QDate(2021, 3, 3), "120");
    addExpense(e, 1, QDate(2021, 4, 2), "1000"); // a later month is listed too
    // The list holds every expense on or after the day, later months included: 3 Mar (120) and 2
    // Apr (1000), summing to 1120.
    e.setListFrom(QDate(2021, 3, 1));
    EXPECT_EQ(e.list().rowCount(), 2);
    EXPECT_EQ(e.listSum(), "1120");

    struct Case {
        bool byDate, byHead;
        int rows;
        const char* sum;
        const char* dateLine;
        const char* headLine;
    };
    // Date alone keeps 3 Mar (120); head 1 alone keeps 27 Feb and 2 Apr (2000); both leave
    // nothing, summed as "0"; an unused filter reads "All" in the report heading.
    const Case cases[] = {
        {false, false, 3, "2120", "All", "All"},
        {true, false, 1, "120", "From : 01/03/2021   To : 20/03/2021", "All"},
        {false, true, 2, "2000", "All", "1 Rent"},
        {true, true, 0, "0", "From : 01/03/2021   To : 20/03/2021", "1 Rent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        e.byDate = c.byDate;
        e.byHead = c.byHead;
        e.from = QDate(2021, 3, 1);
        e.to = kToday;
        e.searchHead = "1     Rent";
        e.showList();
        EXPECT_EQ(e.found().rowCount(), c.rows);
        EXPECT_EQ(e.foundSum(), c.sum);
        const Report r = e.report({});
        EXPECT_EQ(r.rows.size(), c.rows);
        ASSERT_EQ(r.layout.headingValues.size(), 2);
        EXPECT_EQ(r.layout.headingValues[0].value, c.dateLine);
        EXPECT_EQ(r.layout.headingValues[1].value, c.headLine);
    }
}

TEST_P(ExpenseBookTest, ChecksCorrectionsAndDeletion) {
    ExpenseBook e = make();
    e.open();
    struct Case {
        const char* details;
        const char* amount;
        const char* text;
        ExpenseBox focus;
    };
    // No head yet: the head tab is shown.
    const Case cases[] = {
        {"x", "5", "Enter expense head Please", ExpenseBox::HeadsTab},
    };
    for (const Case& c : cases) {
        e.details = c.details;
        e.amount = c.amount;
        EXPECT_FALSE(e.save());
        EXPECT_EQ(dialogs.shown.last().text, c.text);
        EXPECT_EQ(e.focus(), c.focus);
    }
    // An empty head name is refused, with its own title.
    e.clearHead();
    EXPECT_FALSE(e.saveHead());
    EXPECT_EQ(dialogs.shown.last().text, "Enter Expense Head name please.");
    EXPECT_EQ(dialogs.shown.last().title, "Head Name ");
    addHead(e, "Rent");
    e.head = e.headEntries().value(0);
    // Details of one space count as empty, and each refusal moves focus to the box at fault.
    const Case more[] = {
        {" ", "5", "Enter Details Please", ExpenseBox::Details},
        {"x", "", "Enter Amount Please", ExpenseBox::Amount},
    };
    for (const Case& c : more) {
        e.details = c.details;
        e.amount = c.amount;
        EXPECT_FALSE(e.save());
        EXPECT_EQ(dialogs.shown.last().text, c.text);
        EXPECT_EQ(e.focus(), c.focus);
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(count(db(), "Expenses"), 0);

    addExpense(e, 1, kToday, "300");
    e.clear();
    // edit(0) loads the listed row with its SNO, so the next save rewrites it: the count stays 1
    // and the amount becomes 350.
    ASSERT_TRUE(e.edit(0));
    EXPECT_EQ(e.sno, 1);
    EXPECT_EQ(e.head, "1    Rent");
    EXPECT_EQ(e.amount, "300");
    EXPECT_EQ(e.date, kToday);
    e.amount = "350";
    ASSERT_TRUE(e.save());
    EXPECT_EQ(count(db(), "Expenses"), 1);
    EXPECT_EQ(money(db(), "SELECT Amount FROM Expenses"), Money::whole(350));

    // Deleting asks first; No keeps it, an unknown SNO does nothing.
    EXPECT_FALSE(e.remove());
    EXPECT_EQ(dialogs.shown.last().text, "Are you sure to delete this record?");
    EXPECT_EQ(count(db(), "Expenses"), 1);
    dialogs.answers = {true};
    ASSERT_TRUE(e.remove());
    EXPECT_EQ(count(db(), "Expenses"), 0);
    // The form keeps SNO 1 after the delete.
    EXPECT_EQ(e.sno, 1);
    const auto before = dialogs.shown.size();
    e.sno = 9;
    EXPECT_FALSE(e.remove());
    // An unknown SNO returns false before asking, so no message is added.
    EXPECT_EQ(dialogs.shown.size(), before);
}

CELLSTORE_INSTANTIATE_ENGINES(ExpenseBookTest);

} // namespace
