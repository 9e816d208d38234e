// The purchase return: sending stock back to its supplier, its checks, its
// save, its ledger entry, changing a saved return, and two counters sending
// back the same handset.
#include "database/Operations.h"
#include "documents/DocumentSave.h"
#include "documents/Imei.h"
#include "documents/InvoiceData.h"
#include "documents/ReturnReports.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

class PurchaseReturnTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
        // Ali Traders is owed 9000 for the stock.
        db().run("UPDATE Supplier SET Address='Hall Road', CNIC='35202-9', Contact='0300-9' "
                 "WHERE SID=1");
        db().run("INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES (5, 'Counter', 0, 1)");
        db().run("INSERT INTO SuppAcc (SNO, SID, Dat, RefNo, Details, BillTot, AmtDue, AmtPaid, "
                 "LOC) VALUES (1, 1, '2021-03-01', 1, 'Purchase card  # :1', 9000, 9000, 0, 1)");
        RecalcSupplierLedger(db(), 1, 1);
    }
    std::unique_ptr<Counter> returns(Database& on, const QString& compName) {
        return std::make_unique<Counter>(on, compName, DocumentKind::PurchaseReturn);
    }
    std::unique_ptr<Counter> returns(const QString& compName = QStringLiteral("[ PC1 ]")) {
        return returns(db(), compName);
    }
    int qty(const char* key) {
        return value(db(), "SELECT Qty FROM Devices WHERE RNDT=?", {key}).toInt();
    }
    QList<int> written() {
        return {count(db(), "PRetM"), count(db(), "PReturn"), count(db(), "SuppAcc", "LOC=2"),
                count(db(), "Supplier")};
    }
};

// An item is found among those in stock by any IMEI, its key or its name;
// its price starts at what it cost, and a handset's quantity is 1, locked.
TEST_P(PurchaseReturnTest, ItemsAreFoundInStockAtTheirCost) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "1");
    EXPECT_EQ(pr->doc.balance(), Money::whole(9000));
    EXPECT_EQ(pr->doc.focus(), B::Search);
    pr->enter(B::Search, invoiceImei(2)); // the Black Nokia's second IMEI
    EXPECT_EQ(pr->doc.text(B::Code), "H1");
    EXPECT_EQ(pr->doc.text(B::Sale), "1000"); // "C.Price": the cost
    EXPECT_EQ(pr->doc.text(B::Cost), "1200"); // the hidden box: the sale price
    EXPECT_EQ(pr->doc.text(B::Qty), "1");
    EXPECT_TRUE(pr->doc.locked(B::Qty));
    EXPECT_EQ(pr->doc.focus(), B::Sale);
    pr->enter(B::Sale, "900"); // sent back for less than it cost: no question
    EXPECT_TRUE(pr->dialogs.shown.isEmpty()) << pr->last().text.toStdString();
    EXPECT_EQ(pr->doc.totals().total, Money::whole(900));

    // Once sold, a handset is no longer found at all.
    Counter shop(db(), QStringLiteral("[ SHOP ]"));
    shop.enter(B::CustomerCode, "1");
    shop.sell(invoiceImei(3), 1200);
    shop.save();
    pr->enter(B::Search, invoiceImei(3));
    EXPECT_EQ(pr->doc.text(B::Code), "");
    EXPECT_EQ(pr->doc.focus(), B::CompanyCode);

    // The same handset twice is refused; an accessory twice is asked first.
    pr->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(pr->last().text, "This Item is already entered. Cannot enter again.");
    EXPECT_EQ(pr->last().title, "Double");
    pr->sell("Charger", 100, 1);
    pr->dialogs.answers = {true};
    pr->sell("Charger", 100, 1);
    EXPECT_EQ(pr->last().text, "This Item is already entered. Do you want to enter again.");
    EXPECT_EQ(pr->doc.totals().lines, 3);

    // Several found: the list shows what each cost, not its sale price.
    pr->enter(B::Search, "o");
    ASSERT_TRUE(pr->doc.pickList().shown());
    const PickList& list = pr->doc.pickList();
    EXPECT_FALSE(list.hidden.contains(static_cast<int>(list.columns.indexOf("Cost"))));
    EXPECT_TRUE(list.hidden.contains(static_cast<int>(list.columns.indexOf("Sale"))));
}

