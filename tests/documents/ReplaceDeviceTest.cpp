// A handset in stock takes the IMEIs of a handset received from outside: the
// finding, the checks in their order, the write with its record, and another
// counter selling the handset or receiving one of the new IMEIs meanwhile.
#include "documents/ReplaceDevice.h"
#include "documents/DeviceExchanges.h"
#include "documents/HandsetData.h"
#include "documents/PurchaseData.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

using namespace cellstore;
using namespace cellstore::test;
using B = ReplaceBox;
using Icon = MessageIcon;

namespace {

// Answers like ScriptedDialogs; `onAsk` runs as the user reads a question.
class PausingDialogs : public ScriptedDialogs {
public:
    std::function<void()> onAsk;
    bool ask(const QString& text, const QString& title) override {
        if (onAsk) onAsk();
        return ScriptedDialogs::ask(text, title);
    }
};

class ReplaceDeviceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        addHandsets(db());
        screen = std::make_unique<ReplaceDevice>(db(), dialogs, clock, values, 7);
        screen->open();
    }

    void find(const QString& imei) {
        screen->type(B::InShop, imei);
        screen->enter(B::InShop);
    }
    // Finds the handset by `imei` and types the new IMEIs into the boxes.
    void fill(const QString& imei, const QStringList& imeis) {
        find(imei);
        for (int k = 0; k < imeis.size(); ++k)
            screen->type(static_cast<ReplaceBox>(static_cast<int>(B::New1) + k), imeis[k]);
    }
    // Every handset's key, IMEIs and quantity, and the exchanges recorded.
    QString stock() {
        QString all;
        QSqlQuery q = db().run("SELECT RNDT, IME1, IME2, IME3, IME4, Qty, PName, Cost, Sale FROM "
                               "Devices ORDER BY RNDT");
        while (q.next())
            for (int c = 0; c < 9; ++c)
                all += q.value(c).toString() + (c == 8 ? "\n" : "|");
        return all + QString::number(count(db(), "DevExchange"));
    }
    QStringList imeisOf(const QString& rndt) {
        QSqlQuery q = db().run("SELECT IME1, IME2, IME3, IME4 FROM Devices WHERE RNDT=?", {rndt});
        QStringList out;
        if (q.next())
            for (int c = 0; c < 4; ++c)
                out << q.value(c).toString();
        return out;
    }
    // What an exchange must leave as it was.
    QString itemOf(const QString& rndt) {
        QSqlQuery q = db().run(
            "SELECT PName, CMP, MdID, CTID, Cost, Sale, Qty, ITM FROM Devices WHERE RNDT=?",
            {rndt});
        QStringList out;
        if (q.next())
            for (int c = 0; c < 8; ++c)
                out << q.value(c).toString();
        return out.join('|');
    }

    PausingDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(16, 40, 5, 120))};
    ProgramValues values;
    std::unique_ptr<ReplaceDevice> screen;
};

