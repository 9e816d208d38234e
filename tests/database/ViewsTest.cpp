/*
 * Checks the shop's database views and the per-workstation numbering of buffer lines, with each
 * test run once per database engine. The QtyNet test books ACC through purchase 10, sale return 1,
 * invoice 3 and purchase return 2, and expects 11 in, 5 out and 6 net, while IDLE shows zeros. The
 * category test expects invoice and stock-in views to drop lines whose device has no category or a
 * missing one, while the return view keeps them.
 */
#include "database/Operations.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;

namespace {

class ViewsTest : public test::EngineTest {};

TEST_P(ViewsTest, QtyNetListsEveryDeviceWithItsNetMovement) {
    test::addMasters(db());
    test::addDevice(db(), "IDLE");
    test::addDevice(db(), "ACC", 1);
    // Purchase and sale return count as ACC's incoming quantity (10 + 1 = 11); invoice and
    // purchase return count as outgoing (3 + 2 = 5).
    test::addPurchase(db(), 1, {{"ACC", 10}});
    test::addInvoice(db(), 1, {{"ACC", 3}});
    test::addSaleReturn(db(), 1, {{"ACC", 1}});
    test::addPurchaseReturn(db(), 1, {{"ACC", 2}});

    QSqlQuery q =
        db().run("SELECT RNDT, SumOfQtyIn, SumOfQtyOut, NetQty FROM QtyNet ORDER BY RNDT");
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.value(0).toString())
                    .arg(q.value(1).toInt())
                    .arg(q.value(2).toInt())
                    .arg(q.value(3).toInt());
    // IDLE never moved yet still gets a row of zeros, so the view lists devices without movements.
    EXPECT_EQ(rows, (QStringList{"ACC 11 5 6", "IDLE 0 0 0"}));
}

TEST_P(ViewsTest, InvoiceLinesNeedACategoryReturnLinesDoNot) {
    test::addMasters(db());
    // NOCAT is given a null category, and LOST points at category 99, which is not among the
    // masters.
    test::addDevice(db(), "NOCAT", 0, {"356000000000001"}, QVariant());
    test::addDevice(db(), "LOST", 0, {"356000000000002"}, 99); // a category that does not exist
    test::addPurchase(db(), 1, {{"NOCAT"}, {"LOST"}});
    test::addInvoice(db(), 1, {{"NOCAT"}, {"LOST"}});
    test::addSaleReturn(db(), 1, {{"NOCAT"}, {"LOST"}});

    // Neither a null category nor an unmatched one yields an invoice or stock-in row.
    EXPECT_EQ(CountRows(db(), "QInvoice", Where("1=1")), 0);
    EXPECT_EQ(CountRows(db(), "QStockIn", Where("1=1")), 0);
    EXPECT_EQ(CountRows(db(), "QInvoiceR", Where("1=1")), 2);
    EXPECT_EQ(ReadValue(db(), "QInvoiceR", "CmpName", Where("RNDT=?", {"NOCAT"})).toString(),
              "Nokia");
    // With its category the line is listed.
    db().run("UPDATE Devices SET CTID=1 WHERE RNDT='NOCAT'");
    EXPECT_EQ(CountRows(db(), "QInvoice", Where("1=1")), 1);
    EXPECT_EQ(ReadValue(db(), "QInvoice", "CatName", Where("RNDT=?", {"NOCAT"})).toString(),
              "Phones");
}

// Numbers are drawn per CompN, so two workstations interleaving inserts each count 1, 2, 3 without
// gaps or clashes.
TEST_P(ViewsTest, EachWorkstationNumbersItsOwnBufferLines) {
    const QString a = QStringLiteral("[ COUNTER-1 ]");
    const QString b = QStringLiteral("[ COUNTER-2 ]");
    const auto add = [&](const QString& comp) {
        // The next SNO is taken only among rows with this workstation's CompN.
        const qint64 sno = NextNumberWhere(db(), "TempPurch", "SNO", Where("CompN=?", {comp}));
        db().run("INSERT INTO TempPurch (SNO, RNDT, CompN) VALUES (?, ?, ?)",
                 {sno, QStringLiteral("R%1").arg(sno), comp});
        return sno;
    };
    EXPECT_EQ(add(a), 1);
    EXPECT_EQ(add(a), 2);
    EXPECT_EQ(add(b), 1);
    EXPECT_EQ(add(a), 3);
    EXPECT_EQ(add(b), 2);
    EXPECT_EQ(CountRows(db(), "TempPurch", Where("CompN=?", {a})), 3);
    EXPECT_EQ(CountRows(db(), "TempPurch", Where("CompN=?", {b})), 2);
}

CELLSTORE_INSTANTIATE_ENGINES(ViewsTest);

} // namespace
