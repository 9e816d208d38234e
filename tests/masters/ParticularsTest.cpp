/*
 * Tests the particulars master, which has five tabs (companies, models, suppliers, customers and
 * categories), each with an entry panel, a list model and its own table. Helpers map each tab to
 * its table, key column and name column, fill a panel with valid values, and find the list row for
 * a key. The tests walk the panel cycle. clear picks the next key, save validates then inserts or
 * updates, and edit loads a list row. remove asks first and refuses rows other tables refer to,
 * and searches filter the lists and the company choices.
 */
#include "masters/Particulars.h"
#include "database/Money.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;

namespace {

using Tab = ParticularsTab;

// Every tab, for tests that repeat one check over all five.
const Tab kAllTabs[] = {Tab::Company, Tab::Model, Tab::Suppliers, Tab::Customers, Tab::Category};

struct TabTable {
    const char* table;
    const char* key;
    const char* name;
};
// Gives the table, key column and name column behind a tab. Category leaves the switch and takes
// the return after it.
TabTable tableOf(Tab tab) {
    switch (tab) {
    case Tab::Company:
        return {"Company", "CMP", "CName"};
    case Tab::Model:
        return {"DevModels", "MdID", "MdName"};
    case Tab::Suppliers:
        return {"Supplier", "SID", "SName"};
    case Tab::Customers:
        return {"Customer", "CID", "CName"};
    case Tab::Category:
        break;
    }
    return {"Category", "CTID", "CatName"};
}
// Suppliers and customers are the parties, the tabs that also carry address, contact and CNIC.
bool isParty(Tab tab) {
    return tab == Tab::Suppliers || tab == Tab::Customers;
}

class ParticularsTest : public test::EngineTest {
protected:
    ScriptedDialogs dialogs;
    // Held by pointer so open() can replace the screen; the reference it returns stays valid until
    // the next open().
    std::unique_ptr<Particulars> screen;

    Particulars& open(MasterRights rights = {true, true, true}) {
        screen = std::make_unique<Particulars>(db(), dialogs, rights);
        screen->open();
        return *screen;
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return test::value(db(), sql, values);
    }
    int rows(Tab tab) { return test::count(db(), tableOf(tab).table); }
    QString nameOf(Tab tab, qint64 key) {
        const TabTable t = tableOf(tab);
        // Builds, for example, SELECT CName FROM Company WHERE CMP=? with the key bound. A missing
        // row gives an empty string.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(t.name, t.table, t.key),
                     {key})
            .toString();
    }
    // A complete entry panel for a tab; a model needs a company listed first.
    void fill(Particulars& p, Tab tab, const QString& name) {
        ParticularsEntry& e = p.entry(tab);
        e.name = name;
        // value(0) yields an empty string when no company is listed, and the model check refuses
        // that.
        if (tab == Tab::Model) e.company = p.companyEntries().value(0);
        if (isParty(tab)) {
            e.address = "Mall Road";
            e.contact = "0300-1234567";
            e.cnic = "35202-1234567-1";
        }
    }
    void addCompany(qint64 cmp, const QString& name) {
        db().run("INSERT INTO Company (CMP, CName) VALUES (?, ?)", {cmp, name});
    }
    // The list row that shows `key` (-1 when none).
    int rowOf(Particulars& p, Tab tab, qint64 key) {
        GridQueryModel& l = p.list(tab);
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.data(l.index(r, 1), Qt::EditRole).toLongLong() == key) return r;
        return -1;
    }
};

TEST_P(ParticularsTest, KeysStartAtOneAndFollowTheHighestKey) {
    Particulars& p = open();
    // With every table empty, each panel starts at key 1.
    for (Tab tab : kAllTabs)
        EXPECT_EQ(p.entry(tab).key, 1) << tableOf(tab).table;

    addCompany(7, "Nokia");
    addCompany(3, "Apple");
    // clear() recomputes the next key: the highest key, 7, plus 1 gives 8.
    p.clear();
    EXPECT_EQ(p.entry(Tab::Company).key, 8);
    // A gap at the end is reused, one in the middle is not.
    db().run("DELETE FROM Company WHERE CMP=7");
    // With 7 gone the highest key is 3, so the next is 4; the free keys 1 and 2 are skipped.
    p.clear();
    EXPECT_EQ(p.entry(Tab::Company).key, 4);
}