// What a found handset shows: the two other IMEIs chosen by the one typed,
// its company and model, the new boxes it needs; the cursor in the new first box.
TEST_P(ReplaceDeviceTest, FindingShowsTheHandsetAndOpensTheBoxesItNeeds) {
    struct Case {
        int typed;
        int n;
        int other1, other2; // goodImei numbers; 0: empty
    } const cases[] = {
        {1, 1, 0, 0}, {2, 2, 3, 0}, {3, 2, 2, 0},  {4, 3, 5, 6},
        {5, 3, 4, 6}, {6, 3, 4, 5}, {10, 4, 7, 8}, {9, 4, 7, 8},
    };
    const auto imei = [](int n) { return n == 0 ? QString() : goodImei(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        find(goodImei(c.typed));
        EXPECT_EQ(screen->imeiCount(), c.n);
        EXPECT_EQ(screen->text(B::Other1), imei(c.other1));
        EXPECT_EQ(screen->text(B::Other2), imei(c.other2));
        EXPECT_EQ(screen->text(B::Company), "Nokia");
        EXPECT_EQ(screen->text(B::Model), "3310");
        EXPECT_EQ(screen->enabled(B::New2), c.n >= 2);
        EXPECT_EQ(screen->enabled(B::New3), c.n >= 3);
        EXPECT_EQ(screen->enabled(B::New4), c.n >= 4);
        EXPECT_EQ(screen->focus(), B::New1);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Enter in the in-shop box: a 14-digit number is refused aloud; a sold
// handset, one whose model is gone, or an unknown number show nothing and
// leave the screen as it was.
TEST_P(ReplaceDeviceTest, EnterFindsOnlyAHandsetInStockByAFullNumber) {
    db().run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, Qty) VALUES "
             "('NOMODEL', 0, 'x', 1, 99, 1, ?, 1)",
             {goodImei(13)});
    find(goodImei(1).left(14));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "IMEI is invalid. Re-Try, please.");
    EXPECT_EQ(dialogs.shown[0].title, "IMEI??");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Warning);
    EXPECT_EQ(screen->focus(), B::InShop);
    EXPECT_EQ(screen->imeiCount(), 0);

    for (int gone : {11, 13, 99}) {
        find(goodImei(gone));
        EXPECT_EQ(screen->imeiCount(), 0) << gone;
        EXPECT_EQ(screen->text(B::Company), "") << gone;
        EXPECT_EQ(screen->focus(), B::InShop) << gone;
    }
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// A handset with fewer IMEIs found after one with more closes and empties the
// boxes it does not use, grey ones included: nothing of the other handset stays.
TEST_P(ReplaceDeviceTest, AHandsetFoundAfterAnotherShowsNothingOfTheOther) {
    fill(goodImei(7), {goodImei(101), goodImei(102), goodImei(103), goodImei(104)});
    find(goodImei(2));
    EXPECT_EQ(screen->imeiCount(), 2);
    EXPECT_EQ(screen->text(B::Other1), goodImei(3));
    EXPECT_EQ(screen->text(B::Other2), "");
    EXPECT_EQ(screen->text(B::New2), goodImei(102)); // still used
    EXPECT_EQ(screen->text(B::New3), "");
    EXPECT_EQ(screen->text(B::New4), "");
    EXPECT_FALSE(screen->enabled(B::New3));
}

TEST_P(ReplaceDeviceTest, EnterInTheNewBoxesGoesOnAsFarAsTheHandsetNeeds) {
    struct Case {
        int imei; // of a handset with n IMEIs
        ReplaceBox after[4];
    } const cases[] = {
        {1, {B::Interchange, B::Interchange, B::Interchange, B::Interchange}},
        {2, {B::New2, B::Interchange, B::Interchange, B::Interchange}},
        {4, {B::New2, B::New3, B::Interchange, B::Interchange}},
        {7, {B::New2, B::New3, B::New4, B::Interchange}},
    };
    for (const Case& c : cases) {
        find(goodImei(c.imei));
        for (int k = 0; k < 4; ++k) {
            const auto box = static_cast<ReplaceBox>(static_cast<int>(B::New1) + k);
            screen->enter(box);
            EXPECT_EQ(screen->focus(), c.after[k]) << "imei " << c.imei << ", box " << k + 1;
        }
    }
}

TEST_P(ReplaceDeviceTest, InterchangeIsOpenExactlyWhileTheNewFirstBoxHoldsText) {
    EXPECT_FALSE(screen->enabled(B::Interchange));
    screen->type(B::New1, "3");
    EXPECT_TRUE(screen->enabled(B::Interchange));
    screen->type(B::New1, "");
    EXPECT_FALSE(screen->enabled(B::Interchange));
    screen->type(B::New1, goodImei(100) + "99"); // the box keeps 15 characters
    EXPECT_EQ(screen->text(B::New1), goodImei(100));
}