// More than is in hand cannot go back; the refusal names what is in hand.
TEST_P(PurchaseReturnTest, MoreThanIsInHandIsRefused) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "1");
    pr->sell("Charger", 100, 5); // 3 in hand
    EXPECT_EQ(pr->last().text, "Inhand quantity is : 3");
    EXPECT_EQ(pr->last().title, "Qty??");
    EXPECT_EQ(pr->doc.focus(), B::Qty);
    EXPECT_EQ(pr->doc.totals().lines, 0);
    pr->enter(B::Qty, "3");
    pr->enter(B::Sale, "100");
    EXPECT_EQ(pr->doc.totals().lines, 1);
}

// Two handsets back to Ali Traders: one header, two lines, one ledger entry
// that pays off the total, both handsets out of stock and the supplier owed
// that much less.
TEST_P(PurchaseReturnTest, ASavedReturnLowersStockAndWhatTheSupplierIsOwed) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "1");
    pr->sell(invoiceImei(1), 1000);
    pr->sell(invoiceImei(3), 900);
    pr->save();
    const auto& shown = pr->dialogs.shown;
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[shown.size() - 2].text, "Do you want to save this PReturn?");
    EXPECT_EQ(pr->last().text, "Record Saved");
    EXPECT_EQ(pr->doc.balance(), Money::whole(7100));
    EXPECT_EQ(pr->doc.balanceCaption(), "New Balance");
    EXPECT_EQ(written(), (QList<int>{1, 2, 1, 2}));
    EXPECT_EQ(qty("H1"), 0);
    EXPECT_EQ(qty("H2"), 0);

    QSqlQuery e = db().run("SELECT RefNo, Details, BillTot, AmtDue, AmtPaid, SNO, SID FROM "
                           "SuppAcc WHERE LOC=2");
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toInt(), 1);
    EXPECT_EQ(e.value(1).toString(), "Purchase Return card  # :1");
    EXPECT_EQ(Money::fromVariant(e.value(2)), Money::whole(1900));
    EXPECT_EQ(Money::fromVariant(e.value(3)), Money());
    EXPECT_EQ(Money::fromVariant(e.value(4)), Money::whole(1900));
    EXPECT_EQ(e.value(5).toInt(), 2);
    EXPECT_EQ(e.value(6).toInt(), 1);
    e.finish();
    // The line keeps the item's sale price beside the return price.
    QSqlQuery l = db().run("SELECT RNDT, Cost, Sale, Qty, Net, IME1, IME2 FROM PReturn WHERE "
                           "Crd=1 ORDER BY SNO");
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), "H1");
    EXPECT_EQ(Money::fromVariant(l.value(1)), Money::whole(1200));
    EXPECT_EQ(Money::fromVariant(l.value(2)), Money::whole(1000));
    EXPECT_EQ(l.value(6).toString(), invoiceImei(2));
}

struct SaveCheck {
    const char* code;
    const char* clearBox; // a detail box emptied before saving
    const char* message;
};

TEST_P(PurchaseReturnTest, SaveChecks) {
    const SaveCheck checks[] = {
        {"", nullptr, "Enter Supplier Code please."},
        {"x1", nullptr, "Enter correc Code please."},
        {"1", "address", "Enter Supplier Address, please."},
        {"1", "contact", "Enter Supplier Contact, please."},
    };
    for (const SaveCheck& c : checks) {
        SCOPED_TRACE(c.message);
        auto pr = returns();
        pr->enter(B::CustomerCode, "1");
        pr->sell("Cover", 1000, 1);
        pr->doc.type(B::CustomerCode, QString::fromLatin1(c.code));
        if (c.clearBox)
            pr->doc.type(QByteArray(c.clearBox) == "address" ? B::Address : B::Contact, "");
        pr->save();
        EXPECT_EQ(pr->last().text, c.message);
        EXPECT_EQ(pr->last().title, "Supplier");
        EXPECT_EQ(pr->doc.state(), StockDocument::State::Unsaved);
    }
    EXPECT_EQ(written(), (QList<int>{0, 0, 0, 2}));
    auto empty = returns();
    empty->save();
    EXPECT_EQ(empty->last().text, "No record to save.");
    EXPECT_EQ(empty->doc.focus(), B::Address);
}

