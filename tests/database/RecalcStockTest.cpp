/*
 * Checks that RecalcStockQty sets each item's stored quantity to its net movement: purchases less
 * purchase returns, less sales, plus sale returns. The check runs on each engine, both with no
 * item list and with a list of item codes. Each scenario clears the tables, adds the masters
 * again, replays its history and recalculates. It then compares three results: the stored
 * quantity, the QtyNet view's NetQty, and ImeiInStock for the one handset IMEI. Two more tests
 * check that the list form leaves unnamed items alone and that a list of 450 codes is counted in
 * full.
 */
#include "database/Operations.h"
#include "database/Recalc.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace cellstore;
using test::Line;

namespace {

// A stock history and the quantity each item must end with.
struct Scenario {
    const char* name;
    std::function<void(Database&)> history;
    // Pairs of item code and the quantity that item must have after recalculation; the codes also
    // form the list passed in the named-items form.
    QList<QPair<QString, int>> expected;
};

const QString kImei = QStringLiteral("356000000000021");

// Built once, on the first call, and reused by both forms and by every engine's run.
const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all{
        {"accessory bought 10, sold 3 and 4",
         [](Database& db) {
             test::addDevice(db, "CHARGER", 1);
             test::addPurchase(db, 1, {{"CHARGER", 10}});
             test::addInvoice(db, 1, {{"CHARGER", 3}});
             // 10 bought, 3 and 4 sold: 10 − 3 − 4 = 3.
             test::addInvoice(db, 2, {{"CHARGER", 4}});
         },
         {{"CHARGER", 3}}},
        {"handset returned to the supplier",
         [](Database& db) {
             test::addDevice(db, "H1", 0, {kImei});
             test::addPurchase(db, 1, {{"H1"}});
             // One bought and one sent back to the supplier: 1 − 1 = 0.
             test::addPurchaseReturn(db, 1, {{"H1"}});
         },
         {{"H1", 0}}},
        {"handset sold and returned by the customer",
         [](Database& db) {
             test::addDevice(db, "H1", 0, {kImei});
             test::addPurchase(db, 1, {{"H1"}});
             test::addInvoice(db, 1, {{"H1"}});
             // Bought, sold and returned by the customer: 1 − 1 + 1 = 1.
             test::addSaleReturn(db, 1, {{"H1"}});
         },
         {{"H1", 1}}},
        {"handset sold",
         [](Database& db) {
             test::addDevice(db, "H1", 0, {kImei});
             test::addPurchase(db, 1, {{"H1"}});
             test::addInvoice(db, 1, {{"H1"}});
         },
         {{"H1", 0}}},
        {"only purchase line removed by an edit",
         [](Database& db) {
             test::addDevice(db, "H1", 0, {kImei});
             test::addDevice(db, "H2");
             test::addPurchase(db, 1, {{"H1"}, {"H2"}});
             // The line is removed straight from Purchase, as an edit of the document would do, so
             // H1 has no movement left and must fall to 0 while H2 keeps its one unit.
             db.run("DELETE FROM Purchase WHERE RNDT='H1'");
         },
         {{"H1", 0}, {"H2", 1}}},
        {"empty quantity and no movement",
         [](Database& db) { test::addDevice(db, "H1", 0, {}, 1, QVariant()); },
         {{"H1", 0}}},
        {"quantity that was counted wrong",
         [](Database& db) {
             // The stored 40 is ignored: 5 + 2 − 1 = 6.
             test::addDevice(db, "CASE", 1, {}, 1, 40);
             test::addPurchase(db, 1, {{"CASE", 5}});
             test::addPurchase(db, 2, {{"CASE", 2}});
             test::addPurchaseReturn(db, 1, {{"CASE", 1}});
         },
         {{"CASE", 6}}},
    };
    return all;
}

// AllItems calls RecalcStockQty with no list; NamedItems passes the codes from the scenario's
// expected pairs.
enum class Form { AllItems, NamedItems };

class RecalcStockTest : public test::EngineTest {};