// Every refusal of "Interchange", in the order the checks run: its message,
// and the box that takes the cursor. Nothing is written.
TEST_P(ReplaceDeviceTest, InterchangeRefusesWithTheFirstFaultAndWritesNothing) {
    const QString g100 = goodImei(100), g101 = goodImei(101), g102 = goodImei(102),
                  g103 = goodImei(103);
    const QString absent =
        "The device with the given IME code is not present. please re-enter IME.";
    const QString duplicate = "Remove duplicate IME, please.";
    const QString present =
        "This mobile device IME is already present is stock. Cannot receive again.";
    struct Case {
        const char* why;
        QString inShop;
        QStringList news;
        QString text, title;
        Icon icon;
        ReplaceBox cursor;
    } const cases[] = {
        {"14-digit in-shop IMEI",
         goodImei(1).left(14),
         {g100},
         "Enter correct IME to replace.",
         "IME?",
         Icon::Warning,
         B::InShop},
        {"sold handset", goodImei(11), {g100}, absent, "Device", Icon::Warning, B::InShop},
        {"new first IMEI short",
         goodImei(1),
         {g100.left(14)},
         "Enter correct IME of new device.",
         "IME?",
         Icon::Warning,
         B::New1},
        {"2-IMEI handset, second empty",
         goodImei(2),
         {g100},
         "Enter correct 2nd IME of new device",
         "IME?",
         Icon::Warning,
         B::New2},
        {"3-IMEI handset, third short",
         goodImei(5),
         {g100, g101, g102.left(10)},
         "Enter correct 3rd IME of new device",
         "IME?",
         Icon::Warning,
         B::New3},
        {"4-IMEI handset, fourth empty",
         goodImei(8),
         {g100, g101, g102},
         "Enter correct 4th IME of new device",
         "IME?",
         Icon::Warning,
         B::New4},
        {"first twice",
         goodImei(2),
         {g100, g100},
         duplicate,
         "Duplicate IME",
         Icon::Error,
         B::New1},
        {"first as fourth",
         goodImei(8),
         {g100, g101, g102, g100},
         duplicate,
         "Duplicate IME",
         Icon::Error,
         B::New1},
        {"second as third",
         goodImei(5),
         {g100, g101, g101},
         duplicate,
         "Duplicate IME",
         Icon::Error,
         B::New2},
        {"third as fourth",
         goodImei(8),
         {g100, g101, g102, g102},
         duplicate,
         "Duplicate IME",
         Icon::Error,
         B::New3},
        {"two handsets share the IMEI",
         goodImei(12),
         {g100},
         "No mobile device found to replace.",
         "No Device",
         Icon::Warning,
         B::New1},
        {"new IMEI on another handset in stock",
         goodImei(2),
         {g100, goodImei(5)},
         present,
         "Present",
         Icon::Error,
         B::New2},
        {"new IMEI on a twin",
         goodImei(1),
         {goodImei(12)},
         present,
         "Present",
         Icon::Error,
         B::New1},
    };
    const QString before = stock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        screen->clear();
        dialogs.shown.clear();
        dialogs.answers = {true, true, true, true, true};
        fill(c.inShop, c.news);
        dialogs.shown.clear(); // what Enter said
        screen->setFocus(B::New1);
        screen->interchange();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        EXPECT_EQ(dialogs.shown[0].icon, c.icon);
        EXPECT_EQ(screen->focus(), c.cursor);
    }
    EXPECT_EQ(stock(), before);
}

// The number of IMEIs comes from the handset the in-shop box names when
// "Interchange" is pressed, not from one found earlier by Enter.
TEST_P(ReplaceDeviceTest, AnotherHandsetTypedAfterEnterIsCheckedForItsOwnImeis) {
    fill(goodImei(1), {goodImei(100)});
    screen->type(B::InShop, goodImei(4)); // a 3-IMEI handset, Enter not pressed
    dialogs.answers = {true};
    screen->interchange();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Enter correct 2nd IME of new device");
    EXPECT_EQ(screen->focus(), B::New2);
    EXPECT_TRUE(screen->enabled(B::New3));
    EXPECT_EQ(screen->text(B::Other1), goodImei(5));
    EXPECT_EQ(imeisOf("THREE"), QStringList({goodImei(4), goodImei(5), goodImei(6), ""}));
}

