#pragma once

#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/InfoSettings.h"
#include "masters/MasterRights.h"

#include <QString>
#include <QStringList>

#include <array>

namespace cellstore {

// The state and the work of the options screen. Every change is stored at
// once (one update of its Info row) and, where the program keeps the value
// for the whole run, changed in the program-wide values too, so the next
// invoice follows it without reopening anything.
class Options {
public:
    static constexpr int kMinImeiCount = 1;
    static constexpr int kMaxImeiCount = 4;

    Options(Database& db, Dialogs& dialogs, ProgramValues& values, MasterRights rights);

    // Reads every option. A stored value the screen cannot show as it is (an
    // empty switch, an IMEI count outside 1..4) is written back as shown.
    void open();

    bool thermalInvoice() const { return thermal_; }
    void setThermalInvoice(bool thermal);

    // Report-heading switch k (1..6); changing one needs the Save right.
    bool reportHeading(int k) const;
    bool setReportHeading(int k, bool on);
    bool canChangeHeadings() const { return rights_.save; }
    // The captions of the six switches, in row order.
    static QStringList reportHeadingCaptions();

    bool printEndNote() const { return endNote_; }
    void setPrintEndNote(bool on);
    bool printPreviousBalance() const { return previousBalance_; }
    void setPrintPreviousBalance(bool on);
    bool printDirect() const { return direct_; }
    void setPrintDirect(bool on);

    // An IMEI failing its check digit is questioned before it is kept.
    bool askImeiCheckDigit() const { return checkDigit_; }
    void setAskImeiCheckDigit(bool on);

    int maxImeiCount() const { return imeiCount_; }
    // Kept within 1..4; returns the count stored.
    int setMaxImeiCount(int count);

    // The end note's text (Info row 19).
    const QString& note() const { return note_; }
    // Stores the trimmed note; an empty note is refused with a message.
    bool saveNote(const QString& text);

private:
    bool readSwitch(int nbr);
    void writeSwitch(int nbr, bool on);

    Database& db_;
    Dialogs& dialogs_;
    ProgramValues& values_;
    MasterRights rights_;
    bool thermal_ = false;
    bool endNote_ = false;
    bool previousBalance_ = false;
    bool direct_ = false;
    bool checkDigit_ = true;
    int imeiCount_ = 2;
    std::array<bool, kReportHeadingCount> headings_{};
    QString note_;
};

} // namespace cellstore
