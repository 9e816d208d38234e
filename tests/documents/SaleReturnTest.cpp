// The sale return: taking back what was sold, its checks, its save, its
// ledger entry and changing a saved return.
#include "database/Operations.h"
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

class SaleReturnTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    // Sells the Black Nokia (H1) and a charger to customer 1 on invoice 1.
    void sellToCustomerOne() {
        Counter shop(db(), QStringLiteral("[ SHOP ]"));
        shop.enter(B::CustomerCode, "1");
        shop.sell(invoiceImei(1), 1200);
        shop.sell("Charger", 150, 1);
        shop.save();
        ASSERT_EQ(shop.last().text, "Record Saved");
    }
    std::unique_ptr<Counter> returns(const QString& compName = QStringLiteral("[ PC1 ]")) {
        return std::make_unique<Counter>(db(), compName, DocumentKind::SaleReturn);
    }
    int qty(const char* key) {
        return value(db(), "SELECT Qty FROM Devices WHERE RNDT=?", {key}).toInt();
    }
    QList<int> written() {
        return {count(db(), "InvR"), count(db(), "InvoiceR"), count(db(), "CustAcc", "LOC=2"),
                count(db(), "Customer")};
    }
};

// A handset still in stock has not been sold and cannot come back; once sold
// the same scan finds it with quantity 1, locked.
TEST_P(SaleReturnTest, AHandsetComesBackOnlyAfterItWasSold) {
    auto sr = returns();
    sr->enter(B::CustomerCode, "1");
    sr->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(sr->last().text,
              "This mobile device is already present is stock. Cannot receive again.");
    EXPECT_EQ(sr->last().title, "Present");
    EXPECT_EQ(sr->doc.text(B::Code), "");
    EXPECT_EQ(sr->doc.focus(), B::Search);

    sellToCustomerOne();
    auto again = returns();
    again->enter(B::CustomerCode, "1");
    again->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(again->doc.text(B::Code), "H1");
    EXPECT_EQ(again->doc.text(B::Qty), "1");
    EXPECT_TRUE(again->doc.locked(B::Qty));
    EXPECT_EQ(again->doc.focus(), B::Sale);
    EXPECT_EQ(again->doc.text(B::Sale), "1200");
}

// Returns the shop takes as they come: an accessory while some is still in
// stock, at a price below cost, with no in-hand or loss question.
TEST_P(SaleReturnTest, ALineIsStoredWithoutTheSaleChecks) {
    auto sr = returns();
    sr->enter(B::CustomerCode, "1");
    sr->sell("Charger", 50, 5); // 3 in stock, cost 100
    EXPECT_TRUE(sr->dialogs.shown.isEmpty()) << sr->last().text.toStdString();
    EXPECT_EQ(sr->doc.totals().lines, 1);
    EXPECT_EQ(sr->doc.totals().total, Money::whole(250));
    // The same accessory again asks, and Yes stores a second line.
    sr->dialogs.answers = {true};
    sr->sell("Charger", 50, 1);
    EXPECT_EQ(sr->last().text, "This Item is already entered. Do you want to enter again.");
    EXPECT_EQ(sr->doc.totals().lines, 2);
}

// Two chargers back at 500 from a customer owing 3000 leave him owing 2000;
// the return is a ledger entry that pays its total, and the chargers are in
// hand again.
TEST_P(SaleReturnTest, AReturnCreditsTheCustomerAndCountsTheItemsInHand) {
    addOpeningBalance(db(), 1, 3000);
    auto sr = returns();
    sr->enter(B::CustomerCode, "1");
    EXPECT_EQ(sr->doc.balance(), Money::whole(3000));
    sr->sell("Charger", 500, 2);
    sr->save();
    EXPECT_EQ(sr->dialogs.shown[sr->dialogs.shown.size() - 2].text,
              "Do you want to save this InvoiceR?");
    EXPECT_EQ(sr->last().text, "Record Saved");
    EXPECT_EQ(sr->doc.state(), StockDocument::State::Saved);
    EXPECT_EQ(sr->doc.balance(), Money::whole(2000));
    EXPECT_EQ(sr->doc.balanceCaption(), "New Balance");
    EXPECT_FALSE(sr->doc.enabled(DocButton::Save));
    EXPECT_EQ(qty("CHG"), 5);

    QSqlQuery e = db().run("SELECT RefNo, Details, BillTot, AmtDue, AmtRec, SNO, Dat FROM CustAcc "
                           "WHERE LOC=2");
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toInt(), 1);
    EXPECT_EQ(e.value(1).toString(), "Sale Return Invoice # :1");
    EXPECT_EQ(Money::fromVariant(e.value(2)), Money::whole(1000));
    EXPECT_EQ(Money::fromVariant(e.value(3)), Money());
    EXPECT_EQ(Money::fromVariant(e.value(4)), Money::whole(1000));
    EXPECT_EQ(e.value(5).toInt(), 2);
    EXPECT_EQ(e.value(6).toDate(), QDate(2021, 3, 5));
    e.finish();
    QSqlQuery l = db().run("SELECT InvNo, SNO, RNDT, Cost, Sale, Qty, Net, Profit FROM InvoiceR");
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(2).toString(), "CHG");
    EXPECT_EQ(Money::fromVariant(l.value(3)), Money::whole(100));
    EXPECT_EQ(Money::fromVariant(l.value(6)), Money::whole(1000));
    EXPECT_EQ(Money::fromVariant(l.value(7)), Money::whole(800));
    EXPECT_FALSE(l.next());
}

