// The invoice screen's item entry: lookups, the checks of a line in their
// order, Counter customers and the totals.
#include "documents/InvoiceData.h"
#include "support/TestDatabase.h"

#include <optional>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

// The Counter is built in SetUp, after the shop exists, and is not built at all when the base
// setup stops early; inv() and dialogs() reach its document and its scripted dialogs.
class InvoiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
        counter = std::make_unique<Counter>(db());
    }
    StockDocument& inv() { return counter->doc; }
    ScriptedDialogs& dialogs() { return counter->dialogs; }

    std::unique_ptr<Counter> counter;
};

TEST_P(InvoiceTest, AScannedImeiFindsItsHandsetWithQuantityOneLocked) {
    // A known customer's name is filled in and locked, and the cursor moves on to the item search.
    counter->enter(B::CustomerCode, "1");
    EXPECT_EQ(inv().text(B::CustomerName), "Bilal Ahmed");
    EXPECT_TRUE(inv().locked(B::CustomerName));
    EXPECT_EQ(inv().focus(), B::Search);

    // The second IMEI finds the handset as the first does.
    counter->enter(B::Search, invoiceImei(2));
    EXPECT_EQ(inv().text(B::Code), "H1");
    EXPECT_EQ(inv().text(B::Search), "Nokia 3310 Black");
    EXPECT_EQ(inv().text(B::CompanyName), "Nokia");
    EXPECT_EQ(inv().text(B::ModelName), "3310");
    EXPECT_EQ(inv().text(B::Ime1), invoiceImei(1));
    EXPECT_EQ(inv().text(B::Sale), "1200");
    EXPECT_EQ(inv().text(B::Qty), "1");
    EXPECT_TRUE(inv().locked(B::Qty));
    EXPECT_EQ(inv().costLabel(), "C : 1000");
    EXPECT_EQ(inv().itemTypeLabel(), "0");
    EXPECT_EQ(inv().focus(), B::Sale);
    EXPECT_FALSE(inv().pickList().shown());

    // Entering the price adds the line at 1300. The quantity box then resets to "0" and the next
    // line becomes 2.
    counter->enter(B::Sale, "1300");
    ASSERT_EQ(inv().gridLines().size(), 1u);
    EXPECT_EQ(inv().gridLines()[0].net, Money::whole(1300));
    EXPECT_EQ(inv().state(), StockDocument::State::Unsaved);
    EXPECT_EQ(inv().nextLineNumber(), 2);
    EXPECT_EQ(inv().text(B::Qty), "0");
    EXPECT_EQ(inv().focus(), B::Search);
    EXPECT_TRUE(dialogs().shown.isEmpty());
}

TEST_P(InvoiceTest, PartOfANameOpensThePickListInNameOrder) {
    // "3310" matches two items, listed by name: Black before Blue.
    counter->enter(B::Search, "3310");
    const PickList& list = inv().pickList();
    ASSERT_TRUE(list.shown());
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.value(0, "PName").toString(), "Nokia 3310 Black");
    EXPECT_EQ(list.value(1, "PName").toString(), "Nokia 3310 Blue");
    EXPECT_EQ(inv().focus(), B::PickList);
    EXPECT_FALSE(inv().pickListHoldsCustomers());

    // Escape goes back to the search box; a pick fills the line.
    inv().key(B::PickList, StockDocument::Key::Escape);
    EXPECT_FALSE(inv().pickList().shown());
    EXPECT_EQ(inv().focus(), B::Search);
    counter->enter(B::Search, "3310");
    // Row 1 is the Blue handset, H2; picking it fills the line just as a scan does.
    inv().pick(1);
    EXPECT_EQ(inv().text(B::Code), "H2");
    EXPECT_EQ(inv().text(B::Qty), "1");
    EXPECT_EQ(inv().focus(), B::Sale);
    EXPECT_FALSE(inv().pickList().shown());

    // Nothing found: the cursor goes to the company code.
    counter->enter(B::Search, "iPhone");
    EXPECT_EQ(inv().focus(), B::CompanyCode);
}

