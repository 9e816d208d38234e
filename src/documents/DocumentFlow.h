#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "database/Database.h"
#include "documents/DocumentKind.h"
#include "documents/LineBuffer.h"
#include "documents/PartyPanel.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace cellstore {

struct DocumentHeader;
struct DocumentSaved;

// What a document screen asks of the rest of the program; `Print` is what
// the kind's print is handed.
template <typename Print> struct DocumentHooks {
    std::function<void(const Print&)> print;
    std::function<void(qint64 party, bool heading)> statement; // the party's account statement
    std::function<void()> openAccounts;                        // the party's accounts screen
    std::function<void()> openView;                            // the kind's view
};

// The buttons every document has, first in each kind's own list of buttons.
enum class DocumentButton { Save, Print, Clear, View, Close };

// The buttons of a document that open something else.
enum class DocumentOutlet { Statement, Accounts, View };

// The course of a document on its screen, the same for every kind: clean,
// with unsaved lines, saved; a saved document taken up again; its number,
// date and report heading; and the questions and messages on the way, each
// in the kind's own words.
class DocumentFlow {
public:
    enum class State { Clean, Unsaved, Saved };

    DocumentFlow(const DocumentTraits& traits, Database& db, Dialogs& dialogs, const Clock& clock);

    State state() const { return state_; }
    bool editingDocument() const { return editingDocument_; }
    bool editingLine() const { return editingLine_; }
    // "Save" stays off after a save until the next clear.
    bool saveDone() const { return saveDone_; }
    // Whether `button` is on: Save once a document, with the right to save;
    // Print and the view with the right to see reports; Clear and Close always.
    bool allows(DocumentButton button, bool saveRight, bool reportRight) const;
    // Whether `box`, one of `itemBoxes` (those a line taken back fills),
    // shows yellow: while that line is changed.
    template <typename Box> bool highlights(std::span<const Box> itemBoxes, Box box) const {
        return editingLine_ && std::ranges::find(itemBoxes, box) != itemBoxes.end();
    }
    qint64 number() const { return number_; }
    const QDate& date() const { return date_; }
    const QString& dateText() const { return dateText_; }
    bool heading() const { return heading_; }

    // A new document: today, the next free number, nothing typed.
    void reset();
    // Saved document `number` of `date` taken up for change.
    void load(qint64 number, const QDate& date);
    void setEditingLine(bool editing) { editingLine_ = editing; }
    // A line was stored: the document has unsaved lines.
    void lineStored();
    // Lines of this workstation left in `buffer` from before (the program
    // was stopped mid-document): asks whether to bring them back.
    bool offerRestore(LineBuffer& buffer);

    // The checks before saving, in order: lines to save ("No record to
    // save.", the cursor then to the address), not saved already ("Record
    // already saved."), the party's boxes, and the user's yes. When they
    // pass, the header holds the document's number, date, whether it changes
    // a saved one, and the party; otherwise `to` is where the cursor goes
    // (none: it stays).
    bool startSave(bool hasLines, PartyPanel& party, DocumentHeader& header,
                   std::optional<PartyBox>& to);
    // After the save: the number it was saved under (said when another
    // counter had taken the one shown).
    void saved(const DocumentSaved& saved);
    // Print and payment wait for the save.
    bool mayPrint();
    bool mayPay();
    bool confirmClear();
    bool confirmClose();
    bool confirmDelete();

    void say(const QString& text, const QString& title, MessageIcon icon);

    // Hands `print`, with the document's date and report heading, to the
    // kind's print.
    template <typename Print> void print(Print& print, const DocumentHooks<Print>& hooks) const {
        print.date = dateText_;
        print.heading = heading_;
        hooks.print(print);
    }
    // Opens `outlet` when its button is `on` and something is wired to it;
    // the statement only once the party on the screen is known.
    template <typename Print>
    void follow(DocumentOutlet outlet, bool on, const DocumentHooks<Print>& hooks,
                const PartyPanel& party) const {
        if (!on) return;
        if (outlet == DocumentOutlet::Accounts && hooks.openAccounts) hooks.openAccounts();
        if (outlet == DocumentOutlet::View && hooks.openView) hooks.openView();
        if (outlet != DocumentOutlet::Statement || !hooks.statement) return;
        if (const std::optional<qint64> id = party.knownParty()) hooks.statement(*id, heading_);
    }

private:
    const DocumentTraits& traits_;
    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    State state_ = State::Clean;
    bool editingDocument_ = false;
    bool editingLine_ = false;
    bool saveDone_ = false;
    qint64 number_ = 0;
    QDate date_;
    QString dateText_;
    bool heading_ = false;
};

} // namespace cellstore