// Only the shared account 0 takes the details typed on a return; any other
// customer keeps his own record, and a code nobody has is saved all the same.
TEST_P(SaleReturnTest, OnlyCustomerZeroIsWrittenByAReturn) {
    const struct {
        const char* code;
        const char* typedName;
        int customersAfter; // the shop's four, and customer 0 once a return made him
        const char* storedName;
    } cases[] = {
        {"0", "Walk-in Wasim", 5, "Walk-in Wasim"},
        {"1", "Someone Else", 5, "Bilal Ahmed"},
        {"55", "Nobody Known", 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto sr = returns();
        sr->enter(B::CustomerCode, c.code);
        for (const auto& [box, text] : {std::pair{B::CustomerName, c.typedName},
                                        {B::Address, "Street 1"},
                                        {B::Cnic, "35202-9"},
                                        {B::Contact, "0300-9"}})
            if (!sr->doc.locked(box)) sr->doc.type(box, QString::fromLatin1(text));
        sr->sell("Charger", 150, 1);
        sr->save();
        EXPECT_EQ(sr->last().text, "Record Saved");
        EXPECT_EQ(count(db(), "Customer"), c.customersAfter);
        const QVariant stored =
            value(db(), "SELECT CName FROM Customer WHERE CID=?", {QString(c.code).toInt()});
        if (c.storedName)
            EXPECT_EQ(stored.toString(), c.storedName);
        else
            EXPECT_TRUE(stored.isNull() || stored.toString().isEmpty());
    }
    EXPECT_EQ(count(db(), "InvR"), 3);
}

// The checks before a return is saved, in their order; nothing is written
// while one fails.
TEST_P(SaleReturnTest, SaveChecks) {
    const struct {
        const char* name;
        std::function<void(Counter&)> prepare;
        const char* message;
        const char* title;
        DocBox focus;
    } cases[] = {
        {"no line", [](Counter& pc) { pc.enter(B::CustomerCode, "1"); }, "No record to save.",
         "No Record", B::Address},
        {"blank code",
         [](Counter& pc) {
             pc.sell("Charger", 150, 1);
             pc.doc.type(B::CustomerCode, " ");
         },
         "Enter Customer Code please.", "Customer", B::CustomerCode},
        {"code not a number",
         [](Counter& pc) {
             pc.sell("Charger", 150, 1);
             pc.doc.type(B::CustomerCode, "1a");
         },
         "Enter correc Code please.", "Customer", B::CustomerCode},
        // A walk-in account needs every detail on a return, as a regular one does.
        {"counter account, no contact",
         [](Counter& pc) {
             pc.enter(B::CustomerCode, "9");
             pc.doc.type(B::Contact, "");
             pc.sell("Charger", 150, 1);
         },
         "Enter Customer Contact, please.", "Customer", B::Contact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sr = returns();
        c.prepare(*sr);
        sr->dialogs.shown.clear();
        sr->save();
        ASSERT_FALSE(sr->dialogs.shown.isEmpty());
        EXPECT_EQ(sr->dialogs.shown.first().text, c.message);
        EXPECT_EQ(sr->dialogs.shown.first().title, c.title);
        EXPECT_EQ(sr->doc.focus(), c.focus);
        EXPECT_EQ(written(), (QList<int>{0, 0, 0, 4}));
    }
}

// A saved return loaded back, changed and saved again keeps its number and
// its one ledger entry.
TEST_P(SaleReturnTest, ChangingASavedReturnKeepsOneLedgerEntry) {
    sellToCustomerOne();
    auto sr = returns();
    sr->enter(B::CustomerCode, "1");
    sr->sell(invoiceImei(1), 1200);
    sr->save();
    ASSERT_EQ(sr->last().text, "Record Saved");

    auto edit = returns(QStringLiteral("[ PC2 ]"));
    edit->doc.editDocument(1);
    EXPECT_TRUE(edit->doc.editingDocument());
    EXPECT_EQ(edit->doc.number(), 1);
    EXPECT_EQ(edit->doc.text(B::CustomerName), "Bilal Ahmed");
    EXPECT_EQ(edit->doc.totals().lines, 1);
    edit->sell("Charger", 150, 1);
    edit->save();
    EXPECT_EQ(edit->last().text, "Record Saved");
    EXPECT_EQ(count(db(), "InvR"), 1);
    EXPECT_EQ(count(db(), "InvoiceR", "InvNo=1"), 2);
    EXPECT_EQ(count(db(), "CustAcc", "LOC=2"), 1);
    EXPECT_EQ(money(db(), "SELECT AmtRec FROM CustAcc WHERE LOC=2"), Money::whole(1350));
    EXPECT_EQ(qty("H1"), 1);
    EXPECT_EQ(qty("CHG"), 3); // 3 bought, 1 sold, 1 back
}

// A handset already back in stock is refused at save, naming its IMEI, and
// nothing of the return is written: whether the other return was saved long
// ago or is being saved at this moment.
TEST_P(SaleReturnTest, AHandsetReturnedTwiceIsRefusedAtSave) {
    sellToCustomerOne();
    auto first = returns(QStringLiteral("[ PC1 ]"));
    auto second = returns(QStringLiteral("[ PC2 ]"));
    for (Counter* pc : {first.get(), second.get()}) {
        pc->enter(B::CustomerCode, "1");
        pc->sell(invoiceImei(1), 1200);
    }
    first->save();
    ASSERT_EQ(first->last().text, "Record Saved");
    const auto before = written();
    second->save();
    EXPECT_EQ(second->last().text,
              QStringLiteral("The mobile device with IME1 %1 is in stock already: it has been "
                             "returned meanwhile. Take it off this return and save again; "
                             "nothing has been saved.")
                  .arg(invoiceImei(1)));
    EXPECT_EQ(second->last().title, "Not Present");
    EXPECT_EQ(second->doc.state(), StockDocument::State::Unsaved);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(qty("H1"), 1);
}

TEST_P(SaleReturnTest, TwoCountersReturningOneHandsetAtOnceTheSecondIsRefused) {
    sellToCustomerOne();
    auto first = returns();
    first->enter(B::CustomerCode, "1");
    first->sell(invoiceImei(1), 1200);

    QString threadError;
    const auto before = written();
    const QString refusal = SaveWhileAnotherSaves(
        db(), [this] { return scratch().connect(); }, *first, DocumentKind::SaleReturn,
        [](Counter& pc) {
            pc.enter(B::CustomerCode, "1");
            pc.sell("Charger", 150, 1);
            pc.sell(invoiceImei(2), 1200); // the same handset, by its second IMEI
        },
        threadError);
    EXPECT_EQ(first->last().text, "Record Saved");
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();
    EXPECT_TRUE(refusal.startsWith(
        QStringLiteral("The mobile device with IME1 %1 is in stock already").arg(invoiceImei(1))))
        << refusal.toStdString();
    EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3]}));
    EXPECT_EQ(qty("H1"), 1);
    EXPECT_EQ(qty("CHG"), 2);
}