TEST_P(InvoiceTest, ItemsAlreadyOnTheInvoiceAreRefusedOrQuestioned) {
    counter->enter(B::CustomerCode, "1");
    counter->sell(invoiceImei(1), 1200);
    counter->sell("Charger", 150, 1);
    ASSERT_EQ(inv().gridLines().size(), 2u);

    // A handset only once: nothing is filled.
    counter->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(counter->last().text, "This Item is already entered. Cannot enter again.");
    EXPECT_EQ(counter->last().title, "Double");
    EXPECT_EQ(inv().text(B::Code), "");
    EXPECT_EQ(inv().focus(), B::Search);

    // An accessory again: asked; on a new invoice the same line is then refused.
    dialogs().answers = {true};
    counter->enter(B::Search, "Charger");
    EXPECT_EQ(counter->last().text, "This Item is already entered. Do you want to enter again.");
    EXPECT_EQ(inv().text(B::Code), "CHG");
    counter->enter(B::Qty, "1");
    counter->enter(B::Sale, "150");
    EXPECT_EQ(counter->last().text, "This Item is already entered.");
    EXPECT_EQ(counter->last().title, "Already Entered");
    EXPECT_EQ(counter->last().icon, MessageIcon::Warning);
    EXPECT_EQ(inv().gridLines().size(), 2u);

    // An invoice just saved is not one being changed: the line is refused still.
    counter->save();
    ASSERT_EQ(counter->last().text, "Record Saved");
    dialogs().answers = {true};
    counter->enter(B::Search, "Charger");
    counter->enter(B::Qty, "1");
    counter->enter(B::Sale, "150");
    EXPECT_EQ(counter->last().text, "This Item is already entered.");
    EXPECT_EQ(inv().gridLines().size(), 2u);

    // A handset sold (not in stock) is not found; the counter is told where it went.
    counter->doc.clearButton();
    // The handset was sold on invoice 1, so it is no longer found in stock; the message names that
    // invoice and its date.
    counter->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(inv().text(B::Code), "");
    EXPECT_EQ(counter->last().text,
              QStringLiteral("IMEI %1 was sold on invoice 1 of 05-Mar-2021.").arg(invoiceImei(1)));
    EXPECT_EQ(inv().focus(), B::Search);
}