// The Counter supplier's defaults come ready to be typed over; code 0 is the
// shared account written by the save.
TEST_P(PurchaseReturnTest, TheCounterSupplierAndCodeZero) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "5");
    EXPECT_EQ(pr->doc.text(B::CustomerName), "General");
    EXPECT_EQ(pr->doc.text(B::Contact), "000");
    EXPECT_TRUE(pr->doc.selectName());
    EXPECT_EQ(pr->doc.balance(), Money());

    auto zero = returns(QStringLiteral("[ PC2 ]"));
    zero->enter(B::CustomerCode, "0");
    for (const auto& [box, text] : {std::pair{B::CustomerName, "Walk-in Seller"},
                                    {B::Address, "Local"},
                                    {B::Cnic, "000"},
                                    {B::Contact, "000"}})
        zero->doc.type(box, QString::fromLatin1(text));
    zero->sell("Cover", 1000, 2);
    zero->save();
    EXPECT_EQ(zero->last().text, "Record Saved");
    EXPECT_EQ(value(db(), "SELECT SName FROM Supplier WHERE SID=0").toString(), "Walk-in Seller");
}

// A saved return is loaded back, a line taken back and changed, and saved
// again: one header, its lines replaced, one ledger entry. A handset line is
// tested only for what it adds, not against the stock it took out itself.
TEST_P(PurchaseReturnTest, ChangingASavedReturn) {
    {
        auto pr = returns();
        pr->enter(B::CustomerCode, "1");
        pr->sell(invoiceImei(1), 1000);
        pr->sell("Charger", 100, 3);
        pr->save();
        ASSERT_EQ(pr->last().text, "Record Saved");
    }
    auto pr = returns();
    pr->doc.editDocument(1);
    EXPECT_TRUE(pr->doc.editingDocument());
    EXPECT_EQ(pr->doc.text(B::CustomerName), "Ali Traders");
    EXPECT_EQ(pr->doc.totals().lines, 2);
    EXPECT_EQ(pr->doc.nextLineNumber(), 3);
    EXPECT_FALSE(pr->doc.clockRunning());

    // Lines are taken back once the return has a line of its own.
    pr->doc.takeBack(1);
    EXPECT_FALSE(pr->doc.editingLine());
    pr->sell("Cover", 1000, 1);
    pr->dialogs.shown.clear();
    pr->doc.takeBack(1); // the handset, now out of stock
    pr->enter(B::Sale, "800");
    EXPECT_TRUE(pr->dialogs.shown.isEmpty()) << pr->last().text.toStdString();
    pr->doc.takeBack(2); // three chargers: none in hand now, one more refused
    pr->doc.type(B::Qty, "4");
    pr->enter(B::Sale, "100");
    EXPECT_EQ(pr->last().text, "Inhand quantity is : 0");
    pr->doc.type(B::Qty, "2");
    pr->enter(B::Sale, "100");
    pr->save();
    EXPECT_EQ(pr->last().text, "Record Saved");
    EXPECT_EQ(written(), (QList<int>{1, 3, 1, 2}));
    EXPECT_EQ(Money::fromVariant(value(db(), "SELECT AmtPaid FROM SuppAcc WHERE LOC=2")),
              Money::whole(2000));
    EXPECT_EQ(qty("H1"), 0);
    EXPECT_EQ(qty("CHG"), 1);
}