// Two counters holding the same return number: the second is saved under
// the next free one and told so.
TEST_P(SaleReturnTest, ANumberSavedElsewhereMeanwhileGivesTheNextFreeOne) {
    auto first = returns(QStringLiteral("[ PC1 ]"));
    auto second = returns(QStringLiteral("[ PC2 ]"));
    EXPECT_EQ(second->doc.number(), 1);
    for (Counter* pc : {first.get(), second.get()}) {
        pc->enter(B::CustomerCode, "1");
        pc->sell("Charger", 150, 1);
    }
    first->save();
    second->save();
    const auto& shown = second->dialogs.shown;
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[shown.size() - 2].text,
              "Sale return # 1 was saved at another computer meanwhile. This sale return is saved "
              "as sale return # 2.");
    EXPECT_EQ(second->doc.number(), 2);
    EXPECT_EQ(count(db(), "CustAcc", "LOC=2"), 2);
}

// "Print" wants a saved return and hands the return's heading to its layout.
TEST_P(SaleReturnTest, PrintingWantsASavedReturn) {
    sellToCustomerOne();
    auto sr = returns();
    sr->enter(B::CustomerCode, "1");
    sr->sell(invoiceImei(1), 1200);
    sr->doc.print();
    EXPECT_EQ(sr->last().text, "Save the Return and then try print.");
    EXPECT_TRUE(sr->printed.empty());
    sr->save();
    sr->doc.print();
    ASSERT_EQ(sr->printed.size(), 1u);
    const DocumentPrint& p = sr->printed.front();
    EXPECT_EQ(p.kind, DocumentKind::SaleReturn);
    EXPECT_EQ(p.number, 1);
    EXPECT_EQ(p.customerName, "Bilal Ahmed");
    EXPECT_EQ(p.cnicContact, "35202-1 (0300-1)");
    EXPECT_EQ(p.time, "4:40:05 PM");
    EXPECT_FALSE(p.thermal);
    EXPECT_FALSE(p.direct);
}

CELLSTORE_INSTANTIATE_ENGINES(SaleReturnTest);

} // namespace
