// Saving an invoice, receipts, changing a saved invoice, and two counters
// saving at once.
#include "documents/DocumentSave.h"
#include "documents/InvoiceData.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

// Every test here starts from the invoice shop that addInvoiceShop writes into the test database,
// and is run once for each parameter that the instantiation at the end of the file supplies.
class InvoiceSaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // If the base setup failed fatally or skipped the test, return before touching db(), so
        // the shop is never added to a database the base did not prepare.
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    // A charger saved on an invoice for new customer 77, only his name typed.
    static void sellChargerToNewCustomer(Counter& pc) {
        // Code 77 is not one of the shop's customers, so the save must create customer 77 from the
        // typed name; later tests read back the CID=77 row.
        pc.enter(B::CustomerCode, "77");
        pc.doc.type(B::CustomerName, "Usman");
        pc.sell("Charger", 150, 1);
        pc.save();
    }
    // Everything an invoice save writes, counted.
    QList<int> written() {
        // Counts rows in InvM, Invoice, CustAcc and Customer, in that order. Comparing a before
        // and an after list proves that a save wrote nothing, and the two-counter test reads the
        // list by position, so the order must stay as it is.
        return {count(db(), "InvM"), count(db(), "Invoice"), count(db(), "CustAcc"),
                count(db(), "Customer")};
    }
};

// A customer owing 1000 buys for 5000 and pays 2000; later receipts replace
// what was received on the invoice, they do not add to it.
TEST_P(InvoiceSaveTest, TheInvoiceOwesTotalLessReceivedAndAReceiptReplacesTheAmount) {
    // Customer 1 owes 1000 before the sale, so the grand total is 1000 + 5000 = 6000 and the net
    // balance is 6000 - 2000 = 4000.
    addOpeningBalance(db(), 1, 1000);
    Counter pc(db());
    pc.enter(B::CustomerCode, "1");
    EXPECT_EQ(pc.doc.balance(), Money::whole(1000));
    pc.sell(invoiceImei(5), 5000);
    pc.doc.type(B::Received, "2000");
    EXPECT_EQ(pc.doc.totals().gTotal, Money::whole(6000));
    EXPECT_EQ(pc.doc.totals().netBal, Money::whole(4000));
    // The commit count is read just before the save so the check below can show that the whole
    // save, header, lines, ledger and customer, goes in one commit.
    const int commits = db().commitCount();
    pc.save();
    ASSERT_EQ(pc.last().text, "Record Saved");
    EXPECT_EQ(db().commitCount() - commits, 1);
    EXPECT_EQ(pc.doc.state(), StockDocument::State::Saved);
    // After a save the cursor waits in Received, so a receipt can be typed straight away, and Save
    // stays disabled until something changes.
    EXPECT_EQ(pc.doc.focus(), B::Received);
    EXPECT_FALSE(pc.doc.enabled(DocButton::Save));
    EXPECT_EQ(pc.doc.balanceCaption(), "New Balance");
    EXPECT_EQ(pc.doc.balance(), Money::whole(4000));

    // BillTot holds only this invoice's 5000, not the grand total; PrevBal keeps the 1000 owed
    // before it; the user and the date are the Counter's, 5 March 2021 being the time its clock
    // starts at.
    QSqlQuery m = db().run("SELECT BillTot, Rec, PrevBal, CID, USRID, Dat FROM InvM WHERE InvNo=1");
    ASSERT_TRUE(m.next());
    EXPECT_EQ(Money::fromVariant(m.value(0)), Money::whole(5000));
    EXPECT_EQ(Money::fromVariant(m.value(1)), Money::whole(2000));
    EXPECT_EQ(Money::fromVariant(m.value(2)), Money::whole(1000));
    EXPECT_EQ(m.value(3).toInt(), 1);
    EXPECT_EQ(m.value(4).toInt(), 2);
    EXPECT_EQ(m.value(5).toDate(), QDate(2021, 3, 5));
    // The invoice has exactly one ledger entry, found by RefNo (the invoice number) and LOC=1. Its
    // SNO of 2 places it after the entry the opening balance put in customer 1's ledger.
    QSqlQuery e = db().run("SELECT AmtDue, AmtRec, BillTot, Details, SNO FROM CustAcc WHERE "
                           "RefNo=1 AND LOC=1");
    ASSERT_TRUE(e.next());
    EXPECT_EQ(Money::fromVariant(e.value(0)), Money::whole(5000));
    EXPECT_EQ(Money::fromVariant(e.value(1)), Money::whole(2000));
    EXPECT_EQ(Money::fromVariant(e.value(2)), Money::whole(5000));
    EXPECT_EQ(e.value(3).toString(), "Sale Inv # :1");
    EXPECT_EQ(e.value(4).toInt(), 2);
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(4000));
    EXPECT_EQ(money(db(), "SELECT Profit FROM Invoice WHERE InvNo=1"), Money::whole(1000));
    // The sold handset's quantity in Devices drops from 1 to 0.
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='H3'").toInt(), 0);

    // Each receipt replaces the amount received rather than adding to it, so the balance is always
    // 6000 less the latest amount: "500" leaves 5500, "abc" is read as 0 and leaves 6000, and
    // "6000" clears the balance to 0.
    const struct {
        const char* typed;
        int received, balance;
    } receipts[] = {{"3000", 3000, 3000}, {"500", 500, 5500}, {"abc", 0, 6000}, {"6000", 6000, 0}};
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.typed);
        pc.doc.type(B::Received, r.typed);
        EXPECT_EQ(pc.doc.totals().netBal, Money::whole(6000 - r.received));
        // Pressing Received on a saved invoice writes the receipt as a recovery and sends the
        // cursor back to the customer code for the next invoice.
        pc.press(B::Received);
        EXPECT_EQ(pc.last().text, "Recovery Saved.");
        EXPECT_EQ(pc.last().title, "Recovery");
        EXPECT_EQ(pc.doc.focus(), B::CustomerCode);
        EXPECT_EQ(money(db(), "SELECT AmtRec FROM CustAcc WHERE RefNo=1 AND LOC=1"),
                  Money::whole(r.received));
        EXPECT_EQ(money(db(), "SELECT Rec FROM InvM WHERE InvNo=1"), Money::whole(r.received));
        EXPECT_EQ(pc.doc.balance(), Money::whole(r.balance));
        EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(r.balance));
    }
}

