/*
 * Options keeps each option as a switch or number in its own Info row and caches it in a member.
 * Options that matter for the whole run are also copied into ProgramValues. open() must run first:
 * it fills the defaults, reads every row, writes back any value it had to normalise, and sets the
 * members and program values. Each setter writes its row first, then the member and the program
 * value, so the three agree after any call that returns.
 */
#include "masters/Options.h"

#include <algorithm>

namespace cellstore {

Options::Options(Database& db, Dialogs& dialogs, ProgramValues& values, MasterRights rights)
    : db_(db), dialogs_(dialogs), values_(values), rights_(rights) {}

QStringList Options::reportHeadingCaptions() {
    return {QStringLiteral("Master  Reports"),         QStringLiteral("Stock Purchase/Return"),
            QStringLiteral("Stock Sale /Sale Return"), QStringLiteral("Supplier Accounts"),
            QStringLiteral("Customer Accounts"),       QStringLiteral("Other Reports")};
}

// Any stored text whose number is not 0 counts as on. It is rewritten as "1" or "0" when it is not
// already that exact text.
bool Options::readSwitch(int nbr) {
    // What a box shows for the stored value; written back when it differs.
    const QString stored = InfoSwitchText(db_, nbr);
    const bool on = InfoNumberOf(stored) != 0;
    if (stored != QString::number(on ? 1 : 0)) writeSwitch(nbr, on);
    return on;
}

void Options::writeSwitch(int nbr, bool on) {
    SetInfoNumber(db_, nbr, on ? 1 : 0);
}

void Options::open() {
    // A heading switch that holds no value yet counts as on, as on the
    // business information screen.
    DefaultReportHeadingsOn(db_);
    thermal_ = readSwitch(info::kThermalInvoice);
    values_.ThermalInvoice = thermal_;
    DefaultInfoText(db_, info::kEndNoteText, QStringLiteral("Invoice End Note"));

    const QString storedCount = InfoSwitchText(db_, info::kImeiCount);
    // Clamped to 1..4, so a stored 7 becomes 4 and a stored 0 becomes 1. Either one is then
    // written back as that number.
    imeiCount_ = std::clamp(InfoNumberOf(storedCount), kMinImeiCount, kMaxImeiCount);
    if (storedCount != QString::number(imeiCount_))
        SetInfoNumber(db_, info::kImeiCount, imeiCount_);
    values_.MaxImeiCount = imeiCount_;

    // k is both the Info row and the 1-based switch number; the array holds switch k at index k-1.
    for (int k = 1; k <= kReportHeadingCount; ++k)
        headings_[static_cast<size_t>(k - 1)] = readSwitch(k);
    endNote_ = readSwitch(info::kPrintEndNote);
    values_.PrintEndNote = endNote_;
    previousBalance_ = readSwitch(info::kPrintPreviousBalance);
    values_.PrintPreviousBalance = previousBalance_;
    direct_ = readSwitch(info::kPrintDirect);
    values_.PrintDirect = direct_;
    // Gives the check-digit switch 1 when it holds no value, before it is read. This matches the
    // member's default of true.
    DefaultInfoNumber(db_, info::kImeiCheckDigit, 1);
    checkDigit_ = readSwitch(info::kImeiCheckDigit);
    values_.AskImeiCheckDigit = checkDigit_;
    // Read after DefaultInfoText above, so a row that was empty now holds the default note text.
    note_ = InfoText(db_, info::kEndNoteText);
}

void Options::setThermalInvoice(bool thermal) {
    writeSwitch(info::kThermalInvoice, thermal);
    thermal_ = thermal;
    values_.ThermalInvoice = thermal;
}

bool Options::reportHeading(int k) const {
    // A k outside 1..6 reads as off rather than indexing past the array.
    if (k < 1 || k > kReportHeadingCount) return false;
    return headings_[static_cast<size_t>(k - 1)];
}

bool Options::setReportHeading(int k, bool on) {
    // Only the heading switches check the Save right here; the other setters store without
    // checking. A k of 0 or 7 returns false with nothing written.
    if (!rights_.save || k < 1 || k > kReportHeadingCount) return false;
    writeSwitch(k, on);
    headings_[static_cast<size_t>(k - 1)] = on;
    return true;
}

void Options::setPrintEndNote(bool on) {
    writeSwitch(info::kPrintEndNote, on);
    endNote_ = on;
    values_.PrintEndNote = on;
}

void Options::setPrintPreviousBalance(bool on) {
    writeSwitch(info::kPrintPreviousBalance, on);
    previousBalance_ = on;
    values_.PrintPreviousBalance = on;
}

void Options::setPrintDirect(bool on) {
    writeSwitch(info::kPrintDirect, on);
    direct_ = on;
    values_.PrintDirect = on;
}

void Options::setAskImeiCheckDigit(bool on) {
    writeSwitch(info::kImeiCheckDigit, on);
    checkDigit_ = on;
    values_.AskImeiCheckDigit = on;
}

int Options::setMaxImeiCount(int count) {
    // A request of 0 stores 1 and a request of 9 stores 4. The stored count is returned so the
    // screen can show it.
    const int stored = std::clamp(count, kMinImeiCount, kMaxImeiCount);
    SetInfoNumber(db_, info::kImeiCount, stored);
    imeiCount_ = stored;
    values_.MaxImeiCount = imeiCount_;
    return imeiCount_;
}

bool Options::saveNote(const QString& text) {
    // Text of only spaces trims to empty and is refused; note_ and the row keep their old text.
    const QString note = text.trimmed();
    if (note.isEmpty()) {
        dialogs_.message(QStringLiteral("Enter some text to save as Note"), QStringLiteral("Note"),
                         MessageIcon::Warning);
        return false;
    }
    SetInfoText(db_, info::kEndNoteText, note);
    note_ = note;
    return true;
}

} // namespace cellstore