TEST_P(ParticularsTest, SaveInsertsThenASecondSaveUpdatesTheSameRow) {
    // Company 1 exists so the model panel has a company to pick.
    addCompany(1, "Nokia");
    Particulars& p = open();
    for (Tab tab : kAllTabs) {
        SCOPED_TRACE(tableOf(tab).table);
        const int before = rows(tab);
        fill(p, tab, "  First name  ");
        ASSERT_TRUE(p.save(tab));
        const qint64 key = p.entry(tab).key;
        EXPECT_EQ(nameOf(tab, key), "First name"); // stored trimmed
        EXPECT_EQ(rows(tab), before + 1);
        EXPECT_GE(rowOf(p, tab, key), 0) << "the list shows the new row";

        p.entry(tab).name = "Second name";
        ASSERT_TRUE(p.save(tab));
        // A second save keeps both the key and the row count, so it updated the row rather than
        // inserting one.
        EXPECT_EQ(p.entry(tab).key, key);
        EXPECT_EQ(rows(tab), before + 1);
        EXPECT_EQ(nameOf(tab, key), "Second name");
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Another counter (or an invoice creating its customer) stores a row under
// the key this panel shows: Save stores the new row under the next free key,
// says so, and leaves the other row as it was.
TEST_P(ParticularsTest, ARowStoredElsewhereUnderTheShownKeyIsNotOverwritten) {
    addCompany(1, "Nokia");
    Particulars& p = open();
    auto other = scratch().connect();
    for (Tab tab : kAllTabs) {
        SCOPED_TRACE(tableOf(tab).table);
        const TabTable t = tableOf(tab);
        const qint64 shown = p.entry(tab).key;
        // The three-argument arg fills %1 to %3 and leaves %4 and %5 for the next call. The model
        // tab adds a Cmp column set to 1, and the other tabs get empty text, giving for example
        // INSERT INTO Company (CMP, CName) VALUES (?, 'Theirs').
        QString insert = QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (?, 'Theirs'%5)")
                             .arg(t.table, t.key, t.name);
        insert = tab == Tab::Model ? insert.arg(", Cmp", ", 1") : insert.arg("", "");
        // The other connection takes the key the panel is still showing.
        other->run(insert, {shown});
        dialogs.shown.clear();

        fill(p, tab, "Mine");
        ASSERT_TRUE(p.save(tab));
        EXPECT_EQ(nameOf(tab, shown), "Theirs");
        // The panel moves to the next key, shown + 1, and reports the change in one message.
        EXPECT_EQ(p.entry(tab).key, shown + 1);
        EXPECT_EQ(nameOf(tab, shown + 1), "Mine");
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("The ID %1 was taken at another computer meanwhile. This record "
                                 "is saved under the ID %2.")
                      .arg(shown)
                      .arg(shown + 1));

        // The panel now holds that row: saving again updates it, not theirs.
        p.entry(tab).name = "Mine again";
        ASSERT_TRUE(p.save(tab));
        EXPECT_EQ(nameOf(tab, shown), "Theirs");
        EXPECT_EQ(nameOf(tab, shown + 1), "Mine again");
        EXPECT_EQ(dialogs.shown.size(), 1);
    }
}

TEST_P(ParticularsTest, SaveStoresTheModelsCompanyAndThePartysFields) {
    addCompany(4, "Nokia");
    addCompany(9, "Apple");
    Particulars& p = open();
    // The Company list is in name order, the first entry chosen.
    EXPECT_EQ(p.companyEntries(), QStringList({"9     Apple", "4     Nokia"}));
    // Entries read as key, five spaces, then name, sorted by name. So Apple (9) comes before Nokia
    // (4) and is picked first.
    EXPECT_EQ(p.entry(Tab::Model).company, "9     Apple");
    p.entry(Tab::Model).company = "4     Nokia";
    p.entry(Tab::Model).name = "3310";
    ASSERT_TRUE(p.save(Tab::Model));
    // The chosen entry's leading key, 4, is what lands in Cmp.
    EXPECT_EQ(value("SELECT Cmp FROM DevModels WHERE MdID=1").toInt(), 4);

    fill(p, Tab::Customers, "Bilal");
    // The type given on the panel is stored as Typ.
    p.entry(Tab::Customers).type = 1;
    ASSERT_TRUE(p.save(Tab::Customers));
    QSqlQuery q = db().run("SELECT Address, Contact, CNIC, Typ, Balance FROM Customer WHERE CID=1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Mall Road");
    EXPECT_EQ(q.value(1).toString(), "0300-1234567");
    EXPECT_EQ(q.value(2).toString(), "35202-1234567-1");
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 0); // a new party starts with balance 0
}