// On an empty screen, pressing Received does nothing and shows no dialog; with unsaved lines it
// only warns, and no ledger row is written.
TEST_P(InvoiceSaveTest, ReceiptsWaitForTheSave) {
    Counter pc(db());
    pc.press(B::Received);
    EXPECT_TRUE(pc.dialogs.shown.isEmpty());
    pc.enter(B::CustomerCode, "1");
    pc.sell("Charger", 150, 1);
    pc.enter(B::Received, "100");
    EXPECT_EQ(pc.last().text, "Save the invoice first and then receive the amount.");
    EXPECT_EQ(pc.last().title, "Recovery?");
    EXPECT_EQ(pc.last().icon, MessageIcon::Warning);
    EXPECT_EQ(count(db(), "CustAcc"), 0);
}

// Loading a saved invoice back and saving it with one more line: every line
// once, one ledger entry, the header's number, date, time and previous
// balance kept, the stock of the added item lowered.
TEST_P(InvoiceSaveTest, AnEditedInvoiceKeepsItsOneLedgerEntry) {
    // The invoice is saved by a first counter inside its own scope, so that counter is gone before
    // a second one loads the invoice back.
    addOpeningBalance(db(), 1, 1000);
    {
        Counter pc(db());
        pc.enter(B::CustomerCode, "1");
        pc.sell(invoiceImei(1), 1200);
        pc.sell("Charger", 150, 2);
        pc.doc.type(B::Received, "500");
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    // The second counter's clock is moved to 9 March, so the checks below show that the loaded
    // date and time are the stored ones and that the clock stays stopped.
    Counter pc(db(), QStringLiteral("[ PC2 ]"));
    pc.clock.set(QDateTime(QDate(2021, 3, 9), QTime(9, 0)));
    pc.doc.editDocument(1);
    EXPECT_TRUE(pc.doc.editingDocument());
    EXPECT_EQ(pc.doc.state(), StockDocument::State::Clean);
    EXPECT_EQ(pc.doc.number(), 1);
    EXPECT_EQ(pc.doc.text(B::CustomerName), "Bilal Ahmed");
    EXPECT_FALSE(pc.doc.locked(B::CustomerName));
    EXPECT_EQ(pc.doc.date(), "05-Mar-2021");
    EXPECT_EQ(pc.doc.time(), "4:40:05 PM");
    EXPECT_FALSE(pc.doc.clockRunning());
    EXPECT_EQ(pc.doc.text(B::Received), "500");
    // The totals are rebuilt from the stored invoice: 1200 + 2 × 150 = 1500 on the lines, plus the
    // previous 1000 gives 2500, less the 500 received leaves a balance of 2000.
    EXPECT_EQ(pc.doc.totals().prevBal, Money::whole(1000));
    EXPECT_EQ(pc.doc.totals().total, Money::whole(1500));
    EXPECT_EQ(pc.doc.totals().gTotal, Money::whole(2500));
    EXPECT_EQ(pc.doc.balance(), Money::whole(2000));
    ASSERT_EQ(pc.doc.gridLines().size(), 2u);
    // Two lines came back, so the next line gets number 3.
    EXPECT_EQ(pc.doc.nextLineNumber(), 3);
    EXPECT_EQ(pc.doc.focus(), B::Search);

    // invoiceImei(3) is handset H2. The amount due grows to 1500 + 1300 = 2800, and the customer's
    // balance becomes 1000 + 2800 - 500 = 3300.
    pc.sell(invoiceImei(3), 1300);
    pc.save();
    ASSERT_EQ(pc.last().text, "Record Saved");
    EXPECT_EQ(count(db(), "Invoice", "InvNo=1"), 3);
    // Three distinct items under invoice 1 prove that saving again did not write the two loaded
    // lines a second time.
    EXPECT_EQ(value(db(), "SELECT COUNT(DISTINCT RNDT) FROM Invoice WHERE InvNo=1").toInt(), 3);
    EXPECT_EQ(count(db(), "CustAcc", "RefNo=1 AND LOC=1"), 1);
    EXPECT_EQ(count(db(), "InvM"), 1);
    EXPECT_EQ(money(db(), "SELECT AmtDue FROM CustAcc WHERE RefNo=1 AND LOC=1"),
              Money::whole(2800));
    EXPECT_EQ(value(db(), "SELECT SNO FROM CustAcc WHERE RefNo=1 AND LOC=1").toInt(), 2);
    EXPECT_EQ(value(db(), "SELECT Dat FROM InvM WHERE InvNo=1").toDate(), QDate(2021, 3, 5));
    EXPECT_EQ(value(db(), "SELECT STime FROM InvM WHERE InvNo=1").toTime(), QTime(16, 40, 5));
    EXPECT_EQ(money(db(), "SELECT PrevBal FROM InvM WHERE InvNo=1"), Money::whole(1000));
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='H2'").toInt(), 0);
    // The chargers were lowered from 3 to 1 by the first save, and saving again does not lower
    // them a second time.
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG'").toInt(), 1);
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(3300));

    // Moved to another customer: the entry goes with it, both ledgers recounted.
    pc.doc.editDocument(1);
    pc.enter(B::CustomerCode, "2");
    pc.doc.type(B::Cnic, "35202-2");
    pc.save();
    ASSERT_EQ(pc.last().text, "Record Saved");
    EXPECT_EQ(count(db(), "CustAcc", "RefNo=1 AND LOC=1"), 1);
    EXPECT_EQ(value(db(), "SELECT CID FROM CustAcc WHERE RefNo=1 AND LOC=1").toInt(), 2);
    // Customer 1 is left with only his opening 1000, and customer 2 takes the invoice's 2800 less
    // the 500 received, 2300.
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(1000));
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=2"), Money::whole(2300));
    EXPECT_EQ(value(db(), "SELECT CNIC FROM Customer WHERE CID=2").toString(), "35202-2");
    EXPECT_EQ(count(db(), "Invoice", "InvNo=1"), 3);
}