TEST_P(InvoiceTest, ALineIsCheckedInOrderAndStopsAtTheFirstFault) {
    const struct {
        const char* name;
        std::function<void(StockDocument&)> spoil;
        const char* text;
        const char* title;
        DocBox focus;
    } cases[] = {
        {"no item found", [](StockDocument& i) { i.clearButton(); }, "Complete the entry please.",
         "Incomplete", B::CompanyCode},
        {"price empty", [](StockDocument& i) { i.type(B::Sale, ""); }, "Complete the entry please.",
         "Incomplete", B::Sale},
        {"name empty", [](StockDocument& i) { i.type(B::Search, " "); }, "Enter Item Name Please.",
         "Name", B::Search},
        {"key empty", [](StockDocument& i) { i.type(B::Code, ""); }, "Enter Itemcode Please.",
         "Code", B::Code},
        {"quantity 0", [](StockDocument& i) { i.type(B::Qty, "0"); }, "Enter Quantity Please.",
         "Quantity", B::Qty},
        {"price 0", [](StockDocument& i) { i.type(B::Sale, "0"); }, "Enter Sale price, please.",
         "Sale", B::Sale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inv().clearButton();
        dialogs().shown.clear();
        // Each case starts from a good charger line; spoil then breaks one thing before Enter on
        // the price.
        counter->enter(B::Search, "Charger");
        counter->enter(B::Qty, "1");
        c.spoil(inv());
        inv().key(B::Sale, StockDocument::Key::Enter);
        ASSERT_EQ(dialogs().shown.size(), 1);
        EXPECT_EQ(counter->last().text, c.text);
        EXPECT_EQ(counter->last().title, c.title);
        EXPECT_EQ(counter->last().icon, MessageIcon::Error);
        EXPECT_EQ(inv().focus(), c.focus);
        EXPECT_TRUE(inv().gridLines().empty());
    }
}

// A quantity or price no shop means would make a total that no amount can
// hold: the boxes take 4 and 9 digits, and a larger stored price is refused.
TEST_P(InvoiceTest, QuantityAndPriceStayWithinWhatAShopCanMean) {
    counter->enter(B::Search, "Charger");
    // The quantity box keeps 4 digits and the price box 9: "922337" becomes 9223, "10000000000"
    // becomes 100000000, and the net is 9223 × 100000000 = 922300000000.
    inv().type(B::Qty, "922337");
    inv().type(B::Sale, "10000000000");
    EXPECT_EQ(inv().text(B::Qty), "9223");
    EXPECT_EQ(inv().text(B::Sale), "100000000");
    EXPECT_EQ(inv().text(B::Net), "922300000000");

    // A stored price of 5,000,000,000 is over the 999,999,999 limit, so the line is refused when
    // Enter is pressed on the price.
    db().run("UPDATE Devices SET Sale=5000000000 WHERE RNDT='CHG'");
    inv().clearButton();
    dialogs().shown.clear();
    counter->enter(B::Search, "Charger");
    counter->enter(B::Qty, "1");
    inv().key(B::Sale, StockDocument::Key::Enter);
    ASSERT_EQ(dialogs().shown.size(), 1);
    EXPECT_EQ(counter->last().text, "The price can be at most 999,999,999.");
    EXPECT_EQ(counter->last().title, "Price");
    EXPECT_EQ(inv().focus(), B::Sale);
    EXPECT_TRUE(inv().gridLines().empty());
}

// The in-hand question names what is in hand; a saved invoice being changed
// asks only for what a line taken back adds.
TEST_P(InvoiceTest, SellingMoreThanInHandAsksWithTheQuantityInHand) {
    const struct {
        const char* name;
        bool savedInvoice; // a saved invoice with 2 chargers is loaded back (1 left in hand)
        bool takenBack;    // its charger line is taken back from the grid
        int qty;
        std::optional<int> askedWith;
    } cases[] = {
        {"new invoice, 5 of 3 in hand", false, false, 5, 3},
        {"new invoice, 3 of 3 in hand", false, false, 3, std::nullopt},
        {"saved invoice, line of 2 raised to 3, 1 in hand", true, true, 3, std::nullopt},
        {"saved invoice, line of 2 raised to 4, 1 in hand", true, true, 4, 1},
        {"saved invoice, new line of 3, 1 in hand", true, false, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes every saved invoice and ledger entry and recounts the stock, so three
        // chargers are in hand again.
        db().run("DELETE FROM InvM");
        db().run("DELETE FROM CustAcc");
        RecalcStockQty(db());
        Counter pc(db());
        if (c.savedInvoice) {
            pc.enter(B::CustomerCode, "1");
            pc.sell("Charger", 150, 2);
            pc.save();
            ASSERT_EQ(pc.last().text, "Record Saved");
            pc.doc.editDocument(1);
            pc.sell(invoiceImei(3), 1200); // a line stored since the load
        }
        if (c.takenBack) {
            // Taking back the charger line of the loaded invoice gives back its 2, so 1 + 2 = 3
            // covers a quantity of 3 but not 4. A new charger line of 3 has only the 1 in hand to
            // draw on.
            pc.doc.takeBack(1);
            ASSERT_EQ(pc.doc.text(B::Code), "CHG");
        } else {
            // The saved invoice already holds a charger, so "enter again?" is answered Yes.
            pc.dialogs.answers = {true}; // "enter again?" on the saved invoice
            pc.enter(B::Search, "Charger");
        }
        // The number of lines is noted, so a No to the in-hand question can be shown to add
        // nothing.
        const qsizetype lines = pc.doc.gridLines().size();
        pc.dialogs.shown.clear();
        pc.dialogs.answers = {false}; // No to the in-hand question
        pc.enter(B::Qty, QString::number(c.qty));
        pc.enter(B::Sale, "150");
        if (c.askedWith) {
            ASSERT_EQ(pc.dialogs.shown.size(), 1);
            EXPECT_EQ(pc.last().text,
                      QStringLiteral("Inhand quantity is : %1. Do you want to proceed?")
                          .arg(*c.askedWith));
            EXPECT_EQ(pc.last().title, "Qty");
            EXPECT_EQ(pc.doc.gridLines().size(), static_cast<size_t>(lines));
            // Yes sells it all the same.
            pc.dialogs.answers = {true};
            pc.press(B::Sale);
        } else {
            EXPECT_TRUE(pc.dialogs.shown.isEmpty()) << pc.texts().join("|").toStdString();
        }
        EXPECT_EQ(pc.doc.focus(), B::Search);
        // Whichever way it was reached, a charger line with the case's quantity must end up in the
        // grid.
        const auto charger =
            std::find_if(pc.doc.gridLines().begin(), pc.doc.gridLines().end(),
                         [&](const BufferLine& l) { return l.rndt == "CHG" && l.qty == c.qty; });
        EXPECT_NE(charger, pc.doc.gridLines().end());
    }
}

TEST_P(InvoiceTest, SellingBelowCostAsksWithTheLoss) {
    const struct {
        int qty, price;
        std::optional<int> loss;
    } cases[] = {{2, 900, 200}, {1, 999, 1}, {3, 1000, std::nullopt}, {1, 1500, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // This Yes answers clearButton's question about the line left by the case before.
        dialogs().answers = {true}; // clear the line of the case before
        inv().clearButton();
        dialogs().shown.clear();
        dialogs().answers = {false};
        counter->enter(B::Search, "Cover");
        counter->enter(B::Qty, QString::number(c.qty));
        counter->enter(B::Sale, QString::number(c.price));
        // With no loss the line is added at once, and the next case starts from it.
        if (!c.loss) {
            EXPECT_TRUE(dialogs().shown.isEmpty());
            EXPECT_EQ(inv().gridLines().size(), 1u);
            continue;
        }
        ASSERT_EQ(dialogs().shown.size(), 1);
        EXPECT_EQ(counter->last().text,
                  QStringLiteral("You have loss of Rs. %1. Do you want to proceed?").arg(*c.loss));
        EXPECT_EQ(counter->last().title, "Loss in Item");
        EXPECT_EQ(inv().focus(), B::Sale);
        EXPECT_TRUE(inv().gridLines().empty());
        // After a No the line stays off the grid; pressing the price again with Yes adds it at
        // quantity × price.
        dialogs().answers = {true};
        counter->press(B::Sale);
        ASSERT_EQ(inv().gridLines().size(), 1u);
        EXPECT_EQ(inv().gridLines()[0].net, Money::whole(c.qty * c.price));
    }
}

// The walk-in account, found by its code or picked from the list: the buyer's
// details are typed over it, he pays the whole invoice and the account keeps
// no balance.
TEST_P(InvoiceTest, ACounterCustomerPaysInFullAndKeepsNoBalance) {
    const struct {
        const char* name;
        const char* code;
        int pickRow; // -1: found by the code alone
        qint64 cid;
        const char* shownName;
        DocBox focus;
    } cases[] = {{"picked", "C", 1, 9, "", B::CustomerName},
                 {"another counter, picked", "C", 0, 10, "", B::CustomerName},
                 {"by code", "9", -1, 9, "General", B::Search}};
    // The invoice numbers follow the saves, one per case.
    int invNo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inv().clearButton();
        counter->enter(B::CustomerCode, c.code);
        if (c.pickRow >= 0) {
            ASSERT_TRUE(inv().pickListHoldsCustomers());
            inv().pick(c.pickRow);
        }
        EXPECT_EQ(inv().customerType(), 1);
        EXPECT_EQ(inv().text(B::CustomerCode), QString::number(c.cid));
        EXPECT_EQ(inv().text(B::CustomerName), c.shownName);
        EXPECT_FALSE(inv().locked(B::CustomerName));
        EXPECT_EQ(inv().focus(), c.focus);
        EXPECT_EQ(inv().balance(), Money());
        inv().type(B::CustomerName, "Customer Ali");
        counter->sell("Cover", 1500, 1);
        counter->sell("Charger", 150, 1);
        // "RECEIVED:" follows "TOTAL:" and cannot be changed.
        EXPECT_EQ(inv().text(B::Received), "1650");
        inv().type(B::Received, "100");
        EXPECT_EQ(inv().text(B::Received), "1650");
        EXPECT_EQ(inv().totals().netBal, Money());
        counter->save();
        ASSERT_EQ(counter->last().text, "Record Saved");
        ++invNo;
        EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=?", {c.cid}), Money());
        EXPECT_EQ(money(db(), "SELECT AmtRec FROM CustAcc WHERE RefNo=? AND LOC=1", {invNo}),
                  Money::whole(1650));
        EXPECT_EQ(value(db(), "SELECT CName FROM InvM WHERE InvNo=?", {invNo}).toString(),
                  "Customer Ali");
        // The account's row holds the details last saved on it.
        EXPECT_EQ(value(db(), "SELECT CName FROM Customer WHERE CID=?", {c.cid}).toString(),
                  "Customer Ali");
        EXPECT_EQ(value(db(), "SELECT Address FROM InvM WHERE InvNo=?", {invNo}).toString(),
                  "Local");
        EXPECT_EQ(value(db(), "SELECT Typ FROM Customer WHERE CID=?", {c.cid}).toInt(), 1);
    }
}

TEST_P(InvoiceTest, ANewNumericCodeStartsANewCustomer) {
    // Entering new code 77 after customer 1 clears and unlocks all four details and drops the
    // balance to nothing.
    counter->enter(B::CustomerCode, "1");
    counter->enter(B::CustomerCode, "77");
    for (DocBox b : {B::CustomerName, B::Address, B::Cnic, B::Contact}) {
        EXPECT_EQ(inv().text(b), "");
        EXPECT_FALSE(inv().locked(b));
    }
    EXPECT_EQ(inv().balance(), Money());
    EXPECT_EQ(inv().totals().prevBal, Money());
    EXPECT_EQ(inv().focus(), B::CustomerName);
}

TEST_P(InvoiceTest, ABlankSearchBoxLeftReadsMobileDevice) {
    // Leaving the search box blank puts "Mobile Device" in it; typed text is left as it is.
    inv().type(B::Search, "  ");
    inv().leaveSearch();
    EXPECT_EQ(inv().text(B::Search), "Mobile Device");
    inv().type(B::Search, "Char");
    inv().leaveSearch();
    EXPECT_EQ(inv().text(B::Search), "Char");
}

TEST_P(InvoiceTest, LinesAreTakenBackAndDeletedOnlyWhileUnsaved) {
    counter->enter(B::CustomerCode, "1");
    counter->sell(invoiceImei(1), 1200);
    counter->sell("Charger", 150, 2);
    // Taken back: changed in place, not added.
    inv().takeBack(2);
    EXPECT_TRUE(inv().editingLine());
    EXPECT_TRUE(inv().highlighted(B::Qty));
    EXPECT_FALSE(inv().locked(B::Qty));
    counter->enter(B::Qty, "3");
    counter->enter(B::Sale, "140");
    ASSERT_EQ(inv().gridLines().size(), 2u);
    EXPECT_EQ(inv().gridLines()[0].net, Money::whole(420));
    EXPECT_EQ(inv().totals().total, Money::whole(1620));
    // A handset line keeps its quantity.
    inv().takeBack(1);
    EXPECT_TRUE(inv().locked(B::Qty));
    counter->enter(B::Sale, "1250");
    EXPECT_EQ(inv().totals().total, Money::whole(1670));

    dialogs().answers = {true};
    inv().deleteLine(1);
    EXPECT_EQ(counter->last().text, "Do you want to delete the selected record?");
    ASSERT_EQ(inv().gridLines().size(), 1u);
    EXPECT_EQ(inv().gridLines()[0].sno, 1);

    // Once the invoice is saved, takeBack and deleteLine do nothing and ask nothing.
    counter->save();
    dialogs().shown.clear();
    inv().takeBack(1);
    inv().deleteLine(1);
    EXPECT_FALSE(inv().editingLine());
    EXPECT_TRUE(dialogs().shown.isEmpty());
    EXPECT_EQ(inv().gridLines().size(), 1u);
}

TEST_P(InvoiceTest, TheClockRunsUntilTheSave) {
    EXPECT_TRUE(inv().clockRunning());
    // The clock starts at 4:40:05 PM on 5 March 2021, and the time shown follows it while the
    // invoice is unsaved.
    EXPECT_EQ(inv().time(), "4:40:05 PM");
    counter->clock.set(QDateTime(QDate(2021, 3, 5), QTime(16, 40, 6)));
    EXPECT_EQ(inv().time(), "4:40:06 PM");
    EXPECT_EQ(inv().date(), "05-Mar-2021");
    counter->enter(B::CustomerCode, "1");
    counter->sell("Charger", 150, 1);
    counter->save();
    // After the save the shown time and the stored STime stay at the moment of saving, 4:40:06 PM,
    // until clearButton starts a new invoice at the current time.
    counter->clock.set(QDateTime(QDate(2021, 3, 5), QTime(16, 45, 0)));
    EXPECT_FALSE(inv().clockRunning());
    EXPECT_EQ(inv().time(), "4:40:06 PM");
    EXPECT_EQ(value(db(), "SELECT STime FROM InvM WHERE InvNo=1").toTime(), QTime(16, 40, 6));
    inv().clearButton();
    EXPECT_EQ(inv().time(), "4:45:00 PM");
}

// Creates the parameterised instances of InvoiceTest.
CELLSTORE_INSTANTIATE_ENGINES(InvoiceTest);

} // namespace
