#pragma once

#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentKind.h"
#include "documents/LineBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace cellstore {

// What a document carries besides its buffered lines.
struct DocumentHeader {
    qint64 number = 0;    // the number shown on the screen
    bool editing = false; // a saved document loaded back: it keeps its number, date and time
    QDate date;           // the document's date as shown: the date of its ledger entry
    qint64 party = 0;     // the customer's or supplier's code
    QString name, address, cnic, contact;
    Money paid;    // received on an invoice, paid on a purchase card
    Money prevBal; // "Prev. Bal:" of a new invoice
    int userId = 0;
    // The lines the screen shows (newest first or in any order). When given,
    // the save refuses a buffer that holds other lines: another program
    // under this computer's name emptied or changed it meanwhile.
    std::vector<BufferLine> shown;
    // Accessories the user has agreed to take below what is in hand.
    QStringList shortAccepted;
};

struct DocumentSaved {
    qint64 number = 0;       // the number the document was saved under
    bool renumbered = false; // another counter had saved the number shown meanwhile
    Money total;
    Money balance; // the party's balance afterwards
};

// A handset on the document is no longer where the document needs it:
// another counter sold, returned or received it after it was put on this
// one. Nothing of the document was written.
class HandsetStockError : public std::runtime_error {
public:
    // `imei`: its IME1 (the item key when it has none).
    HandsetStockError(DocumentKind kind, QString imei)
        : std::runtime_error("handset stock changed meanwhile"), kind_(kind),
          imei_(std::move(imei)) {}
    QString text() const;
    const QString& imei() const { return imei_; }

private:
    DocumentKind kind_;
    QString imei_;
};

// An IMEI the document brings into stock is carried by another handset in
// stock, or twice on the document. Nothing was written.
class ImeiTakenError : public std::runtime_error {
public:
    explicit ImeiTakenError(QString imei)
        : std::runtime_error("IMEI already in stock"), imei_(std::move(imei)) {}
    QString text() const;
    const QString& imei() const { return imei_; }

private:
    QString imei_;
};

// The buffer holds no lines, or other lines than the screen shows. Nothing
// was written.
class BufferChangedError : public std::runtime_error {
public:
    explicit BufferChangedError(QString compName)
        : std::runtime_error("document buffer changed"), compName_(std::move(compName)) {}
    QString text() const;

private:
    QString compName_;
};

// The save would take an accessory below zero: another counter sold some of
// it since the line was entered. Nothing was written; `inHand` is what is in
// hand now, before this document.
class StockShortError : public std::runtime_error {
public:
    StockShortError(QString rndt, qint64 inHand)
        : std::runtime_error("accessory below zero"), rndt_(std::move(rndt)), inHand_(inHand) {}
    const QString& rndt() const { return rndt_; }
    qint64 inHand() const { return inHand_; }

private:
    QString rndt_;
    qint64 inHand_;
};

// The kind's own writes inside the save, after the header (a purchase card
// writes its items there).
using ItemWrites = std::function<void(Database&, const std::vector<BufferLine>&)>;

// Saves this workstation's buffer as document `header.number` of `kind` in
// one transaction: the party's row, the changed document's old lines taken
// off, the header under the number shown (or the next free one, when another
// counter saved that number meanwhile), the kind's own writes, the lines, the
// stock of every item it touches, the check that its handsets are where it
// left them and that no accessory went below zero unasked, its one ledger
// entry and the ledgers of the parties concerned. Throws BufferChangedError,
// HandsetStockError, StockShortError or DbError, and then nothing is written.
DocumentSaved SaveDocument(Database& db, const DocumentTraits& kind, const DocumentHeader& header,
                           LineBuffer& buffer, const QDateTime& now,
                           const ItemWrites& itemWrites = {});

// Replaces what was received or paid on saved document `number` (its ledger
// entry, and an invoice's header) and recalculates the party's ledger;
// returns the party's new balance.
Money RecordDocumentPayment(Database& db, const DocumentTraits& kind, qint64 number, qint64 party,
                            Money amount);

// The party's balance by its ledger (0 when it has no entry).
Money PartyBalance(Database& db, const PartyTraits& side, qint64 party);
inline Money CustomerBalance(Database& db, qint64 cid) {
    return PartyBalance(db, kCustomerSide, cid);
}
inline Money SupplierBalance(Database& db, qint64 sid) {
    return PartyBalance(db, kSupplierSide, sid);
}

// Recalculates the party's ledger from its first entry.
void RecalcPartyLedger(Database& db, const PartyTraits& side, qint64 party);

} // namespace cellstore
