/*
 * Drives PurchaseCard through the fixture's keyboard helpers and checks what a user would see: box
 * texts, locks, focus, dialog messages and titles, grid lines and totals. It also checks what
 * reaches PurchM, Purchase and SuppAcc. Most tests run a table of cases, clearing the card between
 * them and labelling each case with SCOPED_TRACE. The flow runs from supplier to item description,
 * prices and IMEIs, where each finished handset stores one line, and on to save, payment and
 * print. Each step relies on the focus and state the one before it left.
 */
#include "database/Operations.h"
#include "documents/PurchaseCardFixture.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class PurchaseCardTest : public PurchaseCardFixture {};

TEST_P(PurchaseCardTest, OpensCleanWithTheNextNumberAndAFreshHandsetKey) {
    // With purchase 7 saved, reopening gives the highest saved number plus one, 8.
    addPurchase(db(), 7, {});
    card->open();
    EXPECT_EQ(card->cardNumber(), 8);
    EXPECT_EQ(card->date(), "05-Mar-2021");
    EXPECT_EQ(card->state(), State::Clean);
    EXPECT_EQ(card->nextLineNumber(), 1);
    EXPECT_EQ(card->text(B::ItemType), "0    Mobile Device");
    EXPECT_EQ(card->text(B::ItemName), "Mobile Device");
    const QString key = card->text(B::Code);
    // The fresh handset key is 20 characters long and begins with a capital letter.
    EXPECT_EQ(key.size(), 20);
    EXPECT_TRUE(key.at(0).isUpper());
    EXPECT_EQ(card->text(B::Qty), "1");
    EXPECT_EQ(card->text(B::Category), "2     Chargers"); // the first by name
    EXPECT_EQ(card->categories().size(), 2);
    EXPECT_TRUE(card->locked(B::Ime2));
    EXPECT_EQ(card->focus(), B::SupplierCode);
}

TEST_P(PurchaseCardTest, SupplierLookupByCodeOrName) {
    // Supplier 1 owes 700 − 200 = 500, the balance and previous balance that case "1" expects.
    db().run("INSERT INTO SuppAcc (SNO, SID, Dat, RefNo, LOC, AmtDue, AmtPaid) VALUES "
             "(1, 1, '2021-01-01', 0, 0, 700, 200)");
    struct Case {
        QString typed;
        PickList::Kind list;
        QString name;
        qint64 balance;
        PurchaseBox focus;
    };
    for (const Case& c : {
             // The cases are an exact code, a name start matching several suppliers (the pick list
             // in LargeList), a name start matching one, and an unknown number that leaves the
             // name empty and moves to SupplierName.
             Case{"1", PickList::Kind::None, "Ali Traders", 500, B::ItemType},
             Case{"ali", PickList::Kind::Supplier, "", 0, B::LargeList},
             Case{"Ali Br", PickList::Kind::None, "Ali Brothers", 0, B::ItemType},
             Case{"77", PickList::Kind::None, "", 0, B::SupplierName},
         }) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clearing and closing any list before each case keeps one case's list or supplier from
        // carrying into the next.
        card->clearButton();
        card->closePickList();
        enter(B::SupplierCode, c.typed);
        EXPECT_EQ(card->pickList().kind, c.list);
        EXPECT_EQ(card->text(B::SupplierName), c.name);
        EXPECT_EQ(card->balance(), Money::whole(c.balance));
        EXPECT_EQ(card->totals().prevBal, Money::whole(c.balance));
        EXPECT_EQ(card->focus(), c.focus);
    }
    // A found regular supplier's known details are locked, the missing ones open.
    enter(B::SupplierCode, "2");
    // Supplier 2's address is locked, while its CNIC box stays open.
    EXPECT_TRUE(card->locked(B::Address));
    EXPECT_FALSE(card->locked(B::Cnic));
    // The list of several: picking one fixes the quantity and goes to the company.
    enter(B::SupplierCode, "Ali");
    ASSERT_EQ(card->pickList().rows.size(), 2);
    EXPECT_EQ(card->pickList().columns,
              (QStringList{"SID", "Name", "Address", "CNIC", "Contact", "Balance", "PN", "Typ"}));
    // Rows are ordered by name, so index 1 is Ali Traders.
    card->pick(1); // Ali Traders, by name order
    EXPECT_EQ(card->text(B::SupplierCode), "1");
    EXPECT_EQ(card->text(B::Qty), "1");
    EXPECT_TRUE(card->locked(B::Qty));
    EXPECT_EQ(card->focus(), B::CompanyCode);
    EXPECT_FALSE(card->pickList().shown());
}