TEST_P(ParticularsTest, FailedChecksShowTheirMessageAndWriteNothing) {
    struct Case {
        Tab tab;
        // Each case spoils one field after fill() has made the panel valid.
        void (*spoil)(ParticularsEntry&);
        const char* message;
        const char* title;
        EntryBox box;
    };
    const Case cases[] = {
        {Tab::Company, [](ParticularsEntry& e) { e.name = "   "; }, "Enter Company Name please.",
         "Company", EntryBox::Name},
        {Tab::Model, [](ParticularsEntry& e) { e.company.clear(); }, "Enter Company Name please.",
         "Company", EntryBox::Company},
        {Tab::Model, [](ParticularsEntry& e) { e.company = "99     Gone"; },
         "Enter Company Name please.", "Company", EntryBox::Company},
        {Tab::Model, [](ParticularsEntry& e) { e.name.clear(); }, "Enter Model Name please.",
         "Model", EntryBox::Name},
        {Tab::Suppliers, [](ParticularsEntry& e) { e.name = " "; }, "Enter Name please.", "Name",
         EntryBox::Name},
        {Tab::Suppliers, [](ParticularsEntry& e) { e.address.clear(); }, "Enter Address please.",
         "Address", EntryBox::Address},
        {Tab::Customers, [](ParticularsEntry& e) { e.contact = "\t"; }, "Enter Contact please.",
         "Contact", EntryBox::Contact},
        {Tab::Customers, [](ParticularsEntry& e) { e.cnic.clear(); }, "Enter CNIC please.", "CNIC",
         EntryBox::Cnic},
        {Tab::Category, [](ParticularsEntry& e) { e.name.clear(); }, "Enter Category Name please.",
         "Category", EntryBox::Name},
        {Tab::Category, [](ParticularsEntry& e) { e.warranty = "121"; },
         "Enter the warranty in months, from 0 to 120.", "Warranty", EntryBox::Warranty},
        {Tab::Category, [](ParticularsEntry& e) { e.warranty = "-1"; },
         "Enter the warranty in months, from 0 to 120.", "Warranty", EntryBox::Warranty},
    };
    // Company 1 gives the model panel a valid choice to spoil.
    addCompany(1, "Nokia");
    Particulars& p = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.shown.clear();
        const int before = rows(c.tab);
        // fill() resets the name, company and party fields but not the warranty. That is why the
        // two warranty cases come after the Category name case and set their own value.
        fill(p, c.tab, "Name");
        c.spoil(p.entry(c.tab));
        // A failed check returns false, warns once, focuses the box at fault and adds no row.
        // Whitespace counts as empty, and a company entry whose key is missing from Company, such
        // as 99, is refused as well.
        EXPECT_FALSE(p.save(c.tab));
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(p.focus(), c.box);
        EXPECT_EQ(rows(c.tab), before);
    }
}

TEST_P(ParticularsTest, ACategoryKeepsItsWarrantyMonths) {
    Particulars& p = open();
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"", 0}, {" 12 ", 12}, {"120", 120}, {"0", 0}};
    // An empty warranty stores 0, spaces around a number are trimmed, and 0 and 120 are the
    // accepted ends of the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // clear() before each case makes save insert a new category instead of updating the
        // previous one.
        p.clear();
        fill(p, Tab::Category, QStringLiteral("Cat %1").arg(c.typed));
        p.entry(Tab::Category).warranty = QString::fromLatin1(c.typed);
        ASSERT_TRUE(p.save(Tab::Category));
        const qint64 key = p.entry(Tab::Category).key;
        EXPECT_EQ(value("SELECT Warranty FROM Category WHERE CTID=?", {key}).toInt(), c.stored);
        p.clear();
        // Reloading the row through the list shows the stored months as plain number text.
        ASSERT_TRUE(p.edit(Tab::Category, rowOf(p, Tab::Category, key)));
        EXPECT_EQ(p.entry(Tab::Category).warranty, QString::number(c.stored));
    }
    // Changing it updates the row.
    p.entry(Tab::Category).warranty = "6";
    // The panel still holds the last case's row from edit(), so this save updates that row.
    ASSERT_TRUE(p.save(Tab::Category));
    EXPECT_EQ(
        value("SELECT Warranty FROM Category WHERE CTID=?", {p.entry(Tab::Category).key}).toInt(),
        6);
}

