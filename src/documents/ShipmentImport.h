#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "documents/LineBuffer.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace cellstore {

// One handset of a distributor's shipment file: its IMEIs and what the row
// says of it. A part the row does not give is empty.
struct ShipmentRow {
    int line = 0;      // where the row starts in the file, from 1
    QStringList imeis; // the row's IMEI fields that hold something, in column order
    QString company, model, cost, sale;
};

struct ShipmentFile {
    std::vector<ShipmentRow> rows;
    bool header = false;     // the first row named its columns
    bool unreadable = false; // not text (a NUL in it)
};

// Reads a shipment file's text: one handset a row, blank lines skipped. The
// fields are separated by tabs, semicolons or commas (the one the file uses
// most; fields may be quoted as in CSV), or else by blanks. A first row that
// names columns (IMEI, IMEI1..IMEI4, IME1.., Company, Model, Cost, Sale, in
// any case) says which field is which; without it every field is an IMEI.
ShipmentFile ReadShipmentFile(const QString& text);

// The handset the card's entry boxes describe, used for what a row leaves out.
// Parts not described are empty or 0.
struct HandsetDescription {
    QString itemName;
    QString category; // the category entry, its id at the head
    qint64 cmp = 0;
    QString cname;
    qint64 mdid = 0;
    QString mdname;
    qint64 cost = 0, sale = 0;
};

// Why a row was not taken; `imei` is the IMEI the reason is about (the row's
// first when the reason is the row's), empty when the row has none.
struct ShipmentRefusal {
    int line = 0;
    QString imei;
    QString reason;
};

struct ShipmentCheck {
    std::vector<BufferLine> lines; // the handsets taken, numbered on from the first free line
    std::vector<ShipmentRefusal> refused;
};

// Checks every row of a shipment as a handset typed on the purchase card is
// checked (15 digits, not twice on the handset or in the file, not on this
// card, not in stock, the check digit while the shop asks about it, no more
// IMEIs than the shop's setting) and makes a handset line of each row that
// passes, with its company and model matched by name to the shop's and a new
// item key each. Reads only.
class ShipmentImport {
public:
    ShipmentImport(Database& db, LineBuffer& buffer, const ProgramValues& values);

    // `keysInUse`: item keys the new lines must not take (one waiting in the
    // card's "Code" box).
    ShipmentCheck check(const ShipmentFile& file, const HandsetDescription& card,
                        const QSet<QString>& keysInUse);

private:
    struct Company {
        qint64 cmp = 0;
        QString name;
    };
    struct Model {
        qint64 mdid = 0, cmp = 0;
        QString name;
    };
    void readMasters();
    QString imeiRefusal(const QString& imei, const ShipmentRow& row);
    QString describe(const ShipmentRow& row, const HandsetDescription& card, BufferLine& line);
    QString newKey();

    Database& db_;
    LineBuffer& buffer_;
    const ProgramValues& values_;
    std::vector<Company> companies_;
    std::vector<Model> models_;
    QSet<QString> onCard_;       // IMEIs of the card's lines
    QHash<QString, int> inFile_; // IMEI -> the line it was first met on
    QSet<QString> keys_;
};

// What an import says: "N handsets added, M refused." and the first refusals,
// one a line ("row 4: IMEI 356...: already in stock").
QString ShipmentSummary(int added, const std::vector<ShipmentRefusal>& refused);

} // namespace cellstore