TEST_P(PurchaseCardTest, ACounterSupplierIsPaidInFull) {
    // Code 9 fills the counter supplier's details and leaves the name editable.
    enter(B::SupplierCode, "9");
    EXPECT_EQ(card->text(B::SupplierName), "General");
    EXPECT_EQ(card->text(B::Address), "Local");
    EXPECT_EQ(card->text(B::Cnic), "000");
    EXPECT_EQ(card->text(B::Contact), "000");
    EXPECT_FALSE(card->locked(B::SupplierName));
    EXPECT_EQ(card->focus(), B::ItemType);
    press(B::ItemType);
    enter(B::ItemName, "Nokia 3310");
    press(B::Category);
    enter(B::CompanyCode, "1");
    enter(B::ModelCode, "1");
    enter(B::Cost, "100");
    enter(B::Sale, "150");
    handset(imei(1), imei(2));
    handset(imei(3), imei(4));
    // For the counter supplier the payment follows the total: 2 handsets × 100 = 200, so the net
    // balance is zero.
    EXPECT_EQ(card->text(B::Payment), "200");
    EXPECT_EQ(card->totals().netBal, Money());
    // Typing a new cost without pressing Enter leaves the payment as it was.
    card->type(B::Cost, "120");
    EXPECT_EQ(card->text(B::Payment), "200");
}

TEST_P(PurchaseCardTest, ChoosingTheItemType) {
    // Switching to an accessory empties the code and name. Switching back to a handset makes a new
    // 20-character key and restores the default name.
    card->chooseItemType(1);
    EXPECT_EQ(card->text(B::Code), "");
    EXPECT_EQ(card->text(B::ItemName), "");
    EXPECT_EQ(card->focus(), B::Code);
    card->chooseItemType(0);
    EXPECT_EQ(card->text(B::Code).size(), 20);
    EXPECT_EQ(card->text(B::ItemName), "Mobile Device");
    // Enter in Code with a handset makes another key: handsets are never looked up.
    const QString key = card->text(B::Code);
    // Enter in Code never looks up a handset; it replaces the key and moves the focus to ItemType.
    press(B::Code);
    EXPECT_NE(card->text(B::Code), key);
    EXPECT_EQ(card->focus(), B::ItemType);
}

TEST_P(PurchaseCardTest, AccessoryLookupByCode) {
    addDevice(db(), "CHG01", 1, {}, 2, 4);
    addDevice(db(), "CHG02", 1, {}, 2, 4);
    addDevice(db(), "PHONE", 0, {imei(1)});
    db().run("UPDATE Devices SET PName='Charger' WHERE RNDT='CHG01'");
    db().run("UPDATE Devices SET PName='Charger for car' WHERE RNDT='CHG02'");
    db().run("UPDATE Devices SET PName='Charger phone' WHERE RNDT='PHONE'");
    card->chooseItemType(1);
    // One match: loaded with no quantity, keeping its category, company and model.
    enter(B::Code, "CHG01");
    EXPECT_EQ(card->text(B::ItemName), "Charger");
    // The quantity stays 0 and unlocked, so the user must type how many are bought.
    EXPECT_EQ(card->text(B::Qty), "0");
    EXPECT_FALSE(card->locked(B::Qty));
    EXPECT_EQ(card->text(B::Category), "2    Chargers");
    // A found accessory keeps its own category, so the category box is disabled.
    EXPECT_FALSE(card->categoryEnabled());
    EXPECT_EQ(card->text(B::CompanyName), "Nokia");
    EXPECT_EQ(card->text(B::ModelName), "3310");
    EXPECT_TRUE(card->locked(B::CompanyCode));
    EXPECT_TRUE(card->locked(B::ModelCode));
    EXPECT_EQ(card->text(B::Cost), "100");
    EXPECT_EQ(card->focus(), B::ItemName);
    // The code is matched against the start of accessories' names only.
    enter(B::Code, "for car");
    EXPECT_EQ(card->text(B::Code), "for car");
    EXPECT_EQ(card->text(B::ItemName), "");
    EXPECT_TRUE(card->categoryEnabled());
    EXPECT_FALSE(card->locked(B::CompanyCode));
    EXPECT_EQ(card->focus(), B::ItemName);
    // Several: the large list of accessories whose names hold the code.
    enter(B::Code, "charger");
    ASSERT_EQ(card->pickList().kind, PickList::Kind::Item);
    EXPECT_EQ(card->focus(), B::LargeList);
    EXPECT_EQ(card->pickList().rows.size(), 2);
    // Index 1 is CHG02. The focus goes to Qty because the name, company and model are already
    // filled.
    card->pick(1);
    EXPECT_EQ(card->text(B::Code), "CHG02");
    EXPECT_EQ(card->text(B::Qty), "0");
    EXPECT_EQ(card->focus(), B::Qty);
    EXPECT_FALSE(card->pickList().shown());
    // A blank code looks nothing up.
    enter(B::Code, " ");
    EXPECT_EQ(card->text(B::ItemName), "");
    EXPECT_FALSE(card->pickList().shown());
}