TEST_P(ParticularsTest, ARowInUseIsNeverDeleted) {
    struct Case {
        Tab tab;
        const char* reference; // a row that refers to key 1
        bool explained;
    };
    // One case per table that can refer to each master. Only the category refusal comes with an
    // explanation.
    const Case cases[] = {
        {Tab::Company, "INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (5, 'X', 1)", false},
        {Tab::Company, "INSERT INTO Devices (RNDT, CMP) VALUES ('K1', 1)", false},
        {Tab::Model, "INSERT INTO Devices (RNDT, MdID) VALUES ('K1', 1)", false},
        {Tab::Suppliers, "INSERT INTO PurchM (CRD, SID) VALUES (1, 1)", false},
        {Tab::Suppliers, "INSERT INTO PRetM (Crd, SID) VALUES (1, 1)", false},
        {Tab::Suppliers, "INSERT INTO SuppAcc (SNO, SID) VALUES (1, 1)", false},
        {Tab::Customers, "INSERT INTO InvM (InvNo, CID) VALUES (1, 1)", false},
        {Tab::Customers, "INSERT INTO InvR (InvNo, CID) VALUES (1, 1)", false},
        {Tab::Customers, "INSERT INTO CustAcc (SNO, CID) VALUES (1, 1)", false},
        {Tab::Category, "INSERT INTO Devices (RNDT, CTID) VALUES ('K1', 1)", true},
    };
    const char* masters[] = {
        "INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')",
        "INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)",
        "INSERT INTO Supplier (SID, SName) VALUES (1, 'Ali')",
        "INSERT INTO Customer (CID, CName) VALUES (1, 'Bilal')",
        "INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // Empties every table and reloads the five masters, so each case starts with just its own
        // reference to key 1.
        for (const char* table :
             {"Devices", "DevModels", "Company", "Supplier", "Customer", "Category", "PurchM",
              "PRetM", "SuppAcc", "InvM", "InvR", "CustAcc"})
            db().run(QStringLiteral("DELETE FROM %1").arg(table));
        for (const char* sql : masters)
            db().run(sql);
        db().run(c.reference);
        dialogs.shown.clear();
        // Yes is scripted, so a refusal cannot come from a declined question; it must come from
        // the in-use check.
        dialogs.answers = {true};
        Particulars& p = open();
        const int row = rowOf(p, c.tab, 1);
        ASSERT_GE(row, 0);

        // A refused delete keeps the row in the table and at the same list position.
        EXPECT_FALSE(p.remove(c.tab, row));
        EXPECT_EQ(rows(c.tab), 1);
        EXPECT_EQ(rowOf(p, c.tab, 1), row);
        if (c.explained) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].text, "The selected category is in use. Can't delete.");
            EXPECT_EQ(dialogs.shown[0].title, "Delete");
            EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty()); // refused silently, not even asked
        }
    }
}

TEST_P(ParticularsTest, DeleteAsksFirstAndRefillsTheList) {
    addCompany(1, "Nokia");
    addCompany(2, "Apple");
    Particulars& p = open();
    const int row = rowOf(p, Tab::Company, 2);

    // Answering no leaves both rows in place, and the question is the only dialog.
    dialogs.answers = {false};
    EXPECT_FALSE(p.remove(Tab::Company, row));
    EXPECT_EQ(rows(Tab::Company), 2);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Do you want to delete this record?");
    EXPECT_EQ(dialogs.shown[0].title, "Delete");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Question);

    dialogs.answers = {true};
    // After yes the row leaves the table, the list and the company choices alike.
    EXPECT_TRUE(p.remove(Tab::Company, row));
    EXPECT_EQ(rows(Tab::Company), 1);
    EXPECT_EQ(rowOf(p, Tab::Company, 2), -1);
    EXPECT_EQ(p.companyEntries(), QStringList({"1     Nokia"}));
}

