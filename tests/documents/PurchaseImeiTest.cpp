// The IMEIs a purchase card brings into stock: tested again when a line is
// taken back and changed, and once more inside the save, where two counters
// receiving the same handset at one moment meet.
#include "database/Operations.h"
#include "documents/Imei.h"
#include "documents/PurchaseCardFixture.h"
#include "documents/PurchaseSave.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// A card of supplier 1 with one Nokia handset carrying `ime1`, typed on `c`.
void typeOneHandset(PurchaseCard& c, const QString& ime1) {
    const auto enter = [&c](PurchaseBox box, const QString& text) {
        c.type(box, text);
        c.key(box, Key::Enter);
    };
    enter(B::SupplierCode, "1");
    c.chooseItemType(0);
    c.key(B::ItemType, Key::Enter);
    enter(B::ItemName, "Nokia 3310");
    c.chooseCategory("1     Phones");
    c.key(B::Category, Key::Enter);
    enter(B::CompanyCode, "1");
    enter(B::ModelCode, "1");
    enter(B::Cost, "100");
    enter(B::Sale, "150");
    c.type(B::Ime1, ime1);
    c.key(B::Ime1, Key::Plus);
}

class PurchaseImeiTest : public PurchaseCardFixture {
protected:
    QString refusal(const QString& x) {
        return QStringLiteral("IMEI %1 is already in stock or twice on this card. Take it off this "
                              "card and save again; nothing has been saved.")
            .arg(x);
    }
    int carrying(const QString& x) {
        return count(db(), "Devices", QStringLiteral("IME1='%1' OR IME2='%1'").arg(x));
    }
};