TEST_P(PurchaseCardTest, ItemNameEnter) {
    addDevice(db(), "CHG01", 1, {}, 2, 4);
    // A handset is never offered as an accessory.
    addDevice(db(), "PHONE", 0, {imei(1)});
    db().run("UPDATE Devices SET PName='Cable tester' WHERE RNDT='PHONE'");
    struct Case {
        int type;
        QString name;
        QString message;
        PurchaseBox focus;
    };
    for (const Case& c :
         {Case{0, "Nokia", "", B::Category}, Case{0, "", "Enter Mobile name please.", B::ItemName},
          Case{1, "", "Enter accessory name please.", B::ItemName},
          Case{1, "Cable", "", B::Category}, Case{1, "chg01", "", B::Qty}}) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.shown.clear();
        card->chooseItemType(c.type);
        // The cost is typed before Enter in ItemName, so each case starts from a filled cost box.
        card->type(B::Cost, "5");
        enter(B::ItemName, c.name);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(card->focus(), c.focus);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(lastTitle(), "Name?");
            EXPECT_EQ(card->text(B::Code).size(), 20); // a fresh key
        }
    }
    EXPECT_EQ(card->text(B::Code), "CHG01"); // found by name, case ignored
    EXPECT_EQ(card->text(B::Qty), "0");
}

TEST_P(PurchaseCardTest, CompanyAndModelLookups) {
    // A second company whose name starts with "Nok" makes "nok" ambiguous, so a small pick list
    // opens.
    db().run("INSERT INTO Company (CMP, CName) VALUES (3, 'Nokia Oyj')");
    enter(B::CompanyCode, "nok");
    ASSERT_EQ(card->pickList().kind, PickList::Kind::Company);
    EXPECT_EQ(card->focus(), B::SmallList);
    // Closing the list returns the focus to the box that opened it.
    card->closePickList();
    EXPECT_EQ(card->focus(), B::CompanyCode);
    enter(B::CompanyCode, "nok");
    card->pick(0);
    EXPECT_EQ(card->text(B::CompanyName), "Nokia");
    EXPECT_EQ(card->focus(), B::ModelCode);
    // A number is a model id of this company only.
    enter(B::ModelCode, "3");
    // Model 3 does not belong to company 1, so nothing is filled.
    EXPECT_EQ(card->text(B::ModelName), "");
    enter(B::ModelCode, "2");
    EXPECT_EQ(card->text(B::ModelName), "3310i");
    // Two Lumia models belong to company 1 and one to company 2, so the list for company 1 holds 2
    // rows.
    db().run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (5, 'Lumia 520', 1), "
             "(6, 'Lumia 630', 1), (7, 'Lumia 730', 2)");
    enter(B::ModelCode, "lumia");
    ASSERT_EQ(card->pickList().kind, PickList::Kind::Model);
    EXPECT_EQ(card->pickList().rows.size(), 2);
    card->pick(1);
    EXPECT_EQ(card->text(B::ModelName), "Lumia 630");
    EXPECT_EQ(card->text(B::Qty), "1");
    EXPECT_TRUE(card->locked(B::Qty));
    EXPECT_EQ(card->focus(), B::Cost);
    // A name with one match fills the code directly, 2 for Samsung. "a1" likewise fills A10 with
    // no list.
    enter(B::CompanyCode, "samsung");
    EXPECT_EQ(card->text(B::CompanyCode), "2");
    enter(B::ModelCode, "a1");
    EXPECT_EQ(card->text(B::ModelName), "A10");
    EXPECT_EQ(card->focus(), B::Cost);
    // An empty small list goes back to the company.
    enter(B::CompanyCode, "1");
    enter(B::ModelCode, "lumia");
    // pick(-1) picks no row, and the focus goes back to CompanyCode.
    card->pick(-1);
    EXPECT_EQ(card->focus(), B::CompanyCode);
}

TEST_P(PurchaseCardTest, PriceChecksOnEnter) {
    struct Case {
        QString cost, sale, name;
        QString message;
        PurchaseBox focus;
    };
    for (const Case& c :
         {Case{"0", "150", "Nokia", "Enter cost price please.", B::Cost},
          Case{"100", "", "Nokia", "Enter Sale price, please.", B::Sale},
          Case{"100", "150", " ", "Enter Item name please.", B::ItemName},
          Case{"100", "100", "Nokia", "Sale price should be greater than Cost price.", B::Sale},
          Case{"100", "150", "Nokia", "", B::Ime1}}) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.shown.clear();
        card->type(B::ItemName, c.name);
        enter(B::Cost, c.cost);
        // With a zero cost the focus stays in Cost, so Sale is not entered.
        if (c.cost != "0") enter(B::Sale, c.sale);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(card->focus(), c.focus);
    }
    // Reaching Ime1 adds no line; a line is stored only once an IMEI is entered.
    EXPECT_EQ(lines(), 0);
}

TEST_P(PurchaseCardTest, TheKeyOfASavedItemIsReplacedOnEnterInSalePrice) {
    startHandsets();
    const QString key = card->text(B::Code);
    // Saving a device under the card's key makes that key taken, so Enter in Sale must make a new
    // one.
    addDevice(db(), key);
    enter(B::Sale, "150");
    EXPECT_NE(card->text(B::Code), key);
}

