// The views of saved documents: paging, finding an invoice by IMEI, and the
// round trip view -> Edit -> change -> save -> view.
#include "documents/DocumentView.h"
#include "documents/InvoiceData.h"
#include "documents/PurchaseCard.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;
using F = DocumentView::Field;

namespace {

// Each test starts from the shop of addInvoiceShop: customers 1, 2, 9 and 10, five items in stock,
// and purchase 1. The seeding is skipped when the engine's own SetUp failed or skipped the test.
class DocumentViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    // Builds a view of one kind with both rights given, opens it, and records each number handed
    // to its first two hooks in printed and edited. Every view made here shares those lists and
    // the fixture's dialogs, so a test that calls edit on several views clears edited first.
    std::unique_ptr<DocumentView> view(DocumentKind kind) {
        auto v = std::make_unique<DocumentView>(kind, db(), dialogs);
        v->setRights(true, true);
        v->setHooks({[this](qint64 n) { printed << n; }, [this](qint64 n) { edited << n; }, {}});
        v->open();
        return v;
    }
    // Invoice n sells `what` to customer 1.
    void sell(const QString& what, int price = 1200) {
        // Each call saves the next invoice number from "[ SHOP ]", so two calls give invoices 1
        // and 2.
        Counter pc(db(), QStringLiteral("[ SHOP ]"));
        pc.enter(B::CustomerCode, "1");
        pc.sell(what, price, 1);
        pc.save();
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    ScriptedDialogs dialogs;
    QList<qint64> printed, edited;
};

TEST_P(DocumentViewTest, PagingStopsAtTheEndsAndAMissingNumberShowsNothing) {
    // With no invoice saved the view stands at 0 with no lines, and next cannot move it.
    auto empty = view(DocumentKind::Invoice);
    EXPECT_EQ(empty->current(), 0);
    EXPECT_TRUE(empty->lines().isEmpty());
    empty->next();
    EXPECT_EQ(empty->current(), 0);

    // Invoice 1 sells a Charger for 150, and invoice 2 sells H1 by its first IMEI for 1200. A
    // fresh view opens on the highest number, 2.
    sell("Charger", 150);
    sell(invoiceImei(1));
    auto v = view(DocumentKind::Invoice);
    EXPECT_EQ(v->current(), 2);
    EXPECT_EQ(v->field(F::Name), "Bilal Ahmed");
    EXPECT_EQ(v->field(F::Cnic), "35202-1");
    EXPECT_EQ(v->field(F::Contact), "0300-1");
    EXPECT_EQ(v->field(F::Number), "2");
    EXPECT_EQ(v->field(F::Date), "05-Mar-2021");
    ASSERT_EQ(v->lines().size(), 1);
    EXPECT_EQ(v->lines()[0][1].toString(), "Nokia 3310 Black");
    // Column 9 is the line's profit: the 1200 sale less H1's cost of 1000 is 200.
    EXPECT_EQ(Money::fromVariant(v->lines()[0][9]), Money::whole(200)); // profit
    EXPECT_EQ(v->total(), Money::whole(1200));
    // Paging is bounded by the saved invoices: next at 2 stays at 2, and previous at 1 stays at 1.
    v->next();
    EXPECT_EQ(v->current(), 2);
    v->previous();
    EXPECT_EQ(v->current(), 1);
    EXPECT_EQ(v->total(), Money::whole(150));
    v->previous();
    EXPECT_EQ(v->current(), 1);

    // A number with no invoice still becomes current. It clears the lines and the Number field but
    // leaves the other fields as they were. From there, previous steps down by one to 6, while an
    // empty number leaves current unchanged.
    v->goTo("7");
    EXPECT_EQ(v->current(), 7);
    EXPECT_TRUE(v->lines().isEmpty());
    EXPECT_EQ(v->field(F::Number), "");
    EXPECT_EQ(v->field(F::Name), "Bilal Ahmed"); // the name shown before stays
    v->previous();
    EXPECT_EQ(v->current(), 6);
    v->goTo("");
    EXPECT_EQ(v->current(), 6);
    // With no invoice shown, neither hook is called.
    v->edit(); // nothing shown, nothing to hand on
    v->print();
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_TRUE(printed.isEmpty());
}

// An IMEI sold, taken back and sold again lists both invoices, the one with
// the higher line number first; one nobody sold says so.
TEST_P(DocumentViewTest, FindingTheInvoiceOfAHandsetByItsImei) {
    sell(invoiceImei(1));
    // Sale return 1 takes H1 back from customer 1, so its IMEI can be sold again on invoice 2.
    Counter back(db(), QStringLiteral("[ SR ]"), DocumentKind::SaleReturn);
    back.enter(B::CustomerCode, "1");
    back.sell(invoiceImei(1), 1200);
    back.save();
    ASSERT_EQ(back.last().text, "Record Saved");
    {
        Counter pc(db(), QStringLiteral("[ SHOP ]"));
        pc.enter(B::CustomerCode, "2");
        // Customer 2 is stored with no CNIC, so one is typed on the document.
        pc.doc.type(B::Cnic, "35202-2");
        pc.sell("Charger", 150, 1);
        pc.sell(invoiceImei(2), 1300); // the same handset by its second IMEI, on line 2
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
    }
    auto v = view(DocumentKind::Invoice);
    v->goTo("1");
    v->findImei(invoiceImei(1));
    ASSERT_EQ(v->found().rows.size(), 2);
    EXPECT_EQ(v->found().value(0, "InvNo").toInt(), 2);
    EXPECT_EQ(v->found().value(1, "InvNo").toInt(), 1);
    EXPECT_EQ(v->found().value(0, "Dated").toString(), "05-Mar-2021");
    // Picking a hit shows that invoice and hides the list of hits.
    v->pickFound(0);
    EXPECT_EQ(v->current(), 2);
    EXPECT_EQ(v->field(F::Name), "Bilal Traders");
    EXPECT_FALSE(v->found().shown());

    // An IMEI that no invoice carries shows a "No Record" message and puts focus back in the IMEI
    // box. This holds both for an IMEI the shop never had and for imei(3), which is H2 still in
    // stock.
    v->findImei(invoiceImei(5)); // never sold
    EXPECT_EQ(dialogs.shown.last().text, "Record not found in sale.");
    EXPECT_EQ(dialogs.shown.last().title, "No Record");
    EXPECT_TRUE(v->imeiBoxFocused());
    v->findImei(invoiceImei(3)); // in stock: sold nowhere either
    EXPECT_EQ(dialogs.shown.size(), 2);
}

// A purchase view keeps the card shown before when a number has none, so
// "Edit Invoice" then loads that card.
TEST_P(DocumentViewTest, APurchaseViewKeepsTheCardShownBefore) {
    // The purchase view opens on purchase 1, which has a line for each of the five stocked items.
    auto v = view(DocumentKind::Purchase);
    EXPECT_EQ(v->current(), 1);
    EXPECT_EQ(v->field(F::Name), "Ali Traders");
    EXPECT_EQ(v->lines().size(), 5);
    // Unlike the invoice view, a missing number keeps Number at "1" while clearing the lines and
    // the total. That kept number is what edit hands on.
    v->goTo("9");
    EXPECT_TRUE(v->lines().isEmpty());
    EXPECT_EQ(v->total(), Money());
    EXPECT_EQ(v->field(F::Number), "1");
    v->edit();
    EXPECT_EQ(edited, QList<qint64>{1});
}

TEST_P(DocumentViewTest, PrintAndEditFollowTheRights) {
    sell("Charger", 150);
    auto v = view(DocumentKind::Invoice);
    // Without the rights, both calls do nothing. After the rights are given back, each hook gets
    // invoice 1 once.
    v->setRights(false, false);
    v->print();
    v->edit();
    EXPECT_TRUE(printed.isEmpty() && edited.isEmpty());
    v->setRights(true, true);
    v->print();
    v->edit();
    EXPECT_EQ(printed, QList<qint64>{1});
    EXPECT_EQ(edited, QList<qint64>{1});
}

// View -> Edit -> change -> save -> view shows the change, for each kind.
TEST_P(DocumentViewTest, AChangeMadeThroughEditShowsInTheView) {
    // Invoice 1, sale return 1 and purchase return 1 each get one Charger line at 150. The
    // purchase return also has its address, CNIC and contact typed.
    sell("Charger", 150);
    Counter back(db(), QStringLiteral("[ SR ]"), DocumentKind::SaleReturn);
    back.enter(B::CustomerCode, "1");
    back.sell("Charger", 150, 1);
    back.save();
    Counter sendBack(db(), QStringLiteral("[ PR ]"), DocumentKind::PurchaseReturn);
    sendBack.enter(B::CustomerCode, "1");
    for (const auto& [box, text] :
         {std::pair{B::Address, "Hall Road"}, {B::Cnic, "35202-9"}, {B::Contact, "0300-9"}})
        sendBack.doc.type(box, QString::fromLatin1(text));
    sendBack.sell("Charger", 150, 1);
    sendBack.save();
    ASSERT_EQ(sendBack.last().text, "Record Saved");
    for (const DocumentKind kind :
         {DocumentKind::Invoice, DocumentKind::SaleReturn, DocumentKind::PurchaseReturn}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // For each kind, edit hands on number 1, and a counter of that kind loads it and adds a
        // Cover at 1200. Reopening the same number in the view then shows two lines totalling 150
        // + 1200 = 1350.
        auto v = view(kind);
        edited.clear();
        v->edit();
        ASSERT_EQ(edited, QList<qint64>{1});
        Counter pc(db(), QStringLiteral("[ EDIT ]"), kind);
        pc.doc.editDocument(edited.front());
        pc.sell("Cover", 1200, 1);
        pc.save();
        ASSERT_EQ(pc.last().text, "Record Saved");
        // Going to the number already shown re-reads it, so the saved change appears.
        v->goTo("1");
        ASSERT_EQ(v->lines().size(), 2);
        EXPECT_EQ(v->total(), Money::whole(1350));
    }
    // The purchase card: a line's cost changed on the card shows in the view.
    auto v = view(DocumentKind::Purchase);
    v->edit();
    ScriptedDialogs cardDialogs;
    // The card's clock is fixed on 6 March 2021 at 9:00.
    FixedClock clock(QDateTime(QDate(2021, 3, 6), QTime(9, 0)));
    ProgramValues values;
    PurchaseCard card(db(), cardDialogs, clock, "[ EDIT ]", values);
    card.setRights({true, true, true}, 3);
    card.open();
    // This loads purchase 1 onto the card.
    card.editCard(1);
    const auto enter = [&](PurchaseBox box, const QString& text) {
        card.type(box, text);
        card.key(box, PurchaseCard::Key::Enter);
    };
    // Supplier Ali Traders is stored without an address, CNIC or contact. Those boxes are filled
    // only where the card left them empty.
    for (const auto& [box, text] : {std::pair{PurchaseBox::Address, "Hall Road"},
                                    {PurchaseBox::Cnic, "35202-1"},
                                    {PurchaseBox::Contact, "0300-1"}})
        if (card.text(box).trimmed().isEmpty()) card.type(box, QString::fromLatin1(text));
    card.chooseItemType(1);
    enter(PurchaseBox::Code, "ACC1");
    enter(PurchaseBox::ItemName, "Cable");
    // Enter is pressed in Category without typing, keeping whatever the box already holds.
    card.key(PurchaseBox::Category, PurchaseCard::Key::Enter);
    enter(PurchaseBox::CompanyCode, "1");
    enter(PurchaseBox::ModelCode, "1");
    enter(PurchaseBox::Qty, "2");
    enter(PurchaseBox::Cost, "100");
    enter(PurchaseBox::Sale, "150");
    // This answers Yes to the question the save asks.
    cardDialogs.answers = {true};
    card.save();
    ASSERT_EQ(card.state(), PurchaseCard::State::Saved);
    // The reloaded purchase has its five lines plus the new Cable line, the sixth at index 5.
    v->goTo("1");
    ASSERT_EQ(v->lines().size(), 6);
    EXPECT_EQ(v->lines()[5][1].toString(), "Cable");
}

// Each test runs once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(DocumentViewTest);

} // namespace
