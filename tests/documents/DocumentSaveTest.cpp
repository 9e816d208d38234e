// The one save of every document: what it re-checks inside its transaction.
#include "documents/DocumentSave.h"
#include "database/Operations.h"
#include "documents/InvoiceData.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;

namespace {

const QDateTime kNoon(QDate(2021, 3, 5), QTime(12, 0));

BufferLine chargers(qint64 sno, qint64 qty) {
    BufferLine l;
    l.sno = sno;
    l.rndt = QStringLiteral("CHG");
    l.pname = QStringLiteral("Charger");
    l.cmp = 3;
    l.mdid = 3;
    l.qty = qty;
    l.cost = Money::whole(100);
    l.sale = Money::whole(150);
    l.net = Money::whole(150 * qty);
    l.itm = 1;
    return l;
}

DocumentHeader invoiceHeader(qint64 number) {
    DocumentHeader h;
    h.number = number;
    h.date = kNoon.date();
    h.party = 1;
    h.name = QStringLiteral("Bilal Ahmed");
    h.address = QStringLiteral("Hall Road");
    h.cnic = QStringLiteral("35202-1");
    h.contact = QStringLiteral("0300-1");
    h.userId = 2;
    return h;
}

class DocumentSaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    DocumentSaved sell(Database& on, const QString& compName, qint64 qty,
                       const QStringList& accepted = {}) {
        LineBuffer buffer(on, DocumentKind::Invoice, compName);
        buffer.empty();
        buffer.store(chargers(1, qty));
        DocumentHeader h = invoiceHeader(NextNumber(on, "InvM", "InvNo"));
        h.shown = buffer.lines();
        h.shortAccepted = accepted;
        return SaveDocument(on, traitsOf(DocumentKind::Invoice), h, buffer, kNoon);
    }
    QList<int> written() {
        return {count(db(), "InvM"), count(db(), "Invoice"), count(db(), "CustAcc")};
    }
    int inHand() { return value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG'").toInt(); }
};

// Two programs under one computer name share its buffer: a save whose buffer
// no longer holds the lines its screen shows writes nothing and says why.
TEST_P(DocumentSaveTest, ABufferChangedUnderTheScreenIsRefused) {
    const struct {
        const char* name;
        std::function<void(LineBuffer&)> meanwhile;
        bool saves;
    } cases[] = {
        {"as shown", [](LineBuffer&) {}, true},
        {"emptied", [](LineBuffer& b) { b.empty(); }, false},
        {"another line added", [](LineBuffer& b) { b.store(chargers(2, 1)); }, false},
        {"the line changed",
         [](LineBuffer& b) {
             b.empty();
             b.store(chargers(1, 3));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineBuffer mine(db(), DocumentKind::Invoice, "[ PC1 ]");
        mine.empty();
        mine.store(chargers(1, 1));
        DocumentHeader h = invoiceHeader(NextNumber(db(), "InvM", "InvNo"));
        h.shown = mine.lines();
        LineBuffer other(db(), DocumentKind::Invoice, "[ PC1 ]");
        c.meanwhile(other);
        const auto before = written();
        if (c.saves) {
            EXPECT_NO_THROW(SaveDocument(db(), traitsOf(DocumentKind::Invoice), h, mine, kNoon));
            EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1}));
            continue;
        }
        try {
            SaveDocument(db(), traitsOf(DocumentKind::Invoice), h, mine, kNoon);
            ADD_FAILURE() << "saved";
        } catch (const BufferChangedError& e) {
            EXPECT_TRUE(e.text().contains("[ PC1 ]")) << e.text().toStdString();
        }
        EXPECT_EQ(written(), before);
        EXPECT_FALSE(db().inTransaction());
    }
}

// Counter A put 2 of the 3 chargers on his invoice, counter B sold 2 and
// saved first: A's save stops with the 1 now in hand, unless A agreed to go
// below zero.
TEST_P(DocumentSaveTest, AnAccessorySoldMeanwhileIsAskedAboutAgain) {
    auto other = scratch().connect();
    sell(*other, "[ PC2 ]", 2);
    ASSERT_EQ(inHand(), 1);
    const auto before = written();
    try {
        sell(db(), "[ PC1 ]", 2);
        ADD_FAILURE() << "saved";
    } catch (const StockShortError& e) {
        EXPECT_EQ(e.rndt(), "CHG");
        EXPECT_EQ(e.inHand(), 1);
    }
    EXPECT_EQ(written(), before);
    EXPECT_EQ(inHand(), 1);
    sell(db(), "[ PC1 ]", 2, {"CHG"});
    EXPECT_EQ(inHand(), -1);
}

// The same, with both saves under way at once: the second waits for the
// first and counts its lines.
TEST_P(DocumentSaveTest, TwoCountersSellingTheLastAccessoriesAtOnce) {
    std::latch saving(1);
    QString threadError;
    bool refused = false;
    qint64 seen = -1;
    db().begin(); // the first save stays open until the commit below
    sell(db(), "[ PC1 ]", 2);
    std::thread second([&] {
        try {
            auto conn = scratch().connect();
            saving.count_down();
            sell(*conn, "[ PC2 ]", 2);
        } catch (const StockShortError& e) {
            refused = true;
            seen = e.inHand();
        } catch (const std::exception& e) {
            threadError = QString::fromUtf8(e.what());
        }
    });
    saving.wait();
    QThread::msleep(400);
    db().commit();
    second.join();
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();
    EXPECT_TRUE(refused);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(inHand(), 1);
    EXPECT_EQ(count(db(), "InvM"), 1);
}

// What a save asks of the database (each a round trip to a PostgreSQL server),
// once its statements are prepared, so that the count does not creep back up.
TEST_P(DocumentSaveTest, ATenLineInvoiceSavesInAFewRequests) {
    const struct {
        const char* what;
        qint64 party;
        bool edit;
        qint64 most;
    } cases[] = {
        {"a new invoice", 1, false, 12},
        {"a new invoice of a counter account", 9, false, 12},
        {"a changed invoice", 2, true, 14},
    };
    LineBuffer buffer(db(), DocumentKind::Invoice, QStringLiteral("[ PC1 ]"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 edited = 0;
        qint64 requests = 0;
        // The first round prepares the statements the second one uses again.
        for (int round = 0; round < 3; ++round) {
            DocumentHeader h = invoiceHeader(NextNumber(db(), "InvM", "InvNo"));
            h.party = c.party;
            if (c.edit && edited > 0) {
                ASSERT_EQ(buffer.loadDocument(edited), 10);
                h.number = edited;
                h.editing = true;
            } else {
                buffer.empty();
                for (int sno = 1; sno <= 10; ++sno)
                    buffer.store(chargers(sno, 1));
            }
            h.shown = buffer.lines();
            h.shortAccepted = QStringList{QStringLiteral("CHG")};
            const qint64 before = db().requestCount();
            const DocumentSaved saved =
                SaveDocument(db(), traitsOf(DocumentKind::Invoice), h, buffer, kNoon);
            requests = db().requestCount() - before;
            edited = saved.number;
        }
        EXPECT_LE(requests, c.most);
        EXPECT_GE(requests, 5); // the counter counts at all
    }
    EXPECT_EQ(count(db(), "InvM"), 7);
    EXPECT_EQ(count(db(), "Invoice"), 70);
    EXPECT_EQ(inHand(), 3 - 70);
}

CELLSTORE_INSTANTIATE_ENGINES(DocumentSaveTest);

} // namespace