TEST_P(PurchaseCardTest, ImeiChecksOnEnter) {
    addDevice(db(), "INSTOCK", 0, {imei(90), imei(91)});
    // INSTOCK holds IMEIs 90 and 91, and SOLD holds IMEI 92 with no stock.
    addDevice(db(), "SOLD", 0, {imei(92)}, 1, 0);
    struct Case {
        int setting;
        QString ime1;
        QString message;
        QString title;
        PurchaseBox focus;
        int lines;
        QString left; // IME1 afterwards
    };
    const QString invalid = "Invalid IME. Please enter correct IME of 15 Degits.";
    for (const Case& c : {
             // With one IMEI per handset, Enter in IME1 completes a second line and clears IME1;
             // with two, the focus moves to IME2.
             Case{1, imei(5), "", "", B::Ime1, 2, ""},
             Case{2, imei(5), "", "", B::Ime2, 1, imei(5)},
             Case{2, imei(92), "", "", B::Ime2, 1, imei(92)}, // sold: not in stock
             Case{2, "35693803000001", invalid, "IME Invalid", B::Ime1, 1, ""},
             Case{2, "35693803000001A", invalid, "IME Invalid", B::Ime1, 1, ""},
             Case{2, "", invalid, "IME Invalid", B::Ime1, 1, ""},
             Case{2, imei(1), "IMEI : " + imei(1) + " already enetered in this purchase card.",
                  "Double Entry", B::Ime1, 1, imei(1)},
             Case{2, imei(91), "IMEI already presnt instock", "Present", B::Ime1, 1, imei(91)},
         }) {
        SCOPED_TRACE(c.ime1.toStdString() + " with setting " + std::to_string(c.setting));
        values.MaxImeiCount = 2;
        card->clearButton();
        dialogs.answers = {true};
        // The second clear, with a Yes queued, wipes the line left by the previous case, so each
        // case starts from an empty card.
        card->clearButton();
        startHandsets();
        handset(imei(1), imei(2)); // one line on the card
        // The setting changes only after the first line is stored, so it affects only the IMEI
        // under test.
        values.MaxImeiCount = c.setting;
        dialogs.shown.clear();
        enter(B::Ime1, c.ime1);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(lastTitle(), c.title);
        EXPECT_EQ(card->focus(), c.focus);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(card->text(B::Ime1), c.left);
    }
    // Enter in an empty second box tells how to finish a handset with one IMEI.
    values.MaxImeiCount = 2;
    enter(B::Ime1, imei(7));
    enter(B::Ime2, "");
    EXPECT_EQ(lastMessage(), "Invalid IME. Please enter correct IME of 15 Degits, or press + in "
                             "the box to finish a handset with fewer IMEIs.");
}

TEST_P(PurchaseCardTest, TheSameImeiTwiceOnOneHandsetIsRefused) {
    startHandsets();
    enter(B::Ime1, imei(1));
    // The same IMEI in both boxes is refused; the focus stays in IME2 and no line is added.
    enter(B::Ime2, imei(1));
    EXPECT_EQ(lastMessage(), "IMEI already entered. Try another please.");
    EXPECT_EQ(lastTitle(), "Double");
    EXPECT_EQ(card->focus(), B::Ime2);
    EXPECT_EQ(lines(), 0);
    // Leaving a box that repeats another one pulls the cursor back.
    EXPECT_FALSE(card->leaveIme(2));
    card->type(B::Ime2, imei(2));
    EXPECT_TRUE(card->leaveIme(2));
    addDevice(db(), "INSTOCK", 0, {imei(3)});
    card->type(B::Ime2, imei(3));
    EXPECT_FALSE(card->leaveIme(2));
    EXPECT_EQ(lastMessage(),
              "This mobile device IME is already present is stock. Cannot receive again.");
}

TEST_P(PurchaseCardTest, PlusFinishesAHandsetWithFewerImeis) {
    startHandsets();
    enter(B::Ime1, imei(1));
    press(B::Ime2, Key::Plus); // first empty box
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(card->gridLines()[0].ime2, "");
    // "+" right after IME1, checked like Enter.
    card->type(B::Ime1, "12345");
    press(B::Ime1, Key::Plus);
    EXPECT_EQ(lastTitle(), "IME Invalid");
    card->type(B::Ime1, imei(1));
    press(B::Ime1, Key::Plus);
    EXPECT_EQ(lastTitle(), "Double Entry");
    card->type(B::Ime1, imei(2));
    press(B::Ime1, Key::Plus);
    EXPECT_EQ(lines(), 2);
    // "+" in an empty IME1 meets the line's own check.
    press(B::Ime1, Key::Plus);
    EXPECT_EQ(lastMessage(), "Enter IMEI1 code please.");
    EXPECT_EQ(lines(), 2);
}