TEST_P(RecalcStockTest, BothFormsGiveTheNetMovement) {
    for (const Form form : {Form::AllItems, Form::NamedItems}) {
        for (const Scenario& s : scenarios()) {
            SCOPED_TRACE(std::string(s.name) +
                         (form == Form::AllItems ? " (all items)" : " (named items)"));
            // All scenarios share one database, so everything the previous pass wrote is deleted:
            // line tables before their document heads, and items before the masters.
            for (const char* table :
                 {"Purchase", "PurchM", "PReturn", "PRetM", "Invoice", "InvM", "InvoiceR", "InvR",
                  "Devices", "Company", "DevModels", "Category", "Supplier", "Customer"})
                db().run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            test::addMasters(db());
            s.history(db());
            QStringList items;
            for (const auto& e : s.expected)
                items << e.first;
            if (form == Form::AllItems)
                RecalcStockQty(db());
            else
                RecalcStockQty(db(), items);
            for (const auto& e : s.expected)
                EXPECT_EQ(test::deviceQty(db(), e.first), e.second) << e.first.toStdString();
            // What the stock query says agrees with what was written.
            for (const auto& e : s.expected)
                EXPECT_EQ(ReadValue(db(), "QtyNet", "NetQty", Where("RNDT=?", {e.first})).toInt(),
                          e.second);
            // kImei belongs only to H1, so the IMEI counts as in stock exactly when H1's quantity
            // is above zero.
            EXPECT_EQ(ImeiInStock(db(), kImei), test::deviceQty(db(), "H1") > 0);
        }
    }
}

TEST_P(RecalcStockTest, TheDocumentFormTouchesOnlyTheNamedItems) {
    test::addMasters(db());
    // All three items start with a wrong stored 77, so it shows which ones a recalculation
    // reached.
    test::addDevice(db(), "A", 1, {}, 1, 77);
    test::addDevice(db(), "B", 1, {}, 1, 77);
    test::addDevice(db(), "C", 1, {}, 1, 77);
    test::addPurchase(db(), 1, {{"A", 5}, {"B", 6}, {"C", 7}});

    // Only A and C are recalculated, to 5 and 7; B keeps its stale 77.
    RecalcStockQty(db(), {"A", "C"});
    EXPECT_EQ(test::deviceQty(db(), "A"), 5);
    EXPECT_EQ(test::deviceQty(db(), "B"), 77);
    EXPECT_EQ(test::deviceQty(db(), "C"), 7);

    // An empty list and a code that matches no item change nothing. Only the form with no list
    // brings B to its purchased 6.
    RecalcStockQty(db(), {});
    EXPECT_EQ(test::deviceQty(db(), "B"), 77);
    RecalcStockQty(db(), {"NOT-AN-ITEM"});
    EXPECT_EQ(test::deviceQty(db(), "B"), 77);

    RecalcStockQty(db());
    EXPECT_EQ(test::deviceQty(db(), "B"), 6);
}

TEST_P(RecalcStockTest, ADocumentWithManyItemsIsCountedWhole) {
    // More items than one statement takes at a time.
    test::addMasters(db());
    QStringList items;
    {
        Transaction tx(db());
        db().run("INSERT INTO PurchM (CRD, SID) VALUES (1, 1)");
        // Each item is bought i % 5 + 1 units, so quantities cycle 1..5. Every five items add up
        // to 15, and 450 items give 450 / 5 × 15 = 1350.
        for (int i = 0; i < 450; ++i) {
            // Codes are padded to four digits, ACC0000 to ACC0449.
            const QString rndt = QStringLiteral("ACC%1").arg(i, 4, 10, QLatin1Char('0'));
            test::addDevice(db(), rndt, 1, {}, 1, 0);
            db().run("INSERT INTO Purchase (Crd, SNO, RNDT, Qty) VALUES (1, ?, ?, ?)",
                     {i + 1, rndt, i % 5 + 1});
            items << rndt;
        }
        tx.commit();
    }
    RecalcStockQty(db(), items);
    EXPECT_EQ(SumColumn(db(), "SELECT Qty FROM Devices").toString(), QString::number(450 / 5 * 15));
    // The last item: 449 % 5 + 1 = 5.
    EXPECT_EQ(test::deviceQty(db(), "ACC0449"), 5);
}

CELLSTORE_INSTANTIATE_ENGINES(RecalcStockTest);

} // namespace
