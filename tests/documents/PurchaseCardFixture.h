/*
 * Opens a PurchaseCard for workstation "[ A ]" on a shop seeded with purchase masters, with
 * scripted dialogs, a fixed clock and program values that allow two IMEIs per handset. The print
 * and statement hooks record what the card sends out into printed and statements. The helpers
 * drive the card as a keyboard user does, typing and pressing Enter, so each step relies on the
 * card having moved the focus to the box it expects. describeHandset asserts that the cursor has
 * reached IME1 before any IMEI helper runs.
 */
#pragma once

// One counter's purchase card on the test shop, driven the way the user
// drives it.

#include "documents/PurchaseCard.h"
#include "documents/PurchaseData.h"
#include "support/TestDatabase.h"

#include <memory>
#include <vector>

namespace cellstore::test {

using B = PurchaseBox;
using Key = PurchaseCard::Key;
using State = PurchaseCard::State;

class PurchaseCardFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stop when the base setup failed or skipped this engine, because db() cannot be used
        // then.
        if (HasFatalFailure() || IsSkipped()) return;
        addPurchaseMasters(db());
        // Set before the card is built, so the card opens with two IMEI boxes in play.
        values.MaxImeiCount = 2;
        card = std::make_unique<PurchaseCard>(db(), dialogs, clock, "[ A ]", values);
        // All three flags are on, so every button starts enabled; ButtonsFollowTheRights sets them
        // again.
        card->setRights({true, true, true}, 3);
        // Only the print and statement hooks are set; the last two stay empty.
        card->setHooks({[this](const PurchaseCardPrint& p) { printed.push_back(p); },
                        [this](qint64 sid, bool) { statements.push_back(sid); },
                        {},
                        {}});
        // open() gives the card its number, the clock's date and a fresh handset key.
        card->open();
    }

    // Types into a box and presses Enter there.
    void enter(PurchaseBox box, const QString& text) {
        // The Enter key, not typing, runs the box's lookups and checks.
        card->type(box, text);
        card->key(box, Key::Enter);
    }
    void press(PurchaseBox box, Key key = Key::Enter) { card->key(box, key); }
    // Supplier 1, a Nokia 3310 at 100/150: the cursor ends in IME1.
    void startHandsets(qint64 cost = 100, qint64 sale = 150) {
        enter(B::SupplierCode, "1");
        describeHandset(cost, sale);
    }
    // The item, company, model and prices of a handset: the cursor ends in IME1.
    void describeHandset(qint64 cost = 100, qint64 sale = 150) {
        // Item type 0 is a handset. Enter in ItemType then moves on to the name.
        card->chooseItemType(0);
        press(B::ItemType);
        enter(B::ItemName, "Nokia 3310");
        card->chooseCategory("1     Phones");
        press(B::Category);
        enter(B::CompanyCode, "1");
        enter(B::ModelCode, "1");
        enter(B::Cost, QString::number(cost));
        enter(B::Sale, QString::number(sale));
        // A failed ASSERT here only returns from this helper, so the calling test keeps running.
        ASSERT_EQ(card->focus(), B::Ime1);
    }
    void handset(const QString& ime1, const QString& ime2) {
        enter(B::Ime1, ime1);
        enter(B::Ime2, ime2);
    }
    // An accessory line entered by code, name, company and model.
    void accessory(const QString& code, int qty, int cost, int sale,
                   const QString& name = "Charger") {
        // Item type 1 is an accessory; Enter in Category without choosing one keeps the current
        // category.
        card->chooseItemType(1);
        enter(B::Code, code);
        enter(B::ItemName, name);
        press(B::Category);
        enter(B::CompanyCode, "1");
        enter(B::ModelCode, "1");
        enter(B::Qty, QString::number(qty));
        enter(B::Cost, QString::number(cost));
        enter(B::Sale, QString::number(sale));
    }
    void saveYes() {
        // One scripted Yes for the save confirmation.
        dialogs.answers = {true};
        card->save();
    }
    QString lastMessage() const {
        // Returns an empty string when no dialog has been shown yet.
        return dialogs.shown.isEmpty() ? QString() : dialogs.shown.last().text;
    }
    QString lastTitle() const {
        return dialogs.shown.isEmpty() ? QString() : dialogs.shown.last().title;
    }
    int lines() const { return static_cast<int>(card->gridLines().size()); }

    ScriptedDialogs dialogs;
    // Tests read the date and time back as "05-Mar-2021" and "10:15:30 AM".
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(10, 15, 30))};
    ProgramValues values;
    std::unique_ptr<PurchaseCard> card;
    std::vector<PurchaseCardPrint> printed;
    std::vector<qint64> statements;
};

} // namespace cellstore::test