// Another counter sold the handset, or sent it back, after it was put on this
// return: the save names its IMEI and writes nothing. The same for
// accessories no longer in hand.
TEST_P(PurchaseReturnTest, WhatLeftTheShopMeanwhileIsRefusedAtSave) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "1");
    pr->sell(invoiceImei(1), 1000);
    auto chargers = returns(QStringLiteral("[ PC3 ]"));
    chargers->enter(B::CustomerCode, "1");
    chargers->sell("Charger", 100, 3);

    Counter shop(db(), QStringLiteral("[ SHOP ]"));
    shop.enter(B::CustomerCode, "1");
    shop.sell(invoiceImei(1), 1200);
    shop.sell("Charger", 150, 2);
    shop.save();
    ASSERT_EQ(shop.last().text, "Record Saved");

    const auto before = written();
    pr->save();
    EXPECT_EQ(pr->last().text,
              QStringLiteral("The mobile device with IME1 %1 is no longer in stock: it has been "
                             "sold or returned meanwhile. Take it off this return and save "
                             "again; nothing has been saved.")
                  .arg(invoiceImei(1)));
    EXPECT_EQ(pr->doc.state(), StockDocument::State::Unsaved);
    chargers->save();
    EXPECT_EQ(chargers->last().text, "Inhand quantity is : 1");
    EXPECT_EQ(chargers->last().title, "Qty??");
    EXPECT_EQ(written(), before);
    EXPECT_EQ(qty("H1"), 0);
    EXPECT_EQ(qty("CHG"), 1);
}

// Two counters send back the same handset at the same moment: the second
// waits for the first and is refused.
TEST_P(PurchaseReturnTest, TwoCountersReturningOneHandsetAtOnceTheSecondIsRefused) {
    auto first = returns();
    first->enter(B::CustomerCode, "1");
    first->sell(invoiceImei(1), 1000);

    QString threadError;
    const auto before = written();
    const QString refusal = SaveWhileAnotherSaves(
        db(), [this] { return scratch().connect(); }, *first, DocumentKind::PurchaseReturn,
        [](Counter& pc) {
            pc.enter(B::CustomerCode, "1");
            pc.sell(invoiceImei(2), 1000); // the same handset, by its second IMEI
        },
        threadError);
    EXPECT_EQ(first->last().text, "Record Saved");
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();
    EXPECT_TRUE(refusal.startsWith(
        QStringLiteral("The mobile device with IME1 %1 is no longer in stock").arg(invoiceImei(1))))
        << refusal.toStdString();
    EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3]}));
    EXPECT_EQ(qty("H1"), 0);
}

// A scanned IMEI failing its check digit is questioned before it is looked up.
TEST_P(PurchaseReturnTest, AScanFailingItsCheckDigitIsQuestioned) {
    auto pr = returns();
    pr->values.AskImeiCheckDigit = true;
    pr->enter(B::CustomerCode, "1");
    ASSERT_TRUE(ImeiFailsCheckDigit(invoiceImei(1)));
    pr->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(pr->last().text,
              QStringLiteral("IMEI %1 fails its check digit. Keep it?").arg(invoiceImei(1)));
    EXPECT_EQ(pr->doc.text(B::Code), "");
    EXPECT_EQ(pr->doc.focus(), B::Search);
    pr->dialogs.answers = {true};
    pr->enter(B::Search, invoiceImei(1));
    EXPECT_EQ(pr->doc.text(B::Code), "H1");
}

// The printed return: the supplier, the return price under "Cost", the total.
TEST_P(PurchaseReturnTest, ThePrintShowsTheReturnPrices) {
    auto pr = returns();
    pr->enter(B::CustomerCode, "1");
    pr->sell("Cover", 900, 2);
    pr->doc.print();
    EXPECT_EQ(pr->last().text, "Save the Return and then try print.");
    pr->save();
    pr->doc.print();
    ASSERT_EQ(pr->printed.size(), 1u);
    const DocumentPrint& p = pr->printed.front();
    EXPECT_EQ(p.kind, DocumentKind::PurchaseReturn);
    EXPECT_EQ(p.customerName, "Ali Traders");
    EXPECT_EQ(p.cnicContact, "35202-9 (0300-9)");
    const Report report = ReturnReport(db(), p, pr->values);
    EXPECT_EQ(report.layout.name, "rptPReturn");
    EXPECT_EQ(report.layout.title, "PURCHASE RETURN");
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(Money::fromVariant(report.rows[0].value(6)), Money::whole(900));
    EXPECT_EQ(Money::fromVariant(report.rows[0].value(7)), Money::whole(1800));
}

CELLSTORE_INSTANTIATE_ENGINES(PurchaseReturnTest);

} // namespace
