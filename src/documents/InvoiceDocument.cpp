// The invoice as a document: saving, receipts, loading a saved invoice,
// printing, the customer's statement, Clear and Close.
#include "documents/Invoice.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/InvoiceSave.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
using B = InvoiceBox;

// A null value, with no stored time, gives empty text instead of a formatted time.
QString timeText(const QVariant& v) {
    return v.isNull() ? QString() : QLocale::c().toString(v.toTime(), QStringLiteral("h:mm:ss AP"));
}
} // namespace

// Checks run in screen order; the first failure shows a message and puts the cursor on that box.
// Before the name check, each detail box that holds text is locked and each empty one opened, so
// the user can fill in only what is missing.
bool Invoice::checkCustomer() {
    const QString code = trimmed(B::CustomerCode);
    if (code.isEmpty()) {
        fail(QStringLiteral("Enter Customer Code please."), QStringLiteral("Customer"),
             B::CustomerCode);
        return false;
    }
    if (!IsPartyCode(code)) {
        fail(QStringLiteral("Enter correct Code please."), QStringLiteral("Customer"),
             B::CustomerCode);
        return false;
    }
    for (InvoiceBox b : {B::CustomerName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = !trimmed(b).isEmpty();
    if (trimmed(B::CustomerName).isEmpty()) {
        fail(QStringLiteral("Enter Customer Name, please."), QStringLiteral("Customer"),
             B::CustomerName);
        return false;
    }
    if (customerTyp_ != 0) {
        // A walk-in buyer (or a customer nobody looked up) may leave them blank.
        if (trimmed(B::Address).isEmpty()) box(B::Address) = QStringLiteral("Local");
        if (trimmed(B::Cnic).isEmpty()) box(B::Cnic) = QStringLiteral("000");
        if (trimmed(B::Contact).isEmpty()) box(B::Contact) = QStringLiteral("000");
        return true;
    }
    // A regular customer (type 0) must fill in all three details; the first empty one, in the
    // order Address, CNIC, Contact, is reported.
    const struct {
        InvoiceBox box;
        const char* message;
    } details[] = {{B::Address, "Enter Customer Address, please."},
                   {B::Cnic, "Enter Customer CNIC, please."},
                   {B::Contact, "Enter Customer Contact, please."}};
    for (const auto& d : details) {
        if (trimmed(d.box).isEmpty()) {
            fail(QString::fromLatin1(d.message), QStringLiteral("Customer"), d.box);
            return false;
        }
    }
    return true;
}

// The guards run in this order: no right (silently), no lines, already saved, customer details,
// then the user's confirmation. Only after all of them is the header built from the boxes.
void Invoice::save() {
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
    if (!dialogs_.ask(QStringLiteral("Do you want to save this Invoice?"), QStringLiteral("Save")))
        return;

    InvoiceHeader header;
    header.invNo = invNo_;
    header.editing = editingInvoice_;
    header.date = invoiceDate_;
    header.cid = trimmed(B::CustomerCode).toLongLong();
    header.cname = text(B::CustomerName);
    header.address = text(B::Address);
    header.cnic = text(B::Cnic);
    header.contact = text(B::Contact);
    header.prevBal = prevBal_;
    header.received = amount(B::Received);
    header.userId = userId_;
    // The same moment is written with the invoice and becomes the stopped clock's time, so the
    // screen and the record agree.
    const QDateTime now = clock_.now();
    InvoiceSaved saved;
    try {
        saved = SaveInvoice(db_, header, buffer_, now);
    } catch (const HandsetSoldError& e) {
        // Nothing was written: the invoice stays on the screen, unsaved.
        fail(e.text(), QStringLiteral("Not Present"), B::Search);
        return;
    } catch (const DbError& e) {
        say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    // SaveInvoice can give the invoice a different number when another computer took invNo_ first.
    // The user is told both numbers, and invNo_ takes the saved one.
    if (saved.renumbered)
        say(QStringLiteral("Invoice # %1 was saved at another computer meanwhile. This invoice is "
                           "saved as invoice # %2.")
                .arg(invNo_)
                .arg(saved.invNo),
            QStringLiteral("Saved"), MessageIcon::Information);
    invNo_ = saved.invNo;
    if (clockRunning_) {
        clockRunning_ = false;
        stoppedAt_ = now.time();
    }
    balance_ = saved.balance;
    balanceCaption_ = QStringLiteral("New Balance");
    // After the save, the customer boxes are locked and Save stays off. The cursor goes to
    // RECEIVED so a payment can be entered at once; receive() works only in this Saved state.
    setCustomerOpen(false);
    saveDone_ = true;
    editingLine_ = false;
    say(QStringLiteral("Record Saved"), QStringLiteral("Saved"), MessageIcon::Information);
    state_ = State::Saved;
    focus_ = B::Received;
}

// Nothing happens on a clean screen, and an unsaved one is refused with a warning. The receipt is
// recorded against invNo_ and the customer code, and the balance it returns replaces the one
// shown.
void Invoice::receive() {
    if (state_ == State::Clean) return;
    if (state_ == State::Unsaved) {
        say(QStringLiteral("Save the invoice first and then receive the amount."),
            QStringLiteral("Recovery?"), MessageIcon::Warning);
        return;
    }
    try {
        balance_ = RecordInvoiceReceipt(db_, invNo_, trimmed(B::CustomerCode).toLongLong(),
                                        amount(B::Received));
    } catch (const DbError& e) {
        say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    balanceCaption_ = QStringLiteral("New Balance");
    focus_ = B::CustomerCode;
    say(QStringLiteral("Recovery Saved."), QStringLiteral("Recovery"), MessageIcon::Information);
}

// Starts from clear(), then fills the header from the first QInvoice row in SNO order. If the
// invoice has no rows, the screen stays a fresh, empty one.
void Invoice::editInvoice(qint64 invNo) {
    clear();
    QSqlQuery q = db_.run(QStringLiteral("SELECT CID, CName, Address, CNIC, Contact, Dat, STime "
                                         "FROM QInvoice WHERE InvNo=? ORDER BY SNO"),
                          {invNo});
    if (!q.next()) return;
    const qint64 cid = q.value(0).toLongLong();
    box(B::CustomerCode) = QString::number(cid);
    box(B::CustomerName) = BoxText(q.value(1));
    box(B::Address) = BoxText(q.value(2));
    box(B::Cnic) = BoxText(q.value(3));
    box(B::Contact) = BoxText(q.value(4));
    invNo_ = invNo;
    invoiceDate_ = q.value(5).toDate();
    date_ = QLocale::c().toString(invoiceDate_, QStringLiteral("dd-MMM-yyyy"));
    clockRunning_ = false;
    stoppedAt_ = q.value(6).toTime();
    q.finish();
    {
        QSqlQuery c =
            db_.run(QStringLiteral("SELECT Typ, Balance FROM Customer WHERE CID=?"), {cid});
        if (c.next()) {
            // Any stored type other than 1 counts as a regular customer. If no Customer row
            // matches, customerTyp_ stays unset and the balance stays at the zero clear() set.
            customerTyp_ = c.value(0).toInt() == 1 ? 1 : 0;
            balance_ = Money::fromVariant(c.value(1));
        }
    }
    // The previous balance comes from the saved InvM row, not from the customer's current balance,
    // so the totals show the figures as they were at saving.
    prevBal_ = Money::fromVariant(ReadValue(db_, QStringLiteral("InvM"), QStringLiteral("PrevBal"),
                                            Where(QStringLiteral("InvNo=?"), {invNo})));
    // Marks the load as a change of this invoice, which save() passes on in the header; new lines
    // are numbered after the loaded ones.
    editingInvoice_ = true;
    buffer_.loadDocument(invNo);
    nextSno_ = buffer_.nextLineNumber();
    // RECEIVED shows the AmtRec of the CustAcc row with LOC 1 that refers to this invoice.
    box(B::Received) =
        Money::fromVariant(ReadValue(db_, QStringLiteral("CustAcc"), QStringLiteral("AmtRec"),
                                     Where(QStringLiteral("RefNo=? AND LOC=1"), {invNo})))
            .toString();
    refresh();
    focus_ = B::Search;
}

// A loaded invoice stays Clean and can print; only an Unsaved screen is refused. The balance
// figures and time come from the saved InvM row, rounded to whole numbers, not from the screen's
// boxes.
void Invoice::print() {
    if (!enabled(InvoiceButton::Print)) return;
    if (state_ == State::Unsaved) {
        say(QStringLiteral("Save the invoice and then try print."), QStringLiteral("Print"),
            MessageIcon::Error);
        return;
    }
    if (grid_.empty() || !hooks_.printInvoice) return;
    InvoicePrint p;
    p.invNo = invNo_;
    {
        QSqlQuery q =
            db_.run(QStringLiteral("SELECT BillTot, PrevBal, Rec, STime FROM InvM WHERE InvNo=?"),
                    {invNo_});
        if (q.next()) {
            p.billTot = Money::fromVariant(q.value(0)).roundedWhole();
            p.prevBal = Money::fromVariant(q.value(1)).roundedWhole();
            p.received = Money::fromVariant(q.value(2)).roundedWhole();
            p.time = timeText(q.value(3));
        }
    }
    p.customerName = trimmed(B::CustomerName);
    p.address = trimmed(B::Address);
    p.cnicContact =
        trimmed(B::Cnic) + QStringLiteral(" (") + trimmed(B::Contact) + QStringLiteral(")");
    p.date = date_;
    p.heading = heading_;
    p.thermal = values_.ThermalInvoice;
    p.endNote = values_.PrintEndNote;
    p.balanceBlock = values_.PrintPreviousBalance;
    // When the balance block is off, its figures are sent as 0.
    if (!p.balanceBlock) p.prevBal = p.billTot = p.received = 0;
    p.direct = values_.PrintDirect;
    hooks_.printInvoice(p);
}

// Returns silently when the code is not a party code or no customer has it.
void Invoice::statement() {
    if (!enabled(InvoiceButton::Report) || !hooks_.customerStatement) return;
    const QString code = trimmed(B::CustomerCode);
    if (!IsPartyCode(code)) return;
    const qint64 cid = code.toLongLong();
    if (CountRows(db_, QStringLiteral("Customer"), Where(QStringLiteral("CID=?"), {cid})) == 0)
        return;
    hooks_.customerStatement(cid, heading_);
}

void Invoice::accounts() {
    if (enabled(InvoiceButton::Accounts) && hooks_.openCustomerAccounts)
        hooks_.openCustomerAccounts();
}

void Invoice::invoiceView() {
    if (enabled(InvoiceButton::InvoiceView) && hooks_.openInvoiceView) hooks_.openInvoiceView();
}

// Asks only while lines are unsaved; a saved or clean screen is cleared at once.
void Invoice::clearButton() {
    if (state_ == State::Unsaved &&
        !dialogs_.ask(QStringLiteral("This record is not saved. Do you want to clear it?"),
                      QStringLiteral("Clear")))
        return;
    clear();
    focus_ = B::CustomerCode;
}

bool Invoice::close() {
    if (state_ != State::Unsaved) return true;
    return dialogs_.ask(QStringLiteral("This record is not saved. Do you want to close it?"),
                        QStringLiteral("Close"));
}

} // namespace cellstore
