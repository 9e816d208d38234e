#pragma once

#include "base/Rights.h"

#include <QString>

namespace cellstore {

// The four documents that are typed line by line before they are saved.
enum class DocumentKind { Invoice, SaleReturn, Purchase, PurchaseReturn };

// The customer or the supplier side of a document: its table and ledger.
struct PartyTraits {
    const char* table;       // Customer / Supplier
    const char* key;         // CID / SID
    const char* name;        // CName / SName
    const char* ledger;      // CustAcc / SuppAcc
    const char* paid;        // AmtRec / AmtPaid: what the party paid or was paid
    const char* balanceView; // QCustAccBal / QSuppAccBal
    const char* word;        // "Customer" / "Supplier": the title of its messages
};
extern const PartyTraits kCustomerSide;
extern const PartyTraits kSupplierSide;

// When a save writes the party's row.
enum class PartyWrite {
    Always,        // created or updated from the boxes (the invoice)
    WhenAboveZero, // code 0 names no party (the purchase card)
    OnlyCodeZero,  // only the shared account 0; any other code is left alone (the returns)
};

// One row per document kind: everything in which the four documents differ
// except the rules of entering an item.
struct DocumentTraits {
    DocumentKind kind;
    const char* header;     // InvM, InvR, PurchM, PRetM
    const char* number;     // its number column
    const char* lines;      // Invoice, InvoiceR, Purchase, PReturn
    const char* lineNumber; // the lines' column holding the document number
    const char* buffer;     // TempInv, TempSR, TempPurch, TempPR
    const char* view;       // the joined view a saved document is loaded back from
    const PartyTraits& party;
    PartyWrite partyWrite;
    int ledgerLoc;          // 1 for a sale or purchase, 2 for a return
    const char* ledgerText; // "Sale Inv # :", followed by the number
    bool ledgerOwes;        // the party owes the total (AmtDue = total), or is paid it
    bool linesHaveProfit;   // Invoice, InvoiceR
    bool linesHaveItemType; // Purchase
    bool headerHasTotals;   // InvM: BillTot, Rec and PrevBal
    int headingRow;         // the Info row of the report-heading switch
    Section rights;         // the rights section of its buttons
    // What a handset on the document holds after the save: 0 after a sale or a
    // purchase return (below it, another counter took it out meanwhile), 1
    // after a sale return (above it, another counter took it back meanwhile);
    // -1 when not checked.
    int handsetQtyAfter;

    // The kind's own words.
    const char* screen;       // frmInvoice
    const char* caption;      // "Invoice"
    const char* heading;      // "INVOICE"
    const char* numberLabel;  // "Inv.No:"
    const char* priceLabel;   // "S.Price": the caption of the line's price box
    const char* saveQuestion; // "Do you want to save this Invoice?"
    const char* badCode;      // "Enter correct Code please."
    const char* printFirst;   // "Save the invoice and then try print."
    const char* viewButton;   // "Invoice View"
    const char* viewScreen;   // frmInvVw
    // Said when another counter saved the number shown meanwhile: %1 the
    // number shown, %2 the one the document was saved under.
    const char* renumbered;
    // Asked of a payment before the document is saved (nullptr: the kind
    // takes no payment on its screen), and its title.
    const char* payFirst;
    const char* payTitle;
    // The document brings handsets with their IMEIs into stock: at save no
    // IMEI of it may be carried by another handset in stock, or twice on it.
    bool newImeis;

    QString ledgerDetails(qint64 number) const {
        return QString::fromLatin1(ledgerText) + QString::number(number);
    }
};

const DocumentTraits& traitsOf(DocumentKind kind);

} // namespace cellstore
