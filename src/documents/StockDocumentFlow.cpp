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

QString timeText(const QVariant& v) {
    return v.isNull() ? QString() : QLocale::c().toString(v.toTime(), QStringLiteral("h:mm:ss AP"));
}

QString latin(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

bool StockDocument::checkCustomer() {
    const QString title = latin(traits_.party.word);
    const QString code = trimmed(B::CustomerCode);
    if (code.isEmpty()) {
        fail(QStringLiteral("Enter %1 Code please.").arg(title), title, B::CustomerCode);
        return false;
    }
    if (!IsPartyCode(code)) {
        fail(latin(traits_.badCode), title, B::CustomerCode);
        return false;
    }
    for (DocBox b : {B::CustomerName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = !trimmed(b).isEmpty();
    if (trimmed(B::CustomerName).isEmpty()) {
        fail(QStringLiteral("Enter %1 Name, please.").arg(title), title, B::CustomerName);
        return false;
    }
    if (!rules_.detailsAlwaysDue && customerTyp_ != 0) {
        // A walk-in buyer (or a customer nobody looked up) may leave them blank.
        if (trimmed(B::Address).isEmpty()) box(B::Address) = QStringLiteral("Local");
        if (trimmed(B::Cnic).isEmpty()) box(B::Cnic) = QStringLiteral("000");
        if (trimmed(B::Contact).isEmpty()) box(B::Contact) = QStringLiteral("000");
        return true;
    }
    const struct {
        DocBox box;
        const char* detail;
    } details[] = {{B::Address, "Address"}, {B::Cnic, "CNIC"}, {B::Contact, "Contact"}};
    for (const auto& d : details) {
        if (trimmed(d.box).isEmpty()) {
            fail(QStringLiteral("Enter %1 %2, please.").arg(title, latin(d.detail)), title, d.box);
            return false;
        }
    }
    return true;
}

void StockDocument::save() {
    if (!rights_.save) return;
    if (grid_.empty()) {
        fail(QStringLiteral("No record to save."), QStringLiteral("No Record"), B::Address);
        return;
    }
    if (state_ == State::Saved) {
        say(QStringLiteral("Record already saved."), QStringLiteral("Saved"),
            MessageIcon::Information);
        return;
    }
    if (!checkCustomer()) return;
    if (!dialogs_.ask(latin(traits_.saveQuestion), QStringLiteral("Save"))) return;

    DocumentHeader header;
    header.number = number_;
    header.editing = editingDocument_;
    header.date = documentDate_;
    header.party = trimmed(B::CustomerCode).toLongLong();
    header.name = text(B::CustomerName);
    header.address = text(B::Address);
    header.cnic = text(B::Cnic);
    header.contact = text(B::Contact);
    header.prevBal = prevBal_;
    header.paid = amount(B::Received);
    header.userId = userId_;
    header.shown = grid_;
    const QDateTime now = clock_.now();
    DocumentSaved saved;
    // Nothing is written when the save stops: the document stays on the
    // screen, unsaved.
    for (;;) {
        header.shortAccepted = shortAccepted_;
        try {
            saved = SaveDocument(db_, traits_, header, buffer_, now);
            break;
        } catch (const HandsetStockError& e) {
            fail(e.text(), QStringLiteral("Not Present"), B::Search);
            return;
        } catch (const BufferChangedError& e) {
            fail(e.text(), QStringLiteral("Save"), B::Search);
            return;
        } catch (const StockShortError& e) {
            // Another counter sold some of it meanwhile: asked again, with what is in hand now.
            if (!askInHand(e.inHand())) return;
            shortAccepted_ << e.rndt();
        }
    }
    if (saved.renumbered) {
        const QString word = latin(traits_.documentWord);
        QString capital = word;
        capital[0] = capital[0].toUpper();
        say(QStringLiteral("%1 # %2 was saved at another computer meanwhile. This %3 is saved as "
                           "%3 # %4.")
                .arg(capital)
                .arg(number_)
                .arg(word)
                .arg(saved.number),
            QStringLiteral("Saved"), MessageIcon::Information);
    }
    number_ = saved.number;
    if (clockRunning_) {
        clockRunning_ = false;
        stoppedAt_ = now.time();
    }
    balance_ = saved.balance;
    balanceCaption_ = QStringLiteral("New Balance");
    if (rules_.lockPartyOnSave) setCustomerOpen(false);
    saveDone_ = true;
    editingLine_ = false;
    say(QStringLiteral("Record Saved"), QStringLiteral("Saved"), MessageIcon::Information);
    state_ = State::Saved;
    // On an invoice the cursor waits for the amount received.
    if (rules_.balanceBlock) focus_ = B::Received;
}

bool StockDocument::askInHand(qint64 inHand) {
    return dialogs_.ask(
        QStringLiteral("Inhand quantity is : %1. Do you want to proceed?").arg(inHand),
        QStringLiteral("Qty"));
}

void StockDocument::receive() {
    if (!rules_.balanceBlock || state_ == State::Clean) return;
    if (state_ == State::Unsaved) {
        say(QStringLiteral("Save the invoice first and then receive the amount."),
            QStringLiteral("Recovery?"), MessageIcon::Warning);
        return;
    }
    balance_ = RecordDocumentPayment(db_, traits_, number_, trimmed(B::CustomerCode).toLongLong(),
                                     amount(B::Received));
    balanceCaption_ = QStringLiteral("New Balance");
    focus_ = B::CustomerCode;
    say(QStringLiteral("Recovery Saved."), QStringLiteral("Recovery"), MessageIcon::Information);
}

void StockDocument::editDocument(qint64 number) {
    clear();
    QSqlQuery q =
        db_.run(QStringLiteral("SELECT %1, %2, Address, CNIC, Contact, Dat, STime FROM %3 "
                               "WHERE %4=? ORDER BY SNO")
                    .arg(latin(traits_.party.key), latin(traits_.party.name), latin(traits_.view),
                         latin(traits_.number)),
                {number});
    if (!q.next()) return;
    const qint64 cid = q.value(0).toLongLong();
    box(B::CustomerCode) = QString::number(cid);
    box(B::CustomerName) = BoxText(q.value(1));
    box(B::Address) = BoxText(q.value(2));
    box(B::Cnic) = BoxText(q.value(3));
    box(B::Contact) = BoxText(q.value(4));
    number_ = number;
    documentDate_ = q.value(5).toDate();
    date_ = QLocale::c().toString(documentDate_, QStringLiteral("dd-MMM-yyyy"));
    clockRunning_ = false;
    stoppedAt_ = q.value(6).toTime();
    q.finish();
    {
        QSqlQuery c = db_.run(QStringLiteral("SELECT Typ, Balance FROM %1 WHERE %2=?")
                                  .arg(latin(traits_.party.table), latin(traits_.party.key)),
                              {cid});
        if (c.next()) {
            customerTyp_ = c.value(0).toInt() == 1 ? 1 : 0;
            balance_ = Money::fromVariant(c.value(1));
        }
    }
    editingDocument_ = true;
    buffer_.loadDocument(number);
    nextSno_ = buffer_.nextLineNumber();
    if (rules_.balanceBlock) {
        prevBal_ =
            Money::fromVariant(ReadValue(db_, latin(traits_.header), QStringLiteral("PrevBal"),
                                         Where(QStringLiteral("InvNo=?"), {number})));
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
    if (state_ == State::Unsaved) {
        say(latin(traits_.printFirst), QStringLiteral("Print"), MessageIcon::Error);
        return;
    }
    if (grid_.empty() || !hooks_.print) return;
    DocumentPrint p;
    p.kind = traits_.kind;
    p.number = number_;
    {
        const QString columns = rules_.balanceBlock ? QStringLiteral("STime, BillTot, PrevBal, Rec")
                                                    : QStringLiteral("STime");
        QSqlQuery q = db_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(columns, latin(traits_.header), latin(traits_.number)),
                              {number_});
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
    p.cnicContact =
        trimmed(B::Cnic) + QStringLiteral(" (") + trimmed(B::Contact) + QStringLiteral(")");
    p.date = date_;
    p.heading = heading_;
    // Only the invoice has a roll layout, an end note and a balance block.
    if (traits_.kind == DocumentKind::Invoice) {
        p.thermal = values_.ThermalInvoice;
        p.endNote = values_.PrintEndNote;
        p.balanceBlock = values_.PrintPreviousBalance;
        p.direct = values_.PrintDirect;
    }
    if (!p.balanceBlock) p.prevBal = p.billTot = p.received = 0;
    hooks_.print(p);
}

void StockDocument::statement() {
    if (!enabled(DocButton::Report) || !hooks_.customerStatement) return;
    const QString code = trimmed(B::CustomerCode);
    if (!IsPartyCode(code)) return;
    const qint64 cid = code.toLongLong();
    if (CountRows(db_, QStringLiteral("Customer"), Where(QStringLiteral("CID=?"), {cid})) == 0)
        return;
    hooks_.customerStatement(cid, heading_);
}

void StockDocument::accounts() {
    if (enabled(DocButton::Accounts) && hooks_.openCustomerAccounts) hooks_.openCustomerAccounts();
}

void StockDocument::openView() {
    if (enabled(DocButton::View) && hooks_.openView) hooks_.openView();
}

void StockDocument::clearButton() {
    if (state_ == State::Unsaved &&
        !dialogs_.ask(QStringLiteral("This record is not saved. Do you want to clear it?"),
                      QStringLiteral("Clear")))
        return;
    clear();
    focus_ = B::CustomerCode;
}

bool StockDocument::close() {
    if (state_ != State::Unsaved) return true;
    return dialogs_.ask(QStringLiteral("This record is not saved. Do you want to close it?"),
                        QStringLiteral("Close"));
}

} // namespace cellstore