TEST_P(PurchaseCardTest, TenHandsetsGiveTenLinesWithTheirOwnKeys) {
    startHandsets();
    QStringList keys;
    for (int i = 1; i <= 10; ++i) {
        // Each line takes the key shown at the moment the handset is finished, and a fresh key is
        // made for the next one.
        keys << card->text(B::Code);
        handset(imei(2 * i), imei(2 * i + 1));
        EXPECT_EQ(card->focus(), B::Ime1);
        EXPECT_EQ(card->nextLineNumber(), i + 1);
    }
    ASSERT_EQ(lines(), 10);
    QStringList stored;
    for (const BufferLine& l : card->gridLines()) {
        // The grid lists the newest line first, so prepending restores the order of entry.
        stored.prepend(l.rndt);
        EXPECT_EQ(l.qty, 1);
        EXPECT_EQ(l.cost, Money::whole(100));
        EXPECT_EQ(l.sale, Money::whole(150));
        EXPECT_EQ(l.catName, "1     Phones");
        EXPECT_EQ(l.itm, 0);
    }
    EXPECT_EQ(stored, keys);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 10);
    EXPECT_EQ(card->gridLines()[0].sno, 10); // newest first
    EXPECT_EQ(card->totals().lines, 10);
    // The totals are 10 × cost 100 = 1000 and 10 × sale 150 = 1500.
    EXPECT_EQ(card->totals().total, Money::whole(1000));
    EXPECT_EQ(card->totals().sale, Money::whole(1500));
    EXPECT_EQ(card->state(), State::Unsaved);
}

TEST_P(PurchaseCardTest, ChecksBeforeALineIsAdded) {
    struct Case {
        PurchaseBox box;
        QString text;
        QString message;
        QString title;
    };
    for (const Case& c : {
             // Each case spoils one box of a valid handset description, then "+" tries to store
             // the line. A sale of 99 is below the cost of 100 and sends the focus to Cost.
             Case{B::CompanyName, " ", "Complete the entry please.", "Incomplete"},
             Case{B::ModelCode, "", "Complete the entry please.", "Incomplete"},
             Case{B::Category, "", "Complete the entry please.", "Incomplete"},
             Case{B::ItemName, "", "Enter Item Name Please.", "Name"},
             Case{B::Cost, "0", "Enter cost price, please.", "Cost"},
             Case{B::Sale, "0", "Enter Sale price, please.", "Sale"},
             Case{B::Sale, "99", "Cost price should not be greater than sale price, please.",
                  "Invalid Price"},
         }) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.answers = {true};
        card->clearButton();
        startHandsets();
        card->type(c.box, c.text);
        card->type(B::Ime1, imei(1));
        press(B::Ime1, Key::Plus);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(lastTitle(), c.title);
        EXPECT_EQ(card->focus(), c.box == B::Sale && c.text == "99" ? B::Cost : c.box);
        EXPECT_EQ(lines(), 0);
    }
    // An accessory needs a code and a quantity.
    accessory("", 2, 10, 15);
    EXPECT_EQ(lastMessage(), "Enter Itemcode Please.");
    accessory("CHG", 0, 10, 15);
    EXPECT_EQ(lastMessage(), "Enter Quantity Please.");
    EXPECT_EQ(card->focus(), B::Qty);
    EXPECT_EQ(lines(), 0);
    // The quantity and price boxes hold 4 and 9 digits: what a shop can mean.
    card->type(B::Qty, "922337");
    card->type(B::Cost, "10000000000");
    card->type(B::Sale, "12345678901");
    EXPECT_EQ(card->text(B::Qty), "9223");
    EXPECT_EQ(card->text(B::Cost), "100000000");
    EXPECT_EQ(card->text(B::Sale), "123456789");
    // Net is Qty × Cost: 9223 × 100000000 = 922300000000.
    EXPECT_EQ(card->text(B::Net), "922300000000");
}

TEST_P(PurchaseCardTest, ASalePriceEqualToTheCostPassesOnlyWhenTheLineIsAdded) {
    startHandsets();
    // Enter in Sale refuses a sale equal to the cost, yet the line is still stored when the IMEIs
    // complete it.
    enter(B::Sale, "100");
    EXPECT_EQ(lastTitle(), "Sale");
    EXPECT_EQ(card->focus(), B::Sale);
    handset(imei(1), imei(2));
    EXPECT_EQ(lines(), 1);
}

TEST_P(PurchaseCardTest, TheSameAccessoryTwiceLeavesOneLine) {
    enter(B::SupplierCode, "1");
    accessory("CHG", 2, 10, 15);
    // Storing an accessory sends the focus back to Code and resets Qty to 0.
    EXPECT_EQ(card->focus(), B::Code);
    EXPECT_EQ(card->text(B::Qty), "0");
    accessory("CHG", 5, 12, 16);
    ASSERT_EQ(lines(), 1);
    const BufferLine l = card->gridLines()[0];
    EXPECT_EQ(l.sno, 1);
    EXPECT_EQ(l.qty, 5);
    EXPECT_EQ(l.cost, Money::whole(12));
    EXPECT_EQ(l.net, Money::whole(60));
    EXPECT_EQ(l.itm, 1);
}

