// A scan at the sale counter of an IMEI no handset in stock carries: the
// counter is told where the handset went.
#include "documents/InvoiceData.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

// On top of the invoice shop, invoice 1 sells H1 and purchase return 1 sends H3 back to supplier
// 1. The return is dated 7 March.
class ImeiWhereaboutsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
        // Supplier 1 gets the address, CNIC and contact that addInvoiceShop leaves empty.
        db().run("UPDATE Supplier SET Address='Hall Road', CNIC='1', Contact='1' WHERE SID=1");
        // The Black Nokia sold on invoice 1; the Galaxy sent back on return 1.
        Counter shop(db(), QStringLiteral("[ SHOP ]"));
        shop.enter(B::CustomerCode, "1");
        shop.sell(invoiceImei(1), 1200);
        shop.save();
        Counter back(db(), QStringLiteral("[ BACK ]"), DocumentKind::PurchaseReturn);
        // The document is opened again after the clock moves, so the return is dated 07-Mar-2021
        // rather than the Counter's default of 5 March.
        back.clock.set(QDateTime(QDate(2021, 3, 7), QTime(9, 0)));
        back.doc.open();
        back.enter(B::CustomerCode, "1");
        back.sell(invoiceImei(5), 4000);
        back.save();
    }
};

TEST_P(ImeiWhereaboutsTest, AScanOfAHandsetNotInStockSaysWhereItWent) {
    struct Case {
        QString scanned;
        QString said; // empty: found in stock
    };
    // imei(2) is H1's second IMEI, so it is traced to invoice 1 just like the first. imei(5) is
    // H3, which was returned. The third number matches no item. imei(3) is H2, which is still in
    // stock.
    const Case cases[] = {
        {invoiceImei(2), "IMEI " + invoiceImei(2) + " was sold on invoice 1 of 05-Mar-2021."},
        {invoiceImei(5), "IMEI " + invoiceImei(5) +
                             " was returned to the supplier on purchase return 1 of 07-Mar-2021."},
        {"490154203237518", "IMEI 490154203237518 is not known to the shop."},
        {invoiceImei(3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned.toStdString());
        Counter pc(db(), QStringLiteral("[ PC1 ]"));
        pc.enter(B::CustomerCode, "1");
        pc.enter(B::Search, c.scanned);
        // A handset found in stock fills Code with H2 and moves focus on to Sale, with no message.
        if (c.said.isEmpty()) {
            EXPECT_TRUE(pc.dialogs.shown.isEmpty());
            EXPECT_EQ(pc.doc.text(B::Code), "H2");
            EXPECT_EQ(pc.doc.focus(), B::Sale);
            continue;
        }
        // A handset not in stock gives one message. Code stays empty and focus stays in Search,
        // ready for the next scan.
        ASSERT_FALSE(pc.dialogs.shown.isEmpty());
        EXPECT_EQ(pc.last().text, c.said);
        EXPECT_EQ(pc.doc.text(B::Code), "");
        EXPECT_EQ(pc.doc.focus(), B::Search);
    }
}

// Each test runs once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(ImeiWhereaboutsTest);

} // namespace
