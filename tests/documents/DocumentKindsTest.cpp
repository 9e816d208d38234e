// What every kind of document does alike, run for each kind: its states, the
// Clear and Close questions, taking a line back and deleting it, the number
// taken again at save, and a save that writes everything or nothing.
#include "database/Operations.h"
#include "documents/InvoiceData.h"
#include "documents/PurchaseCard.h"
#include "support/TestDatabase.h"

#include <memory>

using namespace cellstore;
using namespace cellstore::test;

namespace {

enum class Shown { Clean, Unsaved, Saved };

// One counter's screen of one kind, driven the way the user drives it.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void nameParty() = 0;
    virtual void addLine(int n) = 0; // n = 0 or 1: two different items
    virtual Shown state() const = 0;
    virtual int lines() const = 0;
    virtual qint64 newestLine() const = 0;
    virtual void takeBack(qint64 sno) = 0;
    virtual bool editingLine() const = 0;
    virtual void deleteLine(qint64 sno) = 0;
    virtual void save() = 0; // the question answered Yes
    virtual void clear() = 0;
    virtual bool close() = 0;
    virtual qint64 number() const = 0;
    virtual void load(qint64 number) = 0; // the views' "Edit"
    virtual void reopen() = 0;            // the screen opened again
    virtual bool editingSaved() const = 0;
    virtual ScriptedDialogs& dialogs() = 0;
    QString last() { return dialogs().shown.isEmpty() ? QString() : dialogs().shown.last().text; }
};

class StockDriver final : public Driver {
public:
    StockDriver(Database& db, const QString& compName, DocumentKind kind)
        : pc(db, compName, kind) {}
    void nameParty() override {
        pc.enter(DocBox::CustomerCode, "1");
        // The supplier's row lacks the details a return asks for.
        for (const auto& [box, text] : {std::pair{DocBox::Address, "Hall Road"},
                                        {DocBox::Cnic, "35202-1"},
                                        {DocBox::Contact, "0300-1"}})
            if (pc.doc.text(box).trimmed().isEmpty()) pc.doc.type(box, QString::fromLatin1(text));
    }
    void addLine(int n) override { pc.sell(n == 0 ? "Charger" : "Cover", 1200, 1); }
    Shown state() const override { return static_cast<Shown>(pc.doc.state()); }
    int lines() const override { return pc.doc.totals().lines; }
    qint64 newestLine() const override { return pc.doc.gridLines().front().sno; }
    void takeBack(qint64 sno) override { pc.doc.takeBack(sno); }
    bool editingLine() const override { return pc.doc.editingLine(); }
    void deleteLine(qint64 sno) override { pc.doc.deleteLine(sno); }
    void save() override { pc.save(); }
    void clear() override { pc.doc.clearButton(); }
    bool close() override { return pc.doc.close(); }
    qint64 number() const override { return pc.doc.number(); }
    void load(qint64 number) override { pc.doc.editDocument(number); }
    void reopen() override { pc.doc.open(); }
    bool editingSaved() const override { return pc.doc.editingDocument(); }
    ScriptedDialogs& dialogs() override { return pc.dialogs; }
    Counter pc;
};

class PurchaseDriver final : public Driver {
public:
    PurchaseDriver(Database& db, const QString& compName)
        : card(db, dialogs_, clock, compName, values) {
        card.setRights({true, true, true}, 3);
        card.open();
    }
    void enter(PurchaseBox box, const QString& text) {
        card.type(box, text);
        card.key(box, PurchaseCard::Key::Enter);
    }
    void nameParty() override {
        enter(PurchaseBox::SupplierCode, "1");
        for (const auto& [box, text] : {std::pair{PurchaseBox::Address, "Hall Road"},
                                        {PurchaseBox::Cnic, "35202-1"},
                                        {PurchaseBox::Contact, "0300-1"}})
            if (card.text(box).trimmed().isEmpty()) card.type(box, QString::fromLatin1(text));
    }
    void addLine(int n) override {
        card.chooseItemType(1);
        enter(PurchaseBox::Code, n == 0 ? "ACC1" : "ACC2");
        enter(PurchaseBox::ItemName, n == 0 ? "Cable" : "Pouch");
        card.key(PurchaseBox::Category, PurchaseCard::Key::Enter);
        enter(PurchaseBox::CompanyCode, "1");
        enter(PurchaseBox::ModelCode, "1");
        enter(PurchaseBox::Qty, "2");
        enter(PurchaseBox::Cost, "100");
        enter(PurchaseBox::Sale, "150");
    }
    Shown state() const override { return static_cast<Shown>(card.state()); }
    int lines() const override { return static_cast<int>(card.gridLines().size()); }
    qint64 newestLine() const override { return card.gridLines().front().sno; }
    void takeBack(qint64 sno) override { card.takeBack(sno); }
    bool editingLine() const override { return card.editingLine(); }
    void deleteLine(qint64 sno) override { card.deleteLine(sno); }
    void save() override {
        dialogs_.answers.append(true);
        card.save();
    }
    void clear() override { card.clearButton(); }
    bool close() override { return card.close(); }
    qint64 number() const override { return card.cardNumber(); }
    void load(qint64 number) override { card.editCard(number); }
    void reopen() override { card.open(); }
    bool editingSaved() const override { return card.editingCard(); }
    ScriptedDialogs& dialogs() override { return dialogs_; }