// A changed invoice is entered again in its customer's ledger: after the
// other entries of its day, whatever its place was.
TEST_P(InvoiceSaveTest, AChangedInvoiceGoesAfterTheOtherEntriesOfItsDay) {
    Counter pc(db());
    // clearButton before each pass starts a fresh invoice, so two invoices of one charger each are
    // saved for customer 1.
    for (int i = 0; i < 2; ++i) {
        pc.doc.clearButton();
        pc.enter(B::CustomerCode, "1");
        pc.sell("Charger", 150, 1);
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    // Reads the SNO, the place in the customer's ledger, of the entry whose RefNo is the given
    // invoice number.
    const auto sno = [&](int invNo) {
        return value(db(), "SELECT SNO FROM CustAcc WHERE RefNo=? AND LOC=1", {invNo}).toInt();
    };
    ASSERT_LT(sno(1), sno(2));
    // Invoice 1 is saved again without changes; its entry then sorts after invoice 2's, with no
    // entry added, and the balance stays 150 + 150 = 300.
    pc.doc.editDocument(1);
    pc.save();
    ASSERT_EQ(pc.last().text, "Record Saved");
    EXPECT_GT(sno(1), sno(2));
    EXPECT_EQ(count(db(), "CustAcc", "CID=1"), 2);
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=1"), Money::whole(300));
}

TEST_P(InvoiceSaveTest, TheSaveIsRefusedAtTheFirstFaultAndWritesNothing) {
    const struct {
        const char* name;
        const char* code;
        QStringList typed; // name, address, CNIC, contact after the lookup
        bool lines;
        const char* text;
        const char* title;
        DocBox focus;
    } cases[] = {
        {"no line", "1", {}, false, "No record to save.", "No Record", B::Address},
        {"code blank",
         " ",
         {"Ali", "", "", ""},
         true,
         "Enter Customer Code please.",
         "Customer",
         B::CustomerCode},
        {"code not a number",
         "7x",
         {"Ali", "", "", ""},
         true,
         "Enter correct Code please.",
         "Customer",
         B::CustomerCode},
        {"name blank",
         "77",
         {"", "", "", ""},
         true,
         "Enter Customer Name, please.",
         "Customer",
         B::CustomerName},
        {"regular without CNIC",
         "2",
         {},
         true,
         "Enter Customer CNIC, please.",
         "Customer",
         B::Cnic},
        {"regular without address",
         "1",
         {"Bilal Ahmed", " ", "35202-1", "0300-1"},
         true,
         "Enter Customer Address, please.",
         "Customer",
         B::Address},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counter pc(db());
        // enter runs the customer lookup; type then puts the raw code back into the box, so a
        // blank or non-numeric code stays there for the save to check.
        pc.enter(B::CustomerCode, c.code);
        pc.doc.type(B::CustomerCode, c.code);
        // The typed details fill these boxes in this order, and a case may type fewer than all
        // four.
        const DocBox details[] = {B::CustomerName, B::Address, B::Cnic, B::Contact};
        for (int i = 0; i < c.typed.size(); ++i)
            pc.doc.type(details[i], c.typed[i]);
        if (c.lines) pc.sell("Charger", 150, 1);
        // The counts are taken and the dialog list cleared just before the save, so exactly one
        // dialog, the refusal, must appear and no confirmation may come before it.
        const auto before = written();
        pc.dialogs.shown.clear();
        pc.save();
        ASSERT_EQ(pc.dialogs.shown.size(), 1);
        EXPECT_EQ(pc.last().text, c.text);
        EXPECT_EQ(pc.last().title, c.title);
        EXPECT_EQ(pc.last().icon, MessageIcon::Error);
        EXPECT_EQ(pc.doc.focus(), c.focus);
        EXPECT_EQ(written(), before);
        pc.dialogs.answers.clear();
    }
}

// Ledger entries left under a number without their invoice (the sale
// records emptied, the ledgers kept): a new invoice under that number takes
// one over and deletes the others, and every customer who held one is
// counted again.
TEST_P(InvoiceSaveTest, EntriesLeftUnderANumberUsedAgainLeaveEveryLedgerRight) {
    // Invoice 1's ledger entry is planted under both customer 1 and customer 2 with no invoice
    // header, and each customer's balance is recounted to 5000 - 2000 = 3000.
    for (const int cid : {1, 2}) {
        db().run("INSERT INTO CustAcc (SNO, CID, Dat, RefNo, Details, BillTot, AmtDue, AmtRec, "
                 "LOC) VALUES (1, ?, '2021-03-01', 1, 'Sale Inv # :1', 5000, 5000, 2000, 1)",
                 {cid});
        RecalcCustomerLedger(db(), 1, cid);
        ASSERT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=?", {cid}),
                  Money::whole(3000));
    }
    Counter pc(db());
    // Customer 77's new invoice takes number 1 because no InvM row holds it.
    sellChargerToNewCustomer(pc);
    ASSERT_EQ(pc.last().text, "Record Saved");
    ASSERT_EQ(pc.doc.number(), 1);
    // One of the two entries is taken over for customer 77 and the other is deleted. Customers 1
    // and 2 are recounted to an empty Money, and 77 owes his 150.
    EXPECT_EQ(count(db(), "CustAcc", "RefNo=1 AND LOC=1"), 1);
    EXPECT_EQ(value(db(), "SELECT CID FROM CustAcc WHERE RefNo=1 AND LOC=1").toInt(), 77);
    for (const int cid : {1, 2})
        EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=?", {cid}), Money()) << cid;
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=77"), Money::whole(150));
}