// A line taken back and changed meets the same IMEI tests as a new line; its
// own IMEIs are not held against it.
TEST_P(PurchaseImeiTest, ALineTakenBackMeetsTheImeiTests) {
    startHandsets();
    handset(imei(1), imei(2));
    handset(imei(3), imei(4));
    saveYes();
    ASSERT_EQ(card->state(), State::Saved);
    card->clearButton();
    startHandsets();
    handset(imei(5), imei(6));
    handset(imei(7), imei(8));
    ASSERT_EQ(lines(), 2);

    struct Case {
        QString typed;
        QString message; // empty: taken
    };
    const Case cases[] = {
        {imei(5), "IMEI : " + imei(5) + " already enetered in this purchase card."},
        {imei(1), "IMEI already presnt instock"},
        {imei(7), ""}, // its own
        {imei(9), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        card->takeBack(2);
        ASSERT_TRUE(card->editingLine());
        enter(B::Cost, "100");
        enter(B::Sale, "150");
        dialogs.shown.clear();
        enter(B::Ime1, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << lastMessage().toStdString();
            enter(B::Ime2, imei(8));
            EXPECT_FALSE(card->editingLine());
            EXPECT_EQ(card->gridLines().front().ime1, c.typed);
        } else {
            EXPECT_EQ(lastMessage(), c.message);
            EXPECT_TRUE(card->editingLine());
            card->clearButton(); // the line stays in the buffer as it was
            dialogs.answers = {true};
            card->clearButton();
            startHandsets();
            handset(imei(5), imei(6));
            handset(imei(7), imei(8));
        }
    }
}

// Two counters type the same new IMEI, neither saved yet; the first saves,
// and the second's save names the IMEI and writes nothing. A card that
// carries one IMEI twice is refused the same way.
TEST_P(PurchaseImeiTest, ASecondCardWithTheSameNewImeiIsRefusedAtSave) {
    ScriptedDialogs otherDialogs;
    PurchaseCard other(db(), otherDialogs, clock, "[ B ]", values);
    other.setRights({true, true, true}, 3);
    other.open();
    typeOneHandset(other, imei(1));
    startHandsets();
    card->type(B::Ime1, imei(1));
    press(B::Ime1, Key::Plus);
    ASSERT_EQ(lines(), 1);
    ASSERT_EQ(other.gridLines().size(), 1u);

    saveYes();
    ASSERT_EQ(card->state(), State::Saved);
    otherDialogs.answers = {true};
    other.save();
    EXPECT_EQ(otherDialogs.shown.last().text, refusal(imei(1)));
    EXPECT_EQ(other.state(), State::Unsaved);
    EXPECT_EQ(count(db(), "PurchM"), 1);
    EXPECT_EQ(carrying(imei(1)), 1);

    // Two lines of one card carrying the same IMEI are refused too.
    LineBuffer buffer(db(), DocumentKind::Purchase, "[ C ]");
    buffer.store(handsetLine(1, "TWIN1", imei(3)));
    buffer.store(handsetLine(2, "TWIN2", imei(3)));
    DocumentHeader header;
    header.number = 2;
    header.date = QDate(2021, 3, 5);
    header.party = 1;
    header.name = "Ali Traders";
    EXPECT_THROW(SavePurchase(db(), header, buffer, clock.now()), ImeiTakenError);
    EXPECT_EQ(count(db(), "PurchM"), 1);
    EXPECT_EQ(carrying(imei(3)), 0);
}

// Two counters save cards with the same new IMEI at the same moment: the
// second waits for the first and is refused; one handset carries the IMEI.
TEST_P(PurchaseImeiTest, TwoCountersReceivingOneHandsetAtOnceTheSecondIsRefused) {
    startHandsets();
    card->type(B::Ime1, imei(1));
    press(B::Ime1, Key::Plus);
    ASSERT_EQ(lines(), 1);

    std::latch typed(1), firstSaving(1);
    QString said, threadError;
    std::thread second([&] {
        try {
            auto conn = scratch().connect();
            ScriptedDialogs d;
            FixedClock c(clock.now());
            ProgramValues v;
            PurchaseCard pc(*conn, d, c, "[ B ]", v);
            pc.setRights({true, true, true}, 3);
            pc.open();
            typeOneHandset(pc, imei(1));
            typed.count_down();
            firstSaving.wait();
            d.answers = {true};
            pc.save();
            said = d.shown.last().text;
        } catch (const std::exception& e) {
            threadError = QString::fromUtf8(e.what());
            typed.count_down();
        }
    });
    typed.wait();
    db().begin(); // the first save stays open until the commit below
    saveYes();
    EXPECT_EQ(card->state(), State::Saved);
    firstSaving.count_down();
    QThread::msleep(400);
    db().commit();
    second.join();
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();
    EXPECT_EQ(said, refusal(imei(1)));
    EXPECT_EQ(count(db(), "PurchM"), 1);
    EXPECT_EQ(carrying(imei(1)), 1);
}

// A changed card keeps its own handsets' IMEIs: they are not held against it.
TEST_P(PurchaseImeiTest, AChangedCardKeepsItsOwnImeis) {
    startHandsets();
    handset(imei(1), imei(2));
    saveYes();
    ASSERT_EQ(card->state(), State::Saved);
    card->editCard(1);
    describeHandset();
    handset(imei(3), imei(4));
    card->takeBack(1);
    card->chooseCategory("1     Phones"); // a loaded card's lines come without it
    enter(B::Cost, "90");
    enter(B::Sale, "150");
    enter(B::Ime1, imei(1));
    enter(B::Ime2, imei(2));
    ASSERT_FALSE(card->editingLine()) << lastMessage().toStdString();
    saveYes();
    EXPECT_EQ(card->state(), State::Saved) << lastMessage().toStdString();
    EXPECT_EQ(carrying(imei(1)), 1);
}

// An IMEI failing its check digit is questioned while the option is on: No
// keeps the cursor in its box, Yes takes it.
TEST_P(PurchaseImeiTest, AnImeiFailingItsCheckDigitIsQuestioned) {
    ASSERT_TRUE(ImeiFailsCheckDigit(imei(1)));
    values.AskImeiCheckDigit = true;
    startHandsets();
    enter(B::Ime1, imei(1));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("IMEI %1 fails its check digit. Keep it?").arg(imei(1)));
    EXPECT_EQ(card->focus(), B::Ime1);
    dialogs.answers = {true};
    enter(B::Ime1, imei(1));
    EXPECT_EQ(card->focus(), B::Ime2);
    dialogs.shown.clear();
    enter(B::Ime2, QStringLiteral("490154203237518")); // a true IMEI: not asked
    EXPECT_TRUE(dialogs.shown.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(lines(), 1);
}

CELLSTORE_INSTANTIATE_ENGINES(PurchaseImeiTest);

} // namespace