// A 2-IMEI handset takes its two new IMEIs and keeps everything else; the
// new first IMEI finds it, the old one no longer does; the exchange is
// recorded with the IMEIs before and after.
TEST_P(ReplaceDeviceTest, ReplacingChangesOnlyTheImeisInUseAndRecordsTheExchange) {
    // Its unused IMEI columns hold nothing at all: a write to them would show.
    db().run("UPDATE Devices SET IME3=NULL, IME4=NULL WHERE RNDT='TWO'");
    const QString itemBefore = itemOf("TWO");
    fill(goodImei(3), {goodImei(100), goodImei(101)});
    dialogs.answers = {true};
    screen->interchange();

    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text, "Do you want to replace the mobile device?");
    EXPECT_EQ(dialogs.shown[0].title, "Replace?");
    EXPECT_EQ(dialogs.shown[1].text, "Mobile device replaced.");
    EXPECT_EQ(dialogs.shown[1].title, "Replaced");
    EXPECT_EQ(dialogs.shown[1].icon, Icon::Information);
    EXPECT_EQ(screen->focus(), B::Clear);

    EXPECT_EQ(imeisOf("TWO"), QStringList({goodImei(100), goodImei(101), "", ""}));
    EXPECT_EQ(itemOf("TWO"), itemBefore);
    EXPECT_EQ(count(db(), "Devices", "RNDT='TWO' AND IME3 IS NULL AND IME4 IS NULL"), 1);
    ASSERT_EQ(FindHandsetsInStock(db(), goodImei(100)).size(), 1u);
    EXPECT_EQ(FindHandsetsInStock(db(), goodImei(100)).front().rndt, "TWO");
    EXPECT_TRUE(FindHandsetsInStock(db(), goodImei(2)).empty());
    EXPECT_TRUE(FindHandsetsInStock(db(), goodImei(3)).empty());

    ASSERT_EQ(count(db(), "DevExchange"), 1);
    QSqlQuery q = db().run("SELECT Dat, STime, USRID, RNDT, OldIME1, OldIME2, OldIME3, OldIME4, "
                           "NewIME1, NewIME2, NewIME3, NewIME4 FROM DevExchange");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2021, 3, 5));
    EXPECT_EQ(q.value(1).toTime(), QTime(16, 40, 5));
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_EQ(q.value(3).toString(), "TWO");
    const QStringList expected{goodImei(2),   goodImei(3),   "", "",
                               goodImei(100), goodImei(101), "", ""};
    for (int c = 0; c < 8; ++c) {
        EXPECT_FALSE(q.value(4 + c).isNull()) << c;
        EXPECT_EQ(q.value(4 + c).toString(), expected[c]) << c;
    }
}

// A new IMEI that only a sold handset carried, or that the handset itself
// carries (its two numbers swapped), is taken.
TEST_P(ReplaceDeviceTest, ANumberNotInStockElsewhereIsTaken) {
    fill(goodImei(2), {goodImei(11), goodImei(2)});
    dialogs.answers = {true};
    screen->interchange();
    EXPECT_EQ(dialogs.shown.last().text, "Mobile device replaced.");
    EXPECT_EQ(imeisOf("TWO"), QStringList({goodImei(11), goodImei(2), "", ""}));
}

// The user's No to the last question, or to keeping a number that fails its
// check digit, writes nothing; with the option off the check digit is not asked.
TEST_P(ReplaceDeviceTest, TheUsersNoWritesNothing) {
    struct Case {
        const char* why;
        bool askCheckDigit;
        bool slipped; // the second new IMEI fails its check digit
        QList<bool> answers;
        QStringList questions; // titles of what was asked or said
        bool written;
        ReplaceBox cursor;
    } const cases[] = {
        {"No to replacing", true, false, {false}, {"Replace?"}, false, B::New1},
        {"No to the slipped second IMEI", true, true, {false}, {"IMEI??"}, false, B::New2},
        {"Yes to it, then Yes",
         true,
         true,
         {true, true},
         {"IMEI??", "Replace?", "Replaced"},
         true,
         B::Clear},
        {"option off: not asked", false, true, {true}, {"Replace?", "Replaced"}, true, B::Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        db().run("DELETE FROM DevExchange");
        db().run("UPDATE Devices SET IME1=?, IME2=? WHERE RNDT='TWO'", {goodImei(2), goodImei(3)});
        values.AskImeiCheckDigit = c.askCheckDigit;
        screen->clear();
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        fill(goodImei(2), {goodImei(100), c.slipped ? slippedImei(101) : goodImei(101)});
        screen->setFocus(B::New1);
        screen->interchange();
        QStringList titles;
        for (const auto& s : dialogs.shown)
            titles << s.title;
        EXPECT_EQ(titles, c.questions);
        EXPECT_EQ(count(db(), "DevExchange"), c.written ? 1 : 0);
        EXPECT_EQ(imeisOf("TWO")[0], c.written ? goodImei(100) : goodImei(2));
        EXPECT_EQ(screen->focus(), c.cursor);
    }
}

TEST_P(ReplaceDeviceTest, ExchangesOfANumberListTheExchangesItWasInNewestFirst) {
    const auto exchange = [&](const QString& from, const QString& to, QTime at) {
        clock.set(QDateTime(QDate(2021, 3, 5), at));
        screen->clear();
        fill(from, {to});
        dialogs.answers = {true};
        screen->interchange();
        ASSERT_EQ(dialogs.shown.last().text, "Mobile device replaced.");
    };
    exchange(goodImei(1), goodImei(100), QTime(9, 0));
    exchange(goodImei(100), goodImei(200), QTime(11, 30));

    const std::vector<DeviceExchange> middle = ExchangesOf(db(), goodImei(100));
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].time, QTime(11, 30));
    EXPECT_EQ(middle[0].oldImeis[0], goodImei(100));
    EXPECT_EQ(middle[0].newImeis[0], goodImei(200));
    EXPECT_EQ(middle[1].time, QTime(9, 0));
    EXPECT_EQ(middle[1].oldImeis[0], goodImei(1));
    EXPECT_EQ(middle[1].date, QDate(2021, 3, 5));
    EXPECT_EQ(middle[1].rndt, "ONE");
    EXPECT_EQ(middle[1].userId, 7);
    EXPECT_EQ(middle[1].newImeis[1], "");
    EXPECT_EQ(ExchangesOf(db(), goodImei(1)).size(), 1u);
    EXPECT_EQ(ExchangesOf(db(), goodImei(200)).size(), 1u);
    EXPECT_TRUE(ExchangesOf(db(), goodImei(2)).empty());
    // The unused IMEI columns hold empty text: an empty number finds nothing.
    EXPECT_TRUE(ExchangesOf(db(), "").empty());
    EXPECT_TRUE(ExchangesOf(db(), "  ").empty());
}

