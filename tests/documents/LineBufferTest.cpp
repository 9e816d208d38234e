/*
 * Exercises LineBuffer, which holds one workstation's document lines, against each database engine
 * the suite instantiates. The fixture's handset helper builds a one-unit line with a padded IME1,
 * and numbers() reads line numbers back in the order lines() returns them. Tests store, take back,
 * delete and load lines, then read totals(), nextLineNumber() and the stored fields. Whether
 * store() updates or inserts depends on the document kind. Two buffers are kept apart only by the
 * workstation string given to the constructor.
 */
#include "documents/LineBuffer.h"
#include "database/Operations.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cellstore;

namespace {

class LineBufferTest : public test::EngineTest {
protected:
    // The cost is always 10 below the sale, so the default sale of 100 gives a cost of 90. IME1
    // carries spaces on both sides so that tests can check store() trims it.
    BufferLine handset(qint64 sno, const QString& key, qint64 sale = 100) {
        BufferLine l;
        l.sno = sno;
        l.rndt = key;
        l.pname = QStringLiteral("Nokia 3310");
        l.qty = 1;
        l.sale = Money::whole(sale);
        l.cost = Money::whole(sale - 10);
        l.ime1 = QStringLiteral(" 356938035643809 ");
        return l;
    }
    // The numbers come back in lines() order, so a comparison with a list checks both the
    // numbering and that order.
    QList<qint64> numbers(LineBuffer& buffer) {
        QList<qint64> out;
        for (const auto& l : buffer.lines())
            out << l.sno;
        return out;
    }
};

TEST_P(LineBufferTest, EmptyBufferHasNoLinesAndZeroSums) {
    // A buffer that has never been stored to starts its numbering at 1 and sums to a default
    // Money.
    LineBuffer buffer(db(), DocumentKind::Invoice, "[ A ]");
    const auto t = buffer.totals();
    EXPECT_EQ(t.lines, 0);
    EXPECT_EQ(t.net, Money());
    EXPECT_EQ(t.sale, Money());
    EXPECT_EQ(buffer.nextLineNumber(), 1);
}

TEST_P(LineBufferTest, StoringComputesTheLineAmountPerDocumentKind) {
    struct Case {
        DocumentKind kind;
        qint64 expectedNet; // qty 3, cost 40, sale 50
    };
    // The sale-side kinds expect 3 × 50 = 150 and the purchase expects 3 × 40 = 120. Both the
    // value store() returns and the net total show which price each kind multiplies by the
    // quantity.
    for (const Case c :
         {Case{DocumentKind::Invoice, 150}, Case{DocumentKind::SaleReturn, 150},
          Case{DocumentKind::PurchaseReturn, 150}, Case{DocumentKind::Purchase, 120}}) {
        LineBuffer buffer(db(), c.kind, "[ A ]");
        BufferLine l;
        l.sno = 1;
        l.rndt = "ACC1";
        l.qty = 3;
        l.cost = Money::whole(40);
        l.sale = Money::whole(50);
        EXPECT_EQ(buffer.store(l), Money::whole(c.expectedNet));
        // The table name is streamed on failure so the report shows which table the kind used.
        EXPECT_EQ(buffer.totals().net, Money::whole(c.expectedNet)) << buffer.table().toStdString();
    }
}

TEST_P(LineBufferTest, StoringATakenBackLineChangesItInPlace) {
    LineBuffer buffer(db(), DocumentKind::Invoice, "[ A ]");
    buffer.store(handset(1, "K1"));
    auto again = handset(1, "K1", 250);
    // Same number and same key: the line is replaced, so its sale goes from 100 to 250 and no line
    // is added.
    buffer.store(again);
    ASSERT_EQ(buffer.lines().size(), 1u);
    EXPECT_EQ(buffer.lines()[0].sale, Money::whole(250));
    EXPECT_EQ(buffer.lines()[0].ime1, "356938035643809"); // trimmed
    // The same key under a number it does not have is a new line.
    buffer.store(handset(2, "K1"));
    EXPECT_EQ(buffer.lines().size(), 2u);
}

TEST_P(LineBufferTest, PurchaseLinesAreIdentifiedByKeyAlone) {
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
    buffer.store(handset(1, "K1"));
    buffer.store(handset(5, "K1", 300));
    ASSERT_EQ(buffer.lines().size(), 1u);
    EXPECT_EQ(buffer.lines()[0].sno, 1);
    EXPECT_EQ(buffer.lines()[0].sale, Money::whole(300));
}

TEST_P(LineBufferTest, DeletingRenumbersAndLeavesTheNextNumberGap) {
    LineBuffer buffer(db(), DocumentKind::Invoice, "[ A ]");
    for (int i = 1; i <= 3; ++i)
        buffer.store(handset(i, QStringLiteral("K%1").arg(i)));
    buffer.deleteLine(2);
    EXPECT_EQ(numbers(buffer), (QList<qint64>{1, 2}));
    EXPECT_EQ(buffer.lines()[1].rndt, "K3");
    // The screen keeps showing 4 after a delete: the next line takes 4, leaving 3 free.
    buffer.store(handset(4, "K4"));
    EXPECT_EQ(numbers(buffer), (QList<qint64>{1, 2, 4}));
    // The next number is one past the highest stored, 4 + 1 = 5, not the line count plus one.
    EXPECT_EQ(buffer.nextLineNumber(), 5);
    // With the shift-down rule {1, 2, 4} becomes {1, 3}, then {2}, so the third delete must name
    // 2.
    buffer.deleteLine(1);
    buffer.deleteLine(1);
    buffer.deleteLine(2);
    EXPECT_TRUE(buffer.lines().empty());
}

TEST_P(LineBufferTest, WorkstationsNeverSeeEachOthersLines) {
    LineBuffer a(db(), DocumentKind::Purchase, "[ A ]");
    // This workstation string holds spaces and an apostrophe, and its lines must still stay apart
    // from A's.
    LineBuffer b(db(), DocumentKind::Purchase, "[ B's counter ]");
    a.store(handset(1, "KA1"));
    a.store(handset(2, "KA2"));
    // b gets number 1 even though a already holds 1 and 2, because numbering is kept per
    // workstation.
    b.store(handset(b.nextLineNumber(), "KB1", 70));
    EXPECT_EQ(b.lines().size(), 1u);
    EXPECT_EQ(b.lines()[0].sno, 1);
    EXPECT_EQ(a.totals().lines, 2);
    EXPECT_EQ(b.totals().sale, Money::whole(70));
    // empty() clears only b's lines; a's two lines remain.
    b.empty();
    EXPECT_EQ(a.totals().lines, 2);
    EXPECT_TRUE(b.lines().empty());
}

TEST_P(LineBufferTest, NetSumOfALineWithoutAmountIsZero) {
    LineBuffer buffer(db(), DocumentKind::Invoice, "[ A ]");
    // The raw insert leaves the amount columns NULL. totals() still counts the line, and its net
    // sums to a default Money.
    db().run("INSERT INTO TempInv (SNO, RNDT, CompN) VALUES (1, 'X', '[ A ]')");
    EXPECT_EQ(buffer.totals().net, Money());
    EXPECT_EQ(buffer.totals().lines, 1);
}

TEST_P(LineBufferTest, LoadingASavedInvoiceCopiesItsLines) {
    db().run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')");
    db().run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)");
    db().run("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')");
    db().run("INSERT INTO Customer (CID, CName) VALUES (1, 'O''Brien')");
    db().run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1) VALUES "
             "('K1', 0, 'Nokia 3310', 1, 1, 1, '111'), ('ACC', 1, 'Charger', 1, 1, 1, '')");
    db().run("INSERT INTO InvM (InvNo, CID, CName) VALUES (7, 1, 'O''Brien'), (8, 1, 'x')");
    db().run("INSERT INTO Invoice (InvNo, SNO, RNDT, Cost, Sale, Qty, Net, IME1) VALUES "
             "(7, 1, 'K1', 90, 100, 1, 100, '111'), (7, 2, 'ACC', 5, 10, 3, 30, '')");
    LineBuffer buffer(db(), DocumentKind::Invoice, "[ A ]");
    // This line must disappear, because loadDocument replaces the buffer's lines rather than
    // adding to them.
    buffer.store(handset(1, "OLD"));
    // The return value is the number of lines copied: invoice 7 has two.
    EXPECT_EQ(buffer.loadDocument(7), 2);
    const auto lines = buffer.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The company name does not come from the Invoice row. It comes from device K1's CMP 1 in the
    // Company table.
    EXPECT_EQ(lines[0].cname, "Nokia");
    EXPECT_EQ(lines[1].itm, 1);
    EXPECT_EQ(lines[1].net, Money::whole(30));
    EXPECT_EQ(buffer.nextLineNumber(), 3);
    // Invoice 8 has a header but no lines, so the result is 0 and the two lines loaded from
    // invoice 7 are gone too.
    EXPECT_EQ(buffer.loadDocument(8), 0);
    EXPECT_TRUE(buffer.lines().empty());
}

CELLSTORE_INSTANTIATE_ENGINES(LineBufferTest);

} // namespace
