// A stock document as a document: saving, receipts, loading a saved one,
// printing, the customer's statement, Clear and Close.
#include "documents/StockDocument.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/DocumentSave.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
using B = DocBox;

// The buttons of the outlets, in their order.
constexpr DocButton kOutletButtons[] = {DocButton::Report, DocButton::Accounts, DocButton::View};

// A null time gives an empty string, so a header without STime prints no time.
QString timeText(const QVariant& v) {
    return v.isNull() ? QString() : QLocale::c().toString(v.toTime(), QStringLiteral("h:mm:ss AP"));
}

QString latin(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

void StockDocument::save() {
    // Without the save right the button does nothing and says nothing.
    if (!rights_.save) return;
    DocumentHeader header;
    std::optional<PartyBox> to;
    // startSave checks the header and party; when it stops the save it may name the party box the
    // cursor goes to.
    if (!flow_.startSave(!lines_.grid().empty(), party_, header, to)) {
        if (to) focus_ = static_cast<DocBox>(*to);
        return;
    }
    header.prevBal = party_.prevBal();
    header.paid = amount(B::Received);
    header.userId = userId_;
    header.shown = lines_.grid();
    // One timestamp serves every attempt of the loop and the clock's stopping point.
    const QDateTime now = clock_.now();
    DocumentSaved saved;
    // Nothing is written when the save stops: the document stays on the
    // screen, unsaved.
    for (;;) {
        // Each pass hands over the items the user has so far agreed to take short, so a retry does
        // not ask about the same item twice.
        header.shortAccepted = shortAccepted_;
        try {
            saved = SaveDocument(db_, traits_, header, lines_.buffer(), now);
            break;
        } catch (const HandsetStockError& e) {
            // A handset no longer in stock or a changed line buffer ends the save, with the cursor
            // in the search box.
            fail(e.text(), QStringLiteral("Not Present"), B::Search);
            return;
        } catch (const BufferChangedError& e) {
            fail(e.text(), QStringLiteral("Save"), B::Search);
            return;
        } catch (const StockShortError& e) {
            // Another counter sold some of it meanwhile: asked again, with what
            // is in hand now; a return cannot send back more than that.
            if (rules_.overInHand == OverInHand::Refused) {
                refuseInHand(e.inHand(), B::Search);
                return;
            }
            // Declining leaves the document unsaved; agreeing records the item's rndt and the loop
            // saves again.
            if (!askInHand(e.inHand())) return;
            shortAccepted_ << e.rndt();
        }
    }
    flow_.saved(saved);
    // A loaded document's clock is already stopped at its saved time, so only a running clock
    // stops here.
    if (clockRunning_) {
        clockRunning_ = false;
        stoppedAt_ = now.time();
    }
    party_.setBalance(saved.balance);
    balanceCaption_ = QStringLiteral("New Balance");
    if (rules_.lockPartyOnSave) party_.setOpen(false);
    flow_.say(QStringLiteral("Record Saved"), QStringLiteral("Saved"), MessageIcon::Information);
    // On an invoice the cursor waits for the amount received.
    if (rules_.balanceBlock) focus_ = B::Received;
}

// True when the user agrees to go on with the quantity in hand.
bool StockDocument::askInHand(qint64 inHand) {
    return dialogs_.ask(
        QStringLiteral("Inhand quantity is : %1. Do you want to proceed?").arg(inHand),
        QStringLiteral("Qty"));
}

void StockDocument::refuseInHand(qint64 inHand, DocBox to) {
    fail(QStringLiteral("Inhand quantity is : %1").arg(inHand), QStringLiteral("Qty??"), to);
}

void StockDocument::receive() {
    if (!rules_.balanceBlock || !flow_.mayPay()) return;
    // The payment is written against the document number and the customer code, with the leading
    // number of RECEIVED; the balance it returns is shown as the new balance.
    party_.setBalance(RecordDocumentPayment(
        db_, traits_, flow_.number(), trimmed(B::CustomerCode).toLongLong(), amount(B::Received)));
    balanceCaption_ = QStringLiteral("New Balance");
    focus_ = B::CustomerCode;
    flow_.say(QStringLiteral("Recovery Saved."), QStringLiteral("Recovery"),
              MessageIcon::Information);
}

void StockDocument::editDocument(qint64 number) {
    // Clearing first means a number that is not found leaves an empty screen.
    clear();
    QSqlQuery q =
        db_.run(QStringLiteral("SELECT %1, %2, Address, CNIC, Contact, Dat, STime FROM %3 "
                               "WHERE %4=? ORDER BY SNO")
                    .arg(latin(traits_.party.key), latin(traits_.party.name), latin(traits_.view),
                         latin(traits_.number)),
                {number});
    if (!q.next()) return;
    // Only the first row, by SNO, gives the party, the date and the time; the lines are loaded
    // separately.
    const QVariantList party{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    const QDate date = q.value(5).toDate();
    clockRunning_ = false;
    stoppedAt_ = q.value(6).toTime();
    // The query is closed before the panel, the lines and the reads below run their own.
    q.finish();
    party_.loadSaved(party);
    lines_.load(flow_, number, date);
    // The previous balance comes from the header row and the amount received from the ledger entry
    // with this reference and location.
    if (rules_.balanceBlock) {
        party_.setPrevBal(
            Money::fromVariant(ReadValue(db_, latin(traits_.header), QStringLiteral("PrevBal"),
                                         Where(QStringLiteral("InvNo=?"), {number}))));
        box(B::Received) =
            Money::fromVariant(
                ReadValue(db_, QStringLiteral("CustAcc"), QStringLiteral("AmtRec"),
                          Where(QStringLiteral("RefNo=? AND LOC=?"), {number, traits_.ledgerLoc})))
                .toString();
    }
    refresh();
    focus_ = B::Search;
}

void StockDocument::print() {
    if (!enabled(DocButton::Print)) return;
    // Printing needs a saved, printable document, at least one line and a print hook.
    if (!flow_.mayPrint() || lines_.grid().empty() || !hooks_.print) return;
    DocumentPrint p;
    p.kind = traits_.kind;
    p.number = flow_.number();
    {
        // The three balance columns are read only for kinds that keep a balance, matching the
        // values read at indices 1 to 3.
        const QString columns = rules_.balanceBlock ? QStringLiteral("STime, BillTot, PrevBal, Rec")
                                                    : QStringLiteral("STime");
        QSqlQuery q = db_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(columns, latin(traits_.header), latin(traits_.number)),
                              {flow_.number()});
        if (q.next()) {
            p.time = timeText(q.value(0));
            if (rules_.balanceBlock) {
                p.billTot = Money::fromVariant(q.value(1)).roundedWhole();
                p.prevBal = Money::fromVariant(q.value(2)).roundedWhole();
                p.received = Money::fromVariant(q.value(3)).roundedWhole();
            }
        }
    }
    p.customerName = trimmed(B::CustomerName);
    p.address = trimmed(B::Address);
    p.cnicContact = party_.cnicContact();
    // Only the invoice has a roll layout, an end note and a balance block.
    if (traits_.kind == DocumentKind::Invoice) {
        // For other kinds these options stay as DocumentPrint starts them.
        p.thermal = values_.ThermalInvoice;
        p.endNote = values_.PrintEndNote;
        p.balanceBlock = values_.PrintPreviousBalance;
        p.direct = values_.PrintDirect;
    }
    // When the balance block is not printed its amounts are zeroed, even after being read above.
    if (!p.balanceBlock) p.prevBal = p.billTot = p.received = 0;
    flow_.print(p, hooks_);
}

void StockDocument::follow(DocumentOutlet outlet) {
    // The button is found by the outlet's position in kOutletButtons, so outlets must follow the
    // order Report, Accounts, View.
    flow_.follow(outlet, enabled(kOutletButtons[static_cast<int>(outlet)]), hooks_, party_);
}

void StockDocument::clearButton() {
    // The user may keep the unsaved lines; after clearing, the cursor goes back to the customer
    // code.
    if (!flow_.confirmClear()) return;
    clear();
    focus_ = B::CustomerCode;
}

} // namespace cellstore