TEST_P(InvoiceSaveTest, ANewCustomerWithOnlyANameGetsLocalDetails) {
    Counter pc(db());
    sellChargerToNewCustomer(pc);
    ASSERT_EQ(pc.last().text, "Record Saved");
    // The confirmation question comes just before "Record Saved".
    EXPECT_EQ(pc.dialogs.shown[pc.dialogs.shown.size() - 2].text,
              "Do you want to save this Invoice?");
    // Details left blank for a new customer are stored as "Local" for the address and "000" for
    // the CNIC and contact, with Typ 0.
    QSqlQuery c = db().run("SELECT CName, Address, CNIC, Contact, Typ, Balance FROM Customer "
                           "WHERE CID=77");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "Usman");
    EXPECT_EQ(c.value(1).toString(), "Local");
    EXPECT_EQ(c.value(2).toString(), "000");
    EXPECT_EQ(c.value(3).toString(), "000");
    EXPECT_EQ(c.value(4).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(c.value(5)), Money::whole(150));
    EXPECT_TRUE(pc.doc.locked(B::CustomerName));

    // A second press is told the invoice is saved.
    pc.doc.save();
    EXPECT_EQ(pc.last().text, "Record already saved.");
    EXPECT_EQ(pc.last().icon, MessageIcon::Information);
    EXPECT_EQ(count(db(), "InvM"), 1);
}

