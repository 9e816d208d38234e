#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"

#include <QString>

#include <array>

namespace cellstore {

struct HandsetFound;

// The nine boxes of the replace screen, then the two buttons the cursor goes to.
enum class ReplaceBox {
    InShop, // the IMEI of the handset in the shop
    Other1, // two other IMEIs of the handset found (grey, read-only)
    Other2,
    Company, // grey, read-only
    Model,   // grey, read-only
    New1,    // the IMEIs of the handset received from outside
    New2,
    New3,
    New4,
    Interchange,
    Clear,
};
constexpr int kReplaceBoxCount = static_cast<int>(ReplaceBox::New4) + 1;

// The replace screen without its widgets: a handset in stock keeps its item
// (key, name, company, model, prices, history) and takes the IMEIs of a
// handset received from outside. Holds the boxes, which of them are open, the
// cursor, and what Enter, "Interchange" and "Clear" do; every message goes
// through `dialogs`.
class ReplaceDevice {
public:
    ReplaceDevice(Database& db, Dialogs& dialogs, const Clock& clock, const ProgramValues& values,
                  qint64 userId);

    // Opening the screen: every box empty, the new 2nd to 4th boxes closed.
    void open();

    const QString& text(ReplaceBox box) const { return text_[index(box)]; }
    // The user changed a box's text (at most 15 characters are kept).
    void type(ReplaceBox box, const QString& text);
    // The new 2nd to 4th boxes open as far as the handset found uses them;
    // "Interchange" while the new first box holds text; the rest always.
    bool enabled(ReplaceBox box) const;
    // How many IMEIs the handset found carries (0 before one is found).
    int imeiCount() const { return n_; }

    ReplaceBox focus() const { return focus_; }
    // The user moved the cursor there.
    void setFocus(ReplaceBox box) { focus_ = box; }

    // Enter in a box: the in-shop box finds the handset; the new boxes move on.
    void enter(ReplaceBox box);
    // "Interchange": the checks, the question, and the exchange.
    void interchange();
    // "Clear".
    void clear();

private:
    static size_t index(ReplaceBox b) { return static_cast<size_t>(b); }
    static ReplaceBox newBox(int k); // k = 1..4
    QString trimmed(ReplaceBox b) const { return text(b).trimmed(); }
    void emptyBoxes();
    void find();
    // Shows the handset found by IMEI `x` and opens the new boxes it needs.
    void show(const HandsetFound& found, const QString& x);
    void fail(const QString& text, const QString& title, ReplaceBox to,
              MessageIcon icon = MessageIcon::Warning);
    bool checkNewImeis();
    void failInStock(int k);

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    const ProgramValues& values_;
    qint64 userId_;
    std::array<QString, kReplaceBoxCount> text_;
    int n_ = 0;
    ReplaceBox focus_ = ReplaceBox::InShop;
};

} // namespace cellstore
