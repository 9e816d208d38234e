// The purchase card as a document: saving, payments, loading a saved card,
// printing, the supplier's statement, Clear and Close.
#include "documents/PurchaseCard.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/PurchaseSave.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
using B = PurchaseBox;

// The buttons of the outlets, in their order.
constexpr PurchaseButton kOutletButtons[] = {PurchaseButton::Rep, PurchaseButton::Acc,
                                             PurchaseButton::PurchaseView};
} // namespace

// Saving goes ahead only once flow_.startSave accepts the lines and the party; when it refuses and
// names a party box, focus moves there through a plain cast, so each PartyBox value must equal the
// matching PurchaseBox value.
void PurchaseCard::save() {
    DocumentHeader header;
    std::optional<PartyBox> to;
    if (!flow_.startSave(!lines_.grid().empty(), party_, header, to)) {
        if (to) focus_ = static_cast<PurchaseBox>(*to);
        return;
    }
    // The header carries the amount in the Payment box, the user and the grid as shown, all read
    // before the save so the saved card matches the screen.
    header.paid = paymentAmount();
    header.userId = userId_;
    header.shown = lines_.grid();
    DocumentSaved saved;
    try {
        // SavePurchase writes the header and the buffered lines with the current time; each
        // failure below returns before any of the card's state changes.
        saved = SavePurchase(db_, header, lines_.buffer(), clock_.now());
    } catch (const BufferChangedError& e) {
        // A buffer that changed under the save, or an IMEI already taken, is reported and focus
        // goes back to the item type box so the lines can be corrected.
        fail(e.text(), QStringLiteral("Save"), B::ItemType);
        return;
    } catch (const ImeiTakenError& e) {
        fail(e.text(), QStringLiteral("Present"), B::ItemType);
        return;
    } catch (const DbError& e) {
        // Nothing was written: the card stays on the screen, unsaved.
        flow_.say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    // Only after a successful save do the card's number, the supplier balance and the caption
    // change; the totals are recomputed after both so they use the new balance.
    flow_.saved(saved);
    party_.setBalance(saved.balance);
    balanceCaption_ = QStringLiteral("New Balance");
    // "NET BAL:" shows what the saved card leaves owing, as "New Balance" does.
    recomputeTotals();
    // The party panel is set to closed and focus goes to Payment, so a payment can follow the
    // save.
    party_.setOpen(false);
    focus_ = B::Payment;
}

// A payment is recorded only when flow_.mayPay allows it; RecordDocumentPayment returns the
// supplier's new balance, which replaces the one shown, and a supplier code that is not a number
// is passed as 0.
void PurchaseCard::payment() {
    if (!flow_.mayPay()) return;
    try {
        party_.setBalance(
            RecordDocumentPayment(db_, traitsOf(DocumentKind::Purchase), flow_.number(),
                                  trimmed(B::SupplierCode).toLongLong(), paymentAmount()));
    } catch (const DbError& e) {
        flow_.say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    balanceCaption_ = QStringLiteral("New Balance");
    recomputeTotals();
    focus_ = B::SupplierCode;
}

// The card is cleared first, so a card with no rows under this number is left empty. The party
// fields and the number come from the first row only, and the query is finished before the lines
// are loaded.
void PurchaseCard::editCard(qint64 crd) {
    clear();
    QSqlQuery q = db_.run(QStringLiteral("SELECT SID, SName, Address, CNIC, Contact, CRD, Dat FROM "
                                         "QStockIn WHERE CRD=? ORDER BY SNO"),
                          {crd});
    if (!q.next()) return;
    const QVariantList party{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    const qint64 number = q.value(5).toLongLong();
    const QDate date = q.value(6).toDate();
    q.finish();
    party_.loadSaved(party);
    lines_.load(flow_, number, date);
    {
        QSqlQuery p = db_.run(QStringLiteral("SELECT AmtPaid FROM SuppAcc WHERE RefNo=? AND LOC=1"),
                              {number});
        // The amount paid comes from the SuppAcc row of this number with LOC=1; with no such row
        // the Payment box shows "0".
        box(B::Payment) =
            p.next() ? Money::fromVariant(p.value(0)).toString() : QStringLiteral("0");
    }
    refresh();
    focus_ = B::Code;
}

// Printing needs the Print button enabled, flow_ allowing it, at least one line in the grid and a
// print hook set; each failed check returns silently.
void PurchaseCard::print() {
    if (!enabled(PurchaseButton::Print)) return;
    if (!flow_.mayPrint() || lines_.grid().empty() || !hooks_.print) return;
    PurchaseCardPrint p;
    p.crd = flow_.number();
    p.supplierName = trimmed(B::SupplierName);
    p.address = trimmed(B::Address);
    p.cnicContact = party_.cnicContact();
    QSqlQuery t = db_.run(QStringLiteral("SELECT STime FROM PurchM WHERE CRD=?"), {p.crd});
    // The time is formatted in the C locale as 12-hour time with AM/PM; with no PurchM row the
    // time stays empty.
    if (t.next()) p.time = QLocale::c().toString(t.value(0).toTime(), QStringLiteral("h:mm:ss AP"));
    flow_.print(p, hooks_);
}

void PurchaseCard::follow(DocumentOutlet outlet) {
    // The outlet's integer value indexes kOutletButtons, so DocumentOutlet must list Rep, Acc and
    // PurchaseView in this order, from 0 to 2.
    flow_.follow(outlet, enabled(kOutletButtons[static_cast<int>(outlet)]), hooks_, party_);
}

void PurchaseCard::clearButton() {
    // Clearing happens only after the user confirms it, and then focus returns to the supplier
    // code.
    if (!flow_.confirmClear()) return;
    clear();
    focus_ = B::SupplierCode;
}

} // namespace cellstore
