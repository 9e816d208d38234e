#pragma once

#include "database/Database.h"
#include "documents/DocumentKind.h"

#include <QString>

namespace cellstore {

// What "Print" hands to the document's layouts: the heading as the screen
// shows it and, on an invoice, the figures of the balance block.
struct DocumentPrint {
    DocumentKind kind = DocumentKind::Invoice;
    qint64 number = 0;
    QString customerName, address, cnicContact; // "CNIC (contact)"
    QString date, time;
    bool heading = false; // the business heading (sale documents' switch)
    bool thermal = false; // the roll layout rather than the full page
    bool endNote = false;
    bool balanceBlock = false;
    bool direct = false; // to the default printer without showing it first
    qint64 prevBal = 0, billTot = 0, received = 0; // whole numbers; 0 when hidden
};

// The print of saved document `number` of `kind` as its header row holds it:
// the party, "CNIC (contact)", the date and time, and the heading switch of
// its report family.
DocumentPrint SavedDocumentPrint(Database& db, DocumentKind kind, qint64 number);

} // namespace cellstore