TEST_P(PurchaseCardTest, DeletingAndTakingBackLines) {
    startHandsets();
    for (int i = 1; i <= 3; ++i)
        handset(imei(2 * i), imei(2 * i + 1));
    // Deleting line 2 renumbers line 3; the next line still takes 4.
    dialogs.answers = {false};
    // Answering No keeps all three lines.
    card->deleteLine(2);
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(lastMessage(), "Do you want to delete the selected record?");
    dialogs.answers = {true};
    card->deleteLine(2);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(card->gridLines()[0].sno, 2);
    EXPECT_EQ(card->gridLines()[0].ime1, imei(6));
    EXPECT_EQ(card->nextLineNumber(), 4);
    handset(imei(8), imei(9));
    EXPECT_EQ(card->gridLines()[0].sno, 4);
    EXPECT_EQ(card->nextLineNumber(), 5);
    // A line taken back changes in place: same key, same number.
    const BufferLine first = card->gridLines().back();
    // Taking a line back fills the boxes from it, highlights Cost and puts the focus there.
    card->takeBack(first.sno);
    EXPECT_TRUE(card->editingLine());
    EXPECT_TRUE(card->highlighted(B::Cost));
    EXPECT_EQ(card->focus(), B::Cost);
    EXPECT_EQ(card->text(B::Ime1), imei(2));
    enter(B::Cost, "90");
    enter(B::Sale, "150");
    EXPECT_EQ(card->text(B::Code), first.rndt); // no fresh key while editing
    enter(B::Ime1, imei(2));
    enter(B::Ime2, imei(3));
    // The line is updated in place, so there are still three lines and the next number stays 5.
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(card->gridLines().back().rndt, first.rndt);
    EXPECT_EQ(card->gridLines().back().sno, 1);
    EXPECT_EQ(card->gridLines().back().cost, Money::whole(90));
    EXPECT_FALSE(card->editingLine());
    EXPECT_EQ(card->nextLineNumber(), 5);
}

TEST_P(PurchaseCardTest, SaveChecks) {
    struct Case {
        QString code, name, address;
        QString message;
        PurchaseBox focus;
    };
    for (const Case& c : {
             // The cases are an empty code, a non-numeric code, code zero, a blank name and an
             // empty address. Each one stops the save with a single Supplier dialog, and no PurchM
             // row is written.
             Case{"", "Ali", "Road", "Enter Supplier Code please.", B::SupplierCode},
             Case{"1a", "Ali", "Road", "Enter correc Code please.", B::SupplierCode},
             Case{"0", "Ali", "Road", "Enter correc Code please.", B::SupplierCode},
             Case{"1", " ", "Road", "Enter Supplier Name, please.", B::SupplierName},
             Case{"1", "Ali", "", "Enter Supplier Address, please.", B::Address},
         }) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.answers = {true};
        card->clearButton();
        startHandsets();
        handset(imei(1), imei(2));
        card->type(B::SupplierCode, c.code);
        card->type(B::SupplierName, c.name);
        card->type(B::Address, c.address);
        dialogs.shown.clear();
        card->save();
        // Only one dialog is shown, so a failed check never reaches the confirmation question.
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(lastTitle(), "Supplier");
        EXPECT_EQ(card->focus(), c.focus);
        EXPECT_EQ(count(db(), "PurchM"), 0);
    }
    // Saying No writes nothing either.
    card->type(B::Address, "Hall Road");
    card->save();
    EXPECT_EQ(lastMessage(), "Do you want to save this purchase?");
    EXPECT_EQ(count(db(), "PurchM"), 0);
    EXPECT_EQ(card->state(), State::Unsaved);
    // An empty card.
    dialogs.answers = {true};
    // The queued Yes lets the clear drop the unsaved line, leaving nothing to save.
    card->clearButton();
    card->save();
    EXPECT_EQ(lastMessage(), "No record to save.");
    EXPECT_EQ(card->focus(), B::Address);
}