// Another counter sells the handset, or receives a handset carrying one of
// the new IMEIs, while the user reads the last question: the exchange is
// refused when it is written, and nothing is.
TEST_P(ReplaceDeviceTest, ChangesAtAnotherCounterBeforeTheWriteAreSeen) {
    struct Case {
        const char* why;
        const char* otherCounter;
        QVariantList values;
        QString text;
    } const cases[] = {
        {"sold",
         "UPDATE Devices SET Qty=0 WHERE RNDT='TWO'",
         {},
         "No mobile device found to replace."},
        {"received",
         "UPDATE Devices SET IME3=? WHERE RNDT='FOUR'",
         {goodImei(101)},
         "This mobile device IME is already present is stock. Cannot receive again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto other = scratch().connect();
        db().run("UPDATE Devices SET Qty=1 WHERE RNDT='TWO'");
        db().run("UPDATE Devices SET IME3=? WHERE RNDT='FOUR'", {goodImei(9)});
        dialogs.onAsk = [&] { other->run(QString::fromLatin1(c.otherCounter), c.values); };
        screen->clear();
        dialogs.shown.clear();
        dialogs.answers = {true};
        fill(goodImei(2), {goodImei(100), goodImei(101)});
        screen->interchange();
        dialogs.onAsk = nullptr;
        ASSERT_EQ(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown[1].text, c.text);
        EXPECT_EQ(imeisOf("TWO")[0], goodImei(2));
        EXPECT_EQ(count(db(), "DevExchange"), 0);
    }
}

// Another counter's sale of the handset is being saved (not yet committed)
// when "Interchange" writes: the exchange waits for it, then sees the handset
// sold and writes nothing.
TEST_P(ReplaceDeviceTest, AnExchangeWaitsForASaleBeingSavedAndIsRefused) {
    std::latch held(1);
    std::atomic<bool> waited = false;
    QString threadError;
    std::thread sale([&] {
        try {
            auto conn = scratch().connect();
            auto watcher = scratch().connect();
            conn->begin();
            conn->change("UPDATE Devices SET Qty=0 WHERE RNDT='TWO'");
            held.count_down();
            // Commits once the exchange waits for it (SQLite's writer waits
            // at its start, which a short pause lets it reach).
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000 && !waited) {
                if (engine() == Engine::Postgres)
                    waited = value(*watcher, "SELECT count(*) FROM pg_stat_activity WHERE "
                                             "datname=current_database() AND "
                                             "wait_event_type='Lock'")
                                 .toInt() > 0;
                else
                    waited = timer.elapsed() > 400;
                if (!waited) QThread::msleep(20);
            }
            conn->commit();
        } catch (const std::exception& e) {
            threadError = QString::fromUtf8(e.what());
            held.count_down();
        }
    });
    fill(goodImei(2), {goodImei(100), goodImei(101)});
    dialogs.answers = {true};
    dialogs.onAsk = [&] { held.wait(); };
    screen->interchange();
    sale.join();
    ASSERT_TRUE(threadError.isEmpty()) << threadError.toStdString();
    EXPECT_TRUE(waited);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, "No mobile device found to replace.");
    EXPECT_EQ(imeisOf("TWO")[0], goodImei(2));
    EXPECT_EQ(count(db(), "DevExchange"), 0);
}

CELLSTORE_INSTANTIATE_ENGINES(ReplaceDeviceTest);

} // namespace
