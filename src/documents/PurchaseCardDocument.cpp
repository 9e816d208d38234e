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
} // namespace

bool PurchaseCard::checkSupplier() {
    const QString code = trimmed(B::SupplierCode);
    if (code.isEmpty()) {
        fail(QStringLiteral("Enter Supplier Code please."), QStringLiteral("Supplier"),
             B::SupplierCode);
        return false;
    }
    // Supplier 0 has no row, and a card without its supplier could not be read back.
    if (!IsPartyCode(code) || code.toLongLong() == 0) {
        fail(QStringLiteral("Enter correc Code please."), QStringLiteral("Supplier"),
             B::SupplierCode);
        return false;
    }
    for (PurchaseBox b : {B::Address, B::Cnic, B::Contact})
        if (!trimmed(b).isEmpty()) locked_[index(b)] = true;
    const struct {
        PurchaseBox box;
        const char* message;
    } details[] = {{B::SupplierName, "Enter Supplier Name, please."},
                   {B::Address, "Enter Supplier Address, please."},
                   {B::Cnic, "Enter Supplier CNIC, please."},
                   {B::Contact, "Enter Supplier Contact, please."}};
    for (const auto& d : details) {
        if (trimmed(d.box).isEmpty()) {
            fail(QString::fromLatin1(d.message), QStringLiteral("Supplier"), d.box);
            return false;
        }
    }
    return true;
}

