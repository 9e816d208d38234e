/*
 * Tracks one document screen through three states, Clean, Unsaved and Saved, along with its
 * number, date, display date and report-heading switch. reset starts a new document with today's
 * date and the next free number, and load takes up a saved one for change. lineStored moves the
 * document to Unsaved, startSave runs the checks and fills the header, and saved records the
 * number the save used and moves to Saved. The print, pay, clear and close guards all read that
 * state, and every question or message goes through the shared Dialogs.
 */
#include "documents/DocumentFlow.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "documents/DocumentSave.h"
#include "reports/Report.h"

#include <QLocale>

namespace cellstore {

namespace {
// The text fields of DocumentTraits are plain C strings, read here as Latin-1.
QString latin(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

DocumentFlow::DocumentFlow(const DocumentTraits& traits, Database& db, Dialogs& dialogs,
                           const Clock& clock)
    : traits_(traits), db_(db), dialogs_(dialogs), clock_(clock) {}

void DocumentFlow::say(const QString& text, const QString& title, MessageIcon icon) {
    dialogs_.message(text, title, icon);
}

// Clearing saveDone_ turns Save back on in allows; the number comes from NextNumber over the
// kind's header table and its number column.
void DocumentFlow::reset() {
    state_ = State::Clean;
    editingDocument_ = false;
    editingLine_ = false;
    saveDone_ = false;
    date_ = clock_.today();
    // The C locale keeps the three-letter month names in English whatever the system locale is.
    dateText_ = QLocale::c().toString(date_, QStringLiteral("dd-MMM-yyyy"));
    heading_ = reportHeadingFlag(db_, traits_.headingRow);
    number_ = NextNumber(db_, latin(traits_.header), latin(traits_.number));
}

// Leaves state_ and the heading as they are; editingDocument_ later makes startSave mark the
// header as a change to a saved document.
void DocumentFlow::load(qint64 number, const QDate& date) {
    number_ = number;
    date_ = date;
    dateText_ = QLocale::c().toString(date_, QStringLiteral("dd-MMM-yyyy"));
    editingDocument_ = true;
}

bool DocumentFlow::offerRestore(LineBuffer& buffer) {
    const LineBuffer::Waiting w = buffer.waiting();
    // With no waiting lines the user is not asked at all.
    if (w.lines == 0) return false;
    const QString when =
        w.lastTyped.isValid()
            ? QStringLiteral(" from ") +
                  QLocale::c().toString(w.lastTyped, QStringLiteral("dd-MMM-yyyy h:mm AP"))
            : QString();
    // For example, 3 lines with a known typing time read "3 unsaved lines from <time> were found.
    // Restore them?": the first arg fills %1 and the second fills %2.
    return dialogs_.ask(
        w.lines == 1
            ? QStringLiteral("1 unsaved line%1 was found. Restore it?").arg(when)
            : QStringLiteral("%1 unsaved lines%2 were found. Restore them?").arg(w.lines).arg(when),
        QStringLiteral("Restore"));
}

void DocumentFlow::lineStored() {
    editingLine_ = false;
    state_ = State::Unsaved;
}

bool DocumentFlow::startSave(bool hasLines, PartyPanel& party, DocumentHeader& header,
                             std::optional<PartyBox>& to) {
    // The cursor target is set only here and when the party check fails; the saved and declined
    // cases leave `to` untouched.
    if (!hasLines) {
        say(QStringLiteral("No record to save."), QStringLiteral("No Record"), MessageIcon::Error);
        to = PartyBox::Address;
        return false;
    }
    if (state_ == State::Saved) {
        say(QStringLiteral("Record already saved."), QStringLiteral("Saved"),
            MessageIcon::Information);
        return false;
    }
    // party.check overwrites `wrong` with the failing box; Code is only the starting value.
    PartyBox wrong = PartyBox::Code;
    if (!party.check(wrong)) {
        to = wrong;
        return false;
    }
    if (!dialogs_.ask(latin(traits_.saveQuestion), QStringLiteral("Save"))) return false;
    // The header is filled only after the user says yes, so a refused save leaves it as it was.
    header.number = number_;
    header.editing = editingDocument_;
    header.date = date_;
    party.fillHeader(header);
    return true;
}

void DocumentFlow::saved(const DocumentSaved& saved) {
    // This runs before number_ is overwritten, so %1 is still the number shown: shown 120 and
    // saved 121 read 120 then 121.
    if (saved.renumbered)
        say(latin(traits_.renumbered).arg(number_).arg(saved.number), QStringLiteral("Saved"),
            MessageIcon::Information);
    number_ = saved.number;
    saveDone_ = true;
    editingLine_ = false;
    state_ = State::Saved;
}

bool DocumentFlow::allows(DocumentButton button, bool saveRight, bool reportRight) const {
    switch (button) {
    case DocumentButton::Save:
        return saveRight && !saveDone_;
    case DocumentButton::Print:
    case DocumentButton::View:
        return reportRight;
    case DocumentButton::Clear:
    case DocumentButton::Close:
        return true;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

bool DocumentFlow::mayPrint() {
    // Printing is refused only while there are unsaved lines; a clean screen and a saved document
    // both pass.
    if (state_ != State::Unsaved) return true;
    say(latin(traits_.printFirst), QStringLiteral("Print"), MessageIcon::Error);
    return false;
}

bool DocumentFlow::mayPay() {
    // The null check comes first, so latin() is never handed a null payFirst; such kinds and clean
    // screens say nothing.
    if (state_ == State::Clean || !traits_.payFirst) return false;
    if (state_ == State::Saved) return true;
    say(latin(traits_.payFirst), latin(traits_.payTitle), MessageIcon::Warning);
    return false;
}

bool DocumentFlow::confirmClear() {
    // The question is asked only while there are unsaved lines.
    return state_ != State::Unsaved ||
           dialogs_.ask(QStringLiteral("This record is not saved. Do you want to clear it?"),
                        QStringLiteral("Clear"));
}

bool DocumentFlow::confirmClose() {
    return state_ != State::Unsaved ||
           dialogs_.ask(QStringLiteral("This record is not saved. Do you want to close it?"),
                        QStringLiteral("Close"));
}

bool DocumentFlow::confirmDelete() {
    // Always asks without looking at the state; DocumentLines::remove checks the state before
    // calling this.
    return dialogs_.ask(QStringLiteral("Do you want to delete the selected record?"),
                        QStringLiteral("Delete"));
}

} // namespace cellstore
