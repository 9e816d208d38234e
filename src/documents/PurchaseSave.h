#pragma once

#include "database/Database.h"
#include "database/Money.h"
#include "documents/LineBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cellstore {

// What a purchase card carries besides its buffered lines.
struct PurchaseHeader {
    qint64 crd = 0;       // the number shown on the card
    bool editing = false; // a saved card loaded back: it keeps its number, date and time
    QDate date;           // the card's date as shown: the date of its ledger entry
    qint64 sid = 0;       // above 0
    QString sname, address, cnic, contact;
    Money payment;
    int userId = 0;
};

struct PurchaseSaved {
    qint64 crd = 0;          // the number the card was saved under
    bool renumbered = false; // another counter had saved the number shown meanwhile
    Money total;
    Money balance; // the supplier's balance afterwards
};

// Saves this workstation's purchase buffer as card `header.crd` in one
// transaction: the supplier's row, the card's header, its items (new ones
// created, known ones updated except their type and category) and lines, the
// stock of its items (before and after an edit), its ledger entry and the
// supplier's ledger. A new card whose number another counter has saved since
// takes the next free number. Throws DbError and writes nothing on failure.
PurchaseSaved SavePurchase(Database& db, const PurchaseHeader& header, LineBuffer& buffer,
                           const QDateTime& now);

// Replaces the amount paid on saved card `crd` and recalculates the supplier's
// ledger; returns the supplier's new balance.
Money RecordPurchasePayment(Database& db, qint64 crd, qint64 sid, Money amount);

// The supplier's balance by its ledger (0 when it has no entry).
Money SupplierBalance(Database& db, qint64 sid);

// The text of a purchase card's ledger entry.
QString PurchaseLedgerDetails(qint64 crd);

} // namespace cellstore