    ScriptedDialogs dialogs_;
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(16, 40, 5))};
    ProgramValues values;
    PurchaseCard card;
};

struct Kind {
    DocumentKind kind;
    const char* name;
    const char* ledger;
};
const Kind kKinds[] = {{DocumentKind::Invoice, "invoice", "CustAcc"},
                       {DocumentKind::SaleReturn, "sale return", "CustAcc"},
                       {DocumentKind::Purchase, "purchase card", "SuppAcc"},
                       {DocumentKind::PurchaseReturn, "purchase return", "SuppAcc"}};

class DocumentKindsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addInvoiceShop(db());
    }
    std::unique_ptr<Driver> screen(const Kind& k, Database& on, const QString& compName) {
        if (k.kind == DocumentKind::Purchase) return std::make_unique<PurchaseDriver>(on, compName);
        return std::make_unique<StockDriver>(on, compName, k.kind);
    }
    std::unique_ptr<Driver> screen(const Kind& k) {
        return screen(k, db(), QStringLiteral("[ %1 ]").arg(QString::fromLatin1(k.name)));
    }
    int headers(const Kind& k) { return count(db(), QString::fromLatin1(traitsOf(k.kind).header)); }
    int savedLines(const Kind& k) {
        return count(db(), QString::fromLatin1(traitsOf(k.kind).lines));
    }
};

TEST_P(DocumentKindsTest, StatesAndTheClearAndCloseQuestions) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto s = screen(k);
        EXPECT_EQ(s->state(), Shown::Clean);
        EXPECT_TRUE(s->close()); // nothing typed: no question
        s->nameParty();
        s->addLine(0);
        EXPECT_EQ(s->state(), Shown::Unsaved);
        EXPECT_EQ(s->lines(), 1);

        s->dialogs().shown.clear();
        s->clear(); // answered No
        EXPECT_EQ(s->last(), "This record is not saved. Do you want to clear it?");
        EXPECT_EQ(s->lines(), 1);
        EXPECT_FALSE(s->close());
        EXPECT_EQ(s->last(), "This record is not saved. Do you want to close it?");

        const int before = headers(k);
        s->save();
        EXPECT_EQ(s->state(), Shown::Saved);
        s->save();
        EXPECT_EQ(s->last(), "Record already saved.");
        EXPECT_EQ(headers(k), before + 1);

        // Saved: Clear and Close go at once; Clear takes the next number.
        s->dialogs().shown.clear();
        EXPECT_TRUE(s->close());
        s->clear();
        EXPECT_TRUE(s->dialogs().shown.isEmpty());
        EXPECT_EQ(s->state(), Shown::Clean);
        EXPECT_EQ(s->lines(), 0);
        EXPECT_EQ(s->number(), before + 2);
    }
}

TEST_P(DocumentKindsTest, LinesAreTakenBackAndDeletedOnlyWhileUnsaved) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto s = screen(k);
        s->nameParty();
        s->addLine(0);
        s->addLine(1);
        ASSERT_EQ(s->lines(), 2);

        s->dialogs().shown.clear();
        s->deleteLine(1); // answered No
        EXPECT_EQ(s->last(), "Do you want to delete the selected record?");
        EXPECT_EQ(s->lines(), 2);
        s->dialogs().answers = {true};
        s->deleteLine(1);
        EXPECT_EQ(s->lines(), 1);
        EXPECT_EQ(s->newestLine(), 1); // the lines close up

        s->takeBack(1);
        EXPECT_TRUE(s->editingLine());
        s->addLine(1); // the line stored again replaces itself
        EXPECT_EQ(s->lines(), 1);

        s->save();
        ASSERT_EQ(s->state(), Shown::Saved);
        s->dialogs().shown.clear();
        s->deleteLine(1);
        s->takeBack(1);
        EXPECT_TRUE(s->dialogs().shown.isEmpty());
        EXPECT_FALSE(s->editingLine());
        EXPECT_EQ(s->lines(), 1);
    }
}

