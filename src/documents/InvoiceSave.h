#pragma once

#include "database/Database.h"
#include "database/Money.h"
#include "documents/LineBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace cellstore {

// What a sale invoice carries besides its buffered lines.
struct InvoiceHeader {
    qint64 invNo = 0;     // the number shown on the screen
    bool editing = false; // a saved invoice loaded back: it keeps its number, date, time and
                          // previous balance
    QDate date;           // the invoice's date as shown: the date of its ledger entry
    qint64 cid = 0;
    QString cname, address, cnic, contact;
    Money prevBal;  // "Prev. Bal:", kept with a new invoice
    Money received; // "RECEIVED:"
    int userId = 0;
};

struct InvoiceSaved {
    qint64 invNo = 0;        // the number the invoice was saved under
    bool renumbered = false; // another counter had saved the number shown meanwhile
    Money total;
    Money balance; // the customer's balance afterwards
};

// A handset on the invoice is no longer in stock: another counter sold it
// after it was put on this invoice. Nothing of the invoice was written.
class HandsetSoldError : public std::runtime_error {
public:
    // `imei`: its IME1 (the item key when it has none).
    explicit HandsetSoldError(QString imei)
        : std::runtime_error("handset no longer in stock"), imei_(std::move(imei)) {}
    QString text() const;

private:
    QString imei_;
};

// Saves this workstation's invoice buffer as invoice `header.invNo` in one
// transaction: the customer's row, the header, the lines, the stock of the
// invoice's items (before and after an edit), its ledger entry and the
// customer's ledger. A new invoice whose number another counter has saved
// since takes the next free number. Throws HandsetSoldError when one of its
// handsets has been sold meanwhile, DbError when a statement fails; either
// way nothing is written.
InvoiceSaved SaveInvoice(Database& db, const InvoiceHeader& header, LineBuffer& buffer,
                         const QDateTime& now);

// Replaces the amount received on saved invoice `invNo` (its ledger entry and
// header) and recalculates the customer's ledger; returns the new balance.
Money RecordInvoiceReceipt(Database& db, qint64 invNo, qint64 cid, Money amount);

// The customer's balance by the ledger (0 when it has no entry).
Money CustomerBalance(Database& db, qint64 cid);

// The text of an invoice's ledger entry: "Sale Inv # :" and the number.
QString InvoiceLedgerDetails(qint64 invNo);

} // namespace cellstore