TEST_P(InvoiceSaveTest, ANumberSavedElsewhereMeanwhileGivesTheNextFreeOne) {
    Counter first(db());
    // A second connection to the same scratch database, so each counter sees the other's work only
    // once it is committed.
    auto otherDb = scratch().connect();
    Counter second(*otherDb, QStringLiteral("[ PC2 ]"));
    // Nothing is saved yet, so both counters offer number 1.
    EXPECT_EQ(second.doc.number(), 1);
    for (Counter* pc : {&first, &second}) {
        pc->enter(B::CustomerCode, "1");
        pc->sell(pc == &first ? invoiceImei(1) : invoiceImei(3), 1200);
    }
    first.save();
    second.save();
    const auto& shown = second.dialogs.shown;
    ASSERT_GE(shown.size(), 2);
    // The second save finds number 1 taken, tells the counter, and saves as number 2. Each invoice
    // keeps its own handset: H1 under 1 and H2 under 2.
    EXPECT_EQ(shown[shown.size() - 2].text, "Invoice # 1 was saved at another computer meanwhile. "
                                            "This invoice is saved as invoice # 2.");
    EXPECT_EQ(second.last().text, "Record Saved");
    EXPECT_EQ(second.doc.number(), 2);
    EXPECT_EQ(value(db(), "SELECT RNDT FROM Invoice WHERE InvNo=2").toString(), "H2");
    EXPECT_EQ(value(db(), "SELECT RNDT FROM Invoice WHERE InvNo=1").toString(), "H1");
    EXPECT_EQ(count(db(), "CustAcc", "LOC=1"), 2);
}