void PurchaseCard::save() {
    if (grid_.empty()) {
        fail(QStringLiteral("No record to save."), QStringLiteral("No Record"), B::Address);
        return;
    }
    if (state_ == State::Saved) {
        say(QStringLiteral("Record already saved."), QStringLiteral("Saved"),
            MessageIcon::Information);
        return;
    }
    if (!checkSupplier()) return;
    if (!dialogs_.ask(QStringLiteral("Do you want to save this purchase?"), QStringLiteral("Save")))
        return;

    DocumentHeader header;
    header.number = crd_;
    header.editing = editingCard_;
    header.date = cardDate_;
    header.party = trimmed(B::SupplierCode).toLongLong();
    header.name = text(B::SupplierName);
    header.address = text(B::Address);
    header.cnic = text(B::Cnic);
    header.contact = text(B::Contact);
    header.paid = paymentAmount();
    header.userId = userId_;
    header.shown = grid_;
    DocumentSaved saved;
    try {
        saved = SavePurchase(db_, header, buffer_, clock_.now());
    } catch (const BufferChangedError& e) {
        fail(e.text(), QStringLiteral("Save"), B::ItemType);
        return;
    } catch (const DbError& e) {
        // Nothing was written: the card stays on the screen, unsaved.
        say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    if (saved.renumbered)
        say(QStringLiteral("Purchase card # %1 was saved at another computer meanwhile. This "
                           "purchase is saved as card # %2.")
                .arg(crd_)
                .arg(saved.number),
            QStringLiteral("Saved"), MessageIcon::Information);
    crd_ = saved.number;
    balance_ = saved.balance;
    balanceCaption_ = QStringLiteral("New Balance");
    // "NET BAL:" shows what the saved card leaves owing, as "New Balance" does.
    recomputeTotals();
    for (PurchaseBox b : {B::SupplierCode, B::SupplierName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = true;
    saveDone_ = true;
    state_ = State::Saved;
    editingLine_ = false;
    focus_ = B::Payment;
}

void PurchaseCard::payment() {
    if (state_ == State::Clean) return;
    if (state_ == State::Unsaved) {
        say(QStringLiteral("Save the purchase first and then receive the amount."),
            QStringLiteral("Payment?"), MessageIcon::Warning);
        return;
    }
    try {
        balance_ = RecordDocumentPayment(db_, traitsOf(DocumentKind::Purchase), crd_,
                                         trimmed(B::SupplierCode).toLongLong(), paymentAmount());
    } catch (const DbError& e) {
        say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    balanceCaption_ = QStringLiteral("New Balance");
    recomputeTotals();
    focus_ = B::SupplierCode;
}

void PurchaseCard::editCard(qint64 crd) {
    clear();
    QSqlQuery q = db_.run(QStringLiteral("SELECT SID, SName, Address, CNIC, Contact, CRD, Dat FROM "
                                         "QStockIn WHERE CRD=? ORDER BY SNO"),
                          {crd});
    if (!q.next()) return;
    const qint64 sid = q.value(0).toLongLong();
    box(B::SupplierCode) = QString::number(sid);
    box(B::SupplierName) = BoxText(q.value(1));
    box(B::Address) = BoxText(q.value(2));
    box(B::Cnic) = BoxText(q.value(3));
    box(B::Contact) = BoxText(q.value(4));
    crd_ = q.value(5).toLongLong();
    cardDate_ = q.value(6).toDate();
    date_ = QLocale::c().toString(cardDate_, QStringLiteral("dd-MMM-yyyy"));
    q.finish();
    {
        QSqlQuery s =
            db_.run(QStringLiteral("SELECT Balance, Typ FROM Supplier WHERE SID=?"), {sid});
        if (s.next()) {
            balance_ = Money::fromVariant(s.value(0));
            supplierTyp_ = s.value(1).toInt() == 1 ? 1 : 0;
        }
    }
    editingCard_ = true;
    buffer_.loadDocument(crd_);
    {
        QSqlQuery p =
            db_.run(QStringLiteral("SELECT AmtPaid FROM SuppAcc WHERE RefNo=? AND LOC=1"), {crd_});
        box(B::Payment) =
            p.next() ? Money::fromVariant(p.value(0)).toString() : QStringLiteral("0");
    }
    refresh();
    nextSno_ = buffer_.nextLineNumber();
    focus_ = B::Code;
}

void PurchaseCard::print() {
    if (!enabled(PurchaseButton::Print)) return;
    if (state_ == State::Unsaved) {
        say(QStringLiteral("Save the invoice and then try print."), QStringLiteral("Print"),
            MessageIcon::Error);
        return;
    }
    if (grid_.empty() || !hooks_.printCard) return;
    PurchaseCardPrint p;
    p.crd = crd_;
    p.supplierName = trimmed(B::SupplierName);
    p.address = trimmed(B::Address);
    p.cnicContact =
        trimmed(B::Cnic) + QStringLiteral(" (") + trimmed(B::Contact) + QStringLiteral(")");
    p.date = date_;
    QSqlQuery t = db_.run(QStringLiteral("SELECT STime FROM PurchM WHERE CRD=?"), {crd_});
    if (t.next()) p.time = QLocale::c().toString(t.value(0).toTime(), QStringLiteral("h:mm:ss AP"));
    p.heading = heading_;
    hooks_.printCard(p);
}

void PurchaseCard::statement() {
    if (!enabled(PurchaseButton::Rep)) return;
    const QString code = trimmed(B::SupplierCode);
    if (!IsPartyCode(code) || !hooks_.supplierStatement) return;
    const qint64 sid = code.toLongLong();
    if (CountRows(db_, QStringLiteral("Supplier"), Where(QStringLiteral("SID=?"), {sid})) == 0)
        return;
    hooks_.supplierStatement(sid, heading_);
}

void PurchaseCard::accounts() {
    if (enabled(PurchaseButton::Acc) && hooks_.openSupplierAccounts) hooks_.openSupplierAccounts();
}

void PurchaseCard::purchaseView() {
    if (enabled(PurchaseButton::PurchaseView) && hooks_.openPurchaseView) hooks_.openPurchaseView();
}

void PurchaseCard::clearButton() {
    if (state_ == State::Unsaved &&
        !dialogs_.ask(QStringLiteral("This record is not saved. Do you want to clear it?"),
                      QStringLiteral("Clear")))
        return;
    clear();
    focus_ = B::SupplierCode;
}

bool PurchaseCard::close() {
    if (state_ != State::Unsaved) return true;
    return dialogs_.ask(QStringLiteral("This record is not saved. Do you want to close it?"),
                        QStringLiteral("Close"));
}

} // namespace cellstore