TEST_P(PurchaseCardTest, SavingPayingAndPrinting) {
    startHandsets();
    handset(imei(1), imei(2));
    handset(imei(3), imei(4));
    // Printing and paying are both refused until the card is saved.
    card->print();
    EXPECT_EQ(lastMessage(), "Save the invoice and then try print.");
    press(B::Payment);
    EXPECT_EQ(lastMessage(), "Save the purchase first and then receive the amount.");
    EXPECT_EQ(lastTitle(), "Payment?");
    card->type(B::Payment, "50");
    EXPECT_EQ(card->totals().netBal, Money::whole(200)); // typing alone recomputes nothing

    saveYes();
    EXPECT_EQ(card->state(), State::Saved);
    EXPECT_EQ(count(db(), "PurchM"), 1);
    // After the save the balance is 200 − 50 = 150.
    EXPECT_EQ(card->balance(), Money::whole(150));
    EXPECT_EQ(card->totals().netBal, Money::whole(150)); // what the card leaves owing
    EXPECT_EQ(card->balanceCaption(), "New Balance");
    // A saved card disables Save and locks the supplier, and a second save only shows an
    // information message.
    EXPECT_FALSE(card->enabled(PurchaseButton::Save));
    EXPECT_TRUE(card->locked(B::SupplierCode));
    EXPECT_EQ(card->focus(), B::Payment);
    card->save();
    EXPECT_EQ(lastMessage(), "Record already saved.");
    EXPECT_EQ(dialogs.shown.last().icon, MessageIcon::Information);

    enter(B::Payment, "120");
    // The payment of 120 replaces the typed 50 instead of adding to it: 200 − 120 = 80, and
    // SuppAcc records 120 paid.
    EXPECT_EQ(card->balance(), Money::whole(80));
    EXPECT_EQ(card->totals().netBal, Money::whole(80));
    EXPECT_EQ(card->focus(), B::SupplierCode);
    EXPECT_EQ(Money::fromVariant(value(db(), "SELECT AmtPaid FROM SuppAcc WHERE RefNo=1")),
              Money::whole(120));

    card->print();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].crd, 1);
    EXPECT_EQ(printed[0].supplierName, "Ali Traders");
    // The print joins CNIC and contact, with the contact in parentheses.
    EXPECT_EQ(printed[0].cnicContact, "35202-1 (0300-1)");
    EXPECT_EQ(printed[0].date, "05-Mar-2021");
    EXPECT_EQ(printed[0].time, "10:15:30 AM");
    EXPECT_TRUE(printed[0].heading);
    card->follow(DocumentOutlet::Statement);
    // The statement hook receives supplier id 1.
    EXPECT_EQ(statements, (std::vector<qint64>{1}));

    // A saved card clears without a question, and takes the next number.
    const auto asked = dialogs.shown.size();
    card->clearButton();
    // No dialog is shown, because a saved card clears without asking.
    EXPECT_EQ(dialogs.shown.size(), asked);
    EXPECT_EQ(card->cardNumber(), 2);
    EXPECT_TRUE(card->enabled(PurchaseButton::Save));
    EXPECT_EQ(card->balanceCaption(), "New Balance");
    card->follow(DocumentOutlet::Statement); // no supplier code
    EXPECT_EQ(statements.size(), 1u);
}

TEST_P(PurchaseCardTest, ClearAndCloseAskWhileLinesAreUnsaved) {
    // A clean card closes without asking.
    EXPECT_TRUE(card->close());
    startHandsets();
    handset(imei(1), imei(2));
    dialogs.answers = {false};
    // Answering No keeps the card open; a No to clear keeps the line, and a Yes empties it back to
    // Clean.
    EXPECT_FALSE(card->close());
    EXPECT_EQ(lastMessage(), "This record is not saved. Do you want to close it?");
    dialogs.answers = {false};
    card->clearButton();
    EXPECT_EQ(lastMessage(), "This record is not saved. Do you want to clear it?");
    EXPECT_EQ(lines(), 1);
    dialogs.answers = {true};
    card->clearButton();
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(card->state(), State::Clean);
    EXPECT_EQ(card->focus(), B::SupplierCode);
}

TEST_P(PurchaseCardTest, EditingASavedCard) {
    startHandsets();
    handset(imei(1), imei(2));
    accessory("CHG", 3, 10, 15);
    card->type(B::Payment, "40");
    saveYes();
    // The clock moves three days, so the reloaded date must come from the saved card, not from
    // now.
    clock.set(clock.now().addDays(3));
    card->clearButton();

    card->editCard(1);
    EXPECT_TRUE(card->editingCard());
    EXPECT_EQ(card->state(), State::Clean);
    EXPECT_EQ(card->cardNumber(), 1);
    EXPECT_EQ(card->date(), "05-Mar-2021");
    EXPECT_EQ(card->text(B::SupplierName), "Ali Traders");
    EXPECT_EQ(card->text(B::Payment), "40");
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(card->nextLineNumber(), 3);
    EXPECT_FALSE(card->totals().prevBal);
    EXPECT_FALSE(card->totals().netBal);
    // On a loaded card the previous and net balances are zero, and gTotal is 100 + 3 × 10 = 130.
    EXPECT_EQ(card->totals().gTotal, Money::whole(130));
    EXPECT_EQ(card->focus(), B::Code);
    // Lines of a card just loaded can be neither taken back nor deleted, nor paid on.
    card->takeBack(1);
    EXPECT_FALSE(card->editingLine());
    dialogs.shown.clear();
    card->deleteLine(1);
    press(B::Payment);
    // Taking back, deleting and paying all do nothing on the just-loaded card, not even show a
    // dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Print works on the loaded card.
    card->print();
    EXPECT_EQ(printed.size(), 1u);

    describeHandset();
    enter(B::Ime1, imei(5));
    enter(B::Ime2, imei(6));
    ASSERT_EQ(lines(), 3);
    // Adding a handset makes the card Unsaved, after which the accessory line can be deleted.
    EXPECT_EQ(card->state(), State::Unsaved);
    dialogs.answers = {true};
    card->deleteLine(2); // the accessory
    EXPECT_EQ(lines(), 2);
    saveYes();
    // Saving again keeps number 1 and the original date and leaves two Purchase rows. The removed
    // charger's stock returns to 0, and the earlier payment of 40 stays.
    EXPECT_EQ(card->cardNumber(), 1);
    EXPECT_EQ(count(db(), "PurchM"), 1);
    EXPECT_EQ(value(db(), "SELECT Dat FROM PurchM WHERE CRD=1").toDate(), QDate(2021, 3, 5));
    EXPECT_EQ(value(db(), "SELECT COUNT(*) FROM Purchase WHERE Crd=1").toInt(), 2);
    EXPECT_EQ(deviceQty(db(), "CHG"), 0);
    EXPECT_EQ(Money::fromVariant(value(db(), "SELECT AmtPaid FROM SuppAcc WHERE RefNo=1")),
              Money::whole(40));
    // A card that does not exist loads nothing.
    card->editCard(99);
    EXPECT_FALSE(card->editingCard());
    EXPECT_EQ(lines(), 0);
}