// Two counters put the same handset on their invoices. The second save starts
// while the first one's transaction is still open; it waits, finds the
// handset sold and writes nothing.
TEST_P(InvoiceSaveTest, TwoCountersSellingOneHandsetTheSecondSaveIsRefused) {
    Counter first(db());
    first.enter(B::CustomerCode, "1");
    first.sell(invoiceImei(1), 1200);

    // typed tells the main thread that the second counter has its lines; firstSaving holds the
    // second save back until the first save has run inside the still-open transaction.
    std::latch typed(1), firstSaving(1);
    QString refusal, refusalTitle;
    StockDocument::State secondState = StockDocument::State::Clean;
    QString threadError;
    // The thread works on its own connection. Any exception is recorded and typed is counted down,
    // so the main thread is never left waiting for it.
    std::thread second([&] {
        try {
            auto conn = scratch().connect();
            Counter pc(*conn, QStringLiteral("[ PC2 ]"));
            pc.enter(B::CustomerCode, "55");
            pc.doc.type(B::CustomerName, "Usman");
            pc.sell("Cover", 1200, 1);
            // invoiceImei(2) is the second IMEI of handset H1, which the first counter already
            // holds by its first IMEI.
            pc.sell(invoiceImei(2), 1250); // the same handset, by its second IMEI
            typed.count_down();
            firstSaving.wait();
            pc.save();
            refusal = pc.last().text;
            refusalTitle = pc.last().title;
            secondState = pc.doc.state();
        } catch (const std::exception& e) {
            threadError = QString::fromUtf8(e.what());
            typed.count_down();
        }
    });
    typed.wait();
    const auto before = written();
    // The outer transaction keeps the first save uncommitted. The 400 ms sleep gives the second
    // save time to start and wait on it before the commit.
    db().begin(); // the first save stays open until the commit below
    first.save();
    EXPECT_EQ(first.last().text, "Record Saved");
    firstSaving.count_down();
    QThread::msleep(400);
    db().commit();
    // The strings the thread wrote are read only after join.
    second.join();
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();

    EXPECT_EQ(refusal, QStringLiteral("The mobile device with IME1 %1 has been sold at another "
                                      "computer meanwhile. Take it off this invoice and save "
                                      "again; nothing has been saved.")
                           .arg(invoiceImei(1)));
    EXPECT_EQ(refusalTitle, "Not Present");
    EXPECT_EQ(secondState, StockDocument::State::Unsaved);
    // Only the first invoice was written.
    EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3]}));
    EXPECT_EQ(count(db(), "Customer", "CID=55"), 0);
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='H1'").toInt(), 0);
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='COV'").toInt(), 10);
}

// Two chargers of the three in hand go on the invoice; another counter sells
// two meanwhile. The save asks the in-hand question again with the one left:
// No keeps the invoice unsaved, Yes saves it.
TEST_P(InvoiceSaveTest, AnAccessorySoldMeanwhileAsksTheInHandQuestionAgain) {
    Counter pc(db());
    pc.enter(B::CustomerCode, "1");
    // Two of the three chargers in hand go on the invoice, so no question is asked here.
    pc.sell("Charger", 150, 2);
    ASSERT_TRUE(pc.dialogs.shown.isEmpty());
    {
        auto other = scratch().connect();
        Counter second(*other, QStringLiteral("[ PC2 ]"));
        second.enter(B::CustomerCode, "1");
        // The other counter saves two chargers first, leaving only one in hand.
        second.sell("Charger", 150, 2);
        second.save();
        ASSERT_EQ(second.last().text, "Record Saved");
    }
    pc.save(); // Yes to saving, No to going below what is in hand
    EXPECT_EQ(pc.last().text, "Inhand quantity is : 1. Do you want to proceed?");
    // Answering No leaves the invoice unsaved, and InvM holds only the other counter's invoice.
    EXPECT_EQ(pc.doc.state(), StockDocument::State::Unsaved);
    EXPECT_EQ(count(db(), "InvM"), 1);
    // Yes to both questions saves it, and the stock of chargers goes to 1 - 2 = -1.
    pc.dialogs.answers = {true, true};
    pc.doc.save();
    EXPECT_EQ(pc.last().text, "Record Saved");
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG'").toInt(), -1);
}

// Creates the parameterised instances of InvoiceSaveTest.
CELLSTORE_INSTANTIATE_ENGINES(InvoiceSaveTest);

} // namespace