TEST_P(ParticularsTest, EditAndDeleteOnAnEmptyListDoNothing) {
    Particulars& p = open();
    for (Tab tab : kAllTabs) {
        // Row 0 of an empty list: both calls fail without a dialog, and the panel keeps key 1.
        EXPECT_FALSE(p.edit(tab, 0));
        EXPECT_FALSE(p.remove(tab, 0));
        EXPECT_EQ(p.entry(tab).key, 1);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_P(ParticularsTest, EditingAPartyKeepsItsTypeAndNeverTouchesItsBalance) {
    for (Tab tab : {Tab::Suppliers, Tab::Customers}) {
        SCOPED_TRACE(tableOf(tab).table);
        const TabTable t = tableOf(tab);
        // The inserted party is the table's only row, so the SELECTs below need no WHERE.
        db().run(QStringLiteral("INSERT INTO %1 (%2, %3, Address, Contact, CNIC, Balance, Typ) "
                                "VALUES (6, 'Walk-in', 'Shop', '0', '0', 1250.5, 1)")
                     .arg(t.table, t.key, t.name));
        Particulars& p = open();
        // edit() loads the key, name and type, and puts focus on the name box.
        ASSERT_TRUE(p.edit(tab, rowOf(p, tab, 6)));
        EXPECT_EQ(p.entry(tab).key, 6);
        EXPECT_EQ(p.entry(tab).name, "Walk-in");
        EXPECT_EQ(p.entry(tab).type, 1);
        EXPECT_EQ(p.focus(), EntryBox::Name);

        p.entry(tab).name = "Counter sale";
        ASSERT_TRUE(p.save(tab));
        EXPECT_EQ(nameOf(tab, 6), "Counter sale");
        EXPECT_EQ(value(QStringLiteral("SELECT Typ FROM %1").arg(t.table)).toInt(), 1);
        // The balance stays 1250.5, which Money holds as 12505000 units, ten thousand units to
        // one.
        EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Balance FROM %1").arg(t.table))),
                  Money::fromUnits(12505000));
    }
}

TEST_P(ParticularsTest, EditingAModelChoosesItsCompanyEvenOutsideTheSearch) {
    addCompany(1, "Nokia");
    addCompany(2, "Samsung");
    db().run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, 'Galaxy', 2)");
    Particulars& p = open();
    // The model search narrows the company choices, so Galaxy's company, Samsung, drops out.
    p.setModelSearch("nok");
    EXPECT_EQ(p.companyEntries(), QStringList({"1     Nokia"}));

    // Row 0 is the only model, Galaxy. Editing it still picks its company, clears the search and
    // focuses the company box.
    ASSERT_TRUE(p.edit(Tab::Model, 0));
    EXPECT_EQ(p.entry(Tab::Model).name, "Galaxy");
    EXPECT_EQ(p.entry(Tab::Model).company, "2     Samsung");
    EXPECT_EQ(p.entry(Tab::Model).search, "");
    EXPECT_EQ(p.focus(), EntryBox::Company);
}

TEST_P(ParticularsTest, SearchesMatchPartOfTheNameIgnoringCaseWithBoundText) {
    addCompany(1, "O'Neil Mobiles");
    addCompany(2, "Nokia");
    for (const char* table : {"Supplier", "Customer"}) {
        const QString key = QString::fromLatin1(table) == "Supplier" ? "SID" : "CID";
        const QString name = QString::fromLatin1(table) == "Supplier" ? "SName" : "CName";
        // Three rows per party table. 'D''Souza' is SQL for D'Souza, and Dsouza has no apostrophe.
        db().run(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, 'D''Souza Traders'), "
                                "(2, 'Ali'), (3, 'Dsouza')")
                     .arg(table, key, name));
    }
    Particulars& p = open();
    for (Tab tab : {Tab::Suppliers, Tab::Customers}) {
        SCOPED_TRACE(tableOf(tab).table);
        EXPECT_EQ(p.list(tab).rowCount(), 3);
        // The search is trimmed and matched case-insensitively against part of the name, so d'sou
        // finds only D'Souza Traders.
        p.setListSearch(tab, " d'sou ");
        ASSERT_EQ(p.list(tab).rowCount(), 1);
        EXPECT_EQ(rowOf(p, tab, 1), 0);
        // Text shaped like SQL is matched as plain text and finds nothing.
        p.setListSearch(tab, "') OR 1=1 --");
        EXPECT_EQ(p.list(tab).rowCount(), 0);
        // An empty search lists every row again.
        p.setListSearch(tab, "");
        EXPECT_EQ(p.list(tab).rowCount(), 3);
    }
    // The model search also picks the first matching company. With no match, both the company list
    // and the choice are empty.
    p.setModelSearch("o'n");
    EXPECT_EQ(p.companyEntries(), QStringList({"1     O'Neil Mobiles"}));
    EXPECT_EQ(p.entry(Tab::Model).company, "1     O'Neil Mobiles");
    p.setModelSearch("xyz");
    EXPECT_TRUE(p.companyEntries().isEmpty());
    EXPECT_TRUE(p.entry(Tab::Model).company.isEmpty());
}

CELLSTORE_INSTANTIATE_ENGINES(ParticularsTest);

} // namespace