// Two counters hold the same number; the second is saved under the next
// free one and told so.
TEST_P(DocumentKindsTest, TheNumberIsTakenAgainWhenAnotherCounterSavedIt) {
    auto other = scratch().connect();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto first = screen(k);
        auto second = screen(k, *other, QStringLiteral("[ other ]"));
        EXPECT_EQ(first->number(), second->number());
        for (Driver* s : {first.get(), second.get()}) {
            s->nameParty();
            s->addLine(1);
        }
        const int before = headers(k);
        first->save();
        second->save();
        EXPECT_EQ(second->state(), Shown::Saved);
        EXPECT_EQ(second->number(), first->number() + 1);
        bool told = false;
        for (const auto& shown : second->dialogs().shown)
            told = told || shown.text.contains("was saved at another computer meanwhile");
        EXPECT_TRUE(told);
        EXPECT_EQ(headers(k), before + 2);
    }
}

// A statement failing half way through a save leaves nothing of the document
// behind; the document stays on the screen, unsaved, and saves once the
// database is whole again.
TEST_P(DocumentKindsTest, ASaveWritesEverythingOrNothing) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto s = screen(k);
        s->nameParty();
        s->addLine(0);
        const int ledger = count(db(), QString::fromLatin1(k.ledger));
        const int before = headers(k), beforeLines = savedLines(k);
        db().run(QStringLiteral("ALTER TABLE %1 RENAME TO Unreachable").arg(k.ledger));
        bool failed = false;
        try {
            s->save();
            failed = !s->dialogs().shown.isEmpty() && s->dialogs().shown.last().title == "Error";
        } catch (const DbError&) {
            failed = true; // the screen's guard shows it
        }
        db().run(QStringLiteral("ALTER TABLE Unreachable RENAME TO %1").arg(k.ledger));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(headers(k), before);
        EXPECT_EQ(savedLines(k), beforeLines);
        EXPECT_EQ(count(db(), QString::fromLatin1(k.ledger)), ledger);
        EXPECT_EQ(s->state(), Shown::Unsaved);
        s->save();
        EXPECT_EQ(s->state(), Shown::Saved);
        EXPECT_EQ(headers(k), before + 1);
    }
}

// A second program under this computer's name empties the buffer behind the
// screen: the save says so and writes nothing.
TEST_P(DocumentKindsTest, ABufferEmptiedBehindTheScreenIsNotSaved) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const QString compName = QStringLiteral("[ %1 ]").arg(QString::fromLatin1(k.name));
        auto s = screen(k);
        s->nameParty();
        s->addLine(0);
        LineBuffer(db(), k.kind, compName).empty();
        const int before = headers(k);
        s->save();
        EXPECT_TRUE(s->last().contains("changed meanwhile by another program"))
            << s->last().toStdString();
        EXPECT_EQ(s->state(), Shown::Unsaved);
        EXPECT_EQ(headers(k), before);
    }
}

// A saved document loads back for change; a number that holds no document
// loads nothing and leaves the screen a new document, not a changed one.
TEST_P(DocumentKindsTest, LoadingBackASavedDocumentOrNone) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto s = screen(k);
        s->nameParty();
        s->addLine(0);
        s->save();
        ASSERT_EQ(s->state(), Shown::Saved);
        const qint64 saved = s->number();
        s->load(saved);
        EXPECT_TRUE(s->editingSaved());
        EXPECT_EQ(s->lines(), 1);
        EXPECT_EQ(s->number(), saved);
        s->load(saved + 50);
        EXPECT_FALSE(s->editingSaved());
        EXPECT_EQ(s->lines(), 0);
        EXPECT_EQ(s->state(), Shown::Clean);
    }
}

// Lines typed on a screen that never closed (the program was stopped, the
// power failed) are offered back when it opens again; saved lines are not.
TEST_P(DocumentKindsTest, LinesLeftByAStoppedCounterAreOfferedBack) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto s = screen(k);
        s->nameParty();
        s->addLine(0);
        s->addLine(1);
        s->dialogs().shown.clear();
        s->reopen(); // answered No: a new document
        EXPECT_EQ(s->last(), "2 unsaved lines from 05-Mar-2021 4:40 PM were found. Restore them?");
        EXPECT_EQ(s->lines(), 0);
        EXPECT_EQ(s->state(), Shown::Clean);

        s->addLine(0);
        s->dialogs().answers = {true};
        s->reopen();
        EXPECT_EQ(s->last(), "1 unsaved line from 05-Mar-2021 4:40 PM was found. Restore it?");
        EXPECT_EQ(s->lines(), 1);
        EXPECT_EQ(s->state(), Shown::Unsaved);
        s->addLine(1);
        EXPECT_EQ(s->lines(), 2);
        s->nameParty();
        s->save();
        ASSERT_EQ(s->state(), Shown::Saved);

        // The saved lines stay in the buffer until the next clear, but are
        // not offered again.
        s->dialogs().shown.clear();
        s->reopen();
        EXPECT_TRUE(s->dialogs().shown.isEmpty()) << s->last().toStdString();
        EXPECT_EQ(s->lines(), 0);
    }
}

CELLSTORE_INSTANTIATE_ENGINES(DocumentKindsTest);

} // namespace