TEST_P(PurchaseCardTest, ANumberSavedElsewhereIsReported) {
    startHandsets();
    handset(imei(1), imei(2));
    // Purchase 1 is saved elsewhere before this save, so the card is saved as 2 and the Saved
    // dialog says so.
    addPurchase(db(), 1, {});
    saveYes();
    EXPECT_EQ(card->cardNumber(), 2);
    EXPECT_EQ(lastTitle(), "Saved");
    EXPECT_TRUE(lastMessage().contains("card # 2"));
}

TEST_P(PurchaseCardTest, AFailedSaveKeepsTheCardUnsaved) {
    startHandsets();
    handset(imei(1), imei(2));
    // With SuppAcc renamed the save fails with an Error dialog. No PurchM row remains, the card
    // stays Unsaved, and a retry after the rename succeeds.
    db().run("ALTER TABLE SuppAcc RENAME TO Unreachable");
    saveYes();
    db().run("ALTER TABLE Unreachable RENAME TO SuppAcc");
    EXPECT_EQ(lastTitle(), "Error");
    EXPECT_EQ(card->state(), State::Unsaved);
    EXPECT_TRUE(card->enabled(PurchaseButton::Save));
    EXPECT_EQ(count(db(), "PurchM"), 0);
    saveYes();
    EXPECT_EQ(card->state(), State::Saved);
}

TEST_P(PurchaseCardTest, ButtonsFollowTheRights) {
    // Rights {false, true, false} disable Save, Rep and Acc, while Print, PurchaseView, Clear and
    // Close stay enabled.
    card->setRights({false, true, false}, 3);
    EXPECT_FALSE(card->enabled(PurchaseButton::Save));
    EXPECT_TRUE(card->enabled(PurchaseButton::Print));
    EXPECT_TRUE(card->enabled(PurchaseButton::PurchaseView));
    EXPECT_FALSE(card->enabled(PurchaseButton::Rep));
    EXPECT_FALSE(card->enabled(PurchaseButton::Acc));
    EXPECT_TRUE(card->enabled(PurchaseButton::Clear));
    EXPECT_TRUE(card->enabled(PurchaseButton::Close));
}

TEST_P(PurchaseCardTest, KeysMoveTheCursor) {
    struct Case {
        PurchaseBox from;
        Key key;
        PurchaseBox to;
    };
    // Enter moves forward and Left or Up moves back. Each move starts from setFocus so the cases
    // do not depend on one another.
    for (const Case& c :
         {Case{B::SupplierName, Key::Enter, B::Address},
          Case{B::SupplierName, Key::Left, B::SupplierCode},
          Case{B::Address, Key::Up, B::SupplierName}, Case{B::Contact, Key::Enter, B::ItemType},
          Case{B::ItemType, Key::Enter, B::ItemName}, Case{B::ItemType, Key::Left, B::Code},
          Case{B::ItemName, Key::Up, B::Contact}, Case{B::Category, Key::Enter, B::CompanyCode},
          Case{B::CompanyCode, Key::Left, B::Category},
          Case{B::ModelCode, Key::Left, B::CompanyCode}, Case{B::Qty, Key::Enter, B::Cost},
          Case{B::Cost, Key::Left, B::ModelCode}, Case{B::Sale, Key::Left, B::Cost},
          Case{B::Ime2, Key::Left, B::Ime1}, Case{B::Ime1, Key::Up, B::ItemType}}) {
        card->setFocus(c.from);
        EXPECT_TRUE(card->key(c.from, c.key));
        EXPECT_EQ(card->focus(), c.to) << static_cast<int>(c.from);
    }
    // Left in Qty is not handled, so key() returns false.
    EXPECT_FALSE(card->key(B::Qty, Key::Left));
}

CELLSTORE_INSTANTIATE_ENGINES(PurchaseCardTest);

} // namespace
