// The purchase card's lines: prices, IMEI capture, adding, taking back and deleting lines.
#include "documents/PurchaseCard.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/Imei.h"
#include "documents/LineFields.h"

namespace cellstore {

namespace {
using B = PurchaseBox;
// Shared by acceptIme, plusIme and leaveIme whenever an IMEI repeats another box or a buffered
// line.
const QString kDouble = QStringLiteral("IMEI already entered. Try another please.");
} // namespace

PurchaseBox PurchaseCard::ime(int n) const {
    // The IMEI boxes must be consecutive in PurchaseBox: n = 1 gives Ime1, and n = 3 gives the
    // value two after Ime1, which is Ime3.
    return static_cast<PurchaseBox>(static_cast<int>(B::Ime1) + n - 1);
}

// The setting is held between 1 and 4: a setting of 7 gives 4, and 0 or a negative setting gives
// 1.
int PurchaseCard::imeiLimit() const {
    // A setting of 0 acts as 1.
    return std::clamp(values_.MaxImeiCount, 1, 4);
}

void PurchaseCard::enterCost() {
    // A cost of zero or less keeps focus on Cost; only a positive cost moves it on to Sale.
    if (number(B::Cost) <= 0) {
        fail(QStringLiteral("Enter cost price please."), QStringLiteral("Cost"), B::Cost);
        return;
    }
    focus_ = B::Sale;
}

void PurchaseCard::enterSale() {
    // For a new handset line whose code already names a row in Devices, a fresh key replaces it
    // before the checks, so the new handset does not take that item's code.
    if (handset() && !flow_.editingLine() &&
        CountRows(db_, QStringLiteral("Devices"),
                  Where(QStringLiteral("RNDT=?"), {trimmed(B::Code)})) > 0)
        newKey();
    if (number(B::Sale) <= 0) {
        fail(QStringLiteral("Enter Sale price, please."), QStringLiteral("Sale"), B::Sale);
        return;
    }
    if (trimmed(B::ItemName).isEmpty()) {
        fail(QStringLiteral("Enter Item name please."), QStringLiteral("Name"), B::ItemName);
        return;
    }
    // Here sale must be strictly above cost; addLine also accepts the two being equal.
    if (number(B::Cost) >= number(B::Sale)) {
        fail(QStringLiteral("Sale price should be greater than Cost price."),
             QStringLiteral("Sale"), B::Sale);
        return;
    }
    // Handsets go on to their IMEIs, while an accessory is added as a line at once.
    if (handset())
        focus_ = B::Ime1;
    else
        addLine();
}

// The checks an IMEI meets as it is typed: not on another line of this card,
// not on a handset in stock. A line taken back is tested the same way, its
// own item (its old IMEIs, in the buffer and in stock) excepted. True (with
// the message) when it fails.
bool PurchaseCard::imeOnCardOrInStock(const QString& x) {
    // The code of the line taken back is the exception; with no line taken back the exception is
    // empty and every IMEI is checked.
    const QString own = flow_.editingLine() ? trimmed(B::Code) : QString();
    if (lines_.buffer().holdsImei(x, own)) {
        flow_.say(QStringLiteral("IMEI : %1 already enetered in this purchase card.").arg(x),
                  QStringLiteral("Double Entry"), MessageIcon::Warning);
        return true;
    }
    if (ImeiInStock(db_, x, own)) {
        flow_.say(QStringLiteral("IMEI already presnt instock"), QStringLiteral("Present"),
                  MessageIcon::Warning);
        return true;
    }
    return false;
}

// An empty box never counts as repeated. All four boxes are compared whatever imeiLimit is, and
// then the buffered lines.
bool PurchaseCard::imeRepeated(int n) {
    const QString x = trimmed(ime(n));
    if (x.isEmpty()) return false;
    for (int other = 1; other <= 4; ++other)
        if (other != n && trimmed(ime(other)) == x) return true;
    // A line taken back carries its own IMEIs in the buffer.
    return flow_.editingLine() ? lines_.buffer().holdsImei(x, trimmed(B::Code))
                               : lines_.buffer().holdsImei(x);
}

void PurchaseCard::enterIme(int n) {
    // For an accessory, Enter in an IMEI box empties Ime1 and runs enterSale's checks again, which
    // end in adding the line.
    if (!handset()) {
        box(B::Ime1) = QStringLiteral("");
        enterSale();
        return;
    }
    const PurchaseBox here = ime(n);
    // Focus is set to this box first, so a check that fails inside acceptIme leaves the user in
    // it.
    focus_ = here;
    try {
        acceptIme(n);
    } catch (const DbError& e) {
        // The IMEI could not be checked: said, and the next box is offered.
        flow_.say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        if (n < imeiLimit()) {
            // imeOpen_ is indexed by n, the number of the box just left, as focus moves on to box
            // n+1.
            imeOpen_[static_cast<size_t>(n)] = true;
            focus_ = ime(n + 1);
        }
    }
}

void PurchaseCard::acceptIme(int n) {
    const PurchaseBox here = ime(n);
    const QString x = trimmed(here);
    // The card and stock check runs only on a non-empty box; an empty box goes on to the validity
    // check, which shows the message below.
    if (!x.isEmpty() && imeOnCardOrInStock(x)) return;
    if (!IsValidImei(x)) {
        // An empty box after the first: the handset may carry fewer IMEIs,
        // which "+" finishes.
        flow_.say(x.isEmpty() && n > 1
                      ? QStringLiteral("Invalid IME. Please enter correct IME of 15 Degits, or "
                                       "press + in the box to finish a handset with fewer IMEIs.")
                      : QStringLiteral("Invalid IME. Please enter correct IME of 15 Degits."),
                  QStringLiteral("IME Invalid"), MessageIcon::Error);
        box(here) = QStringLiteral("");
        return;
    }
    // When the check-digit dialog is declined, focus stays in the box and the IMEI is neither
    // accepted nor cleared.
    if (!KeepImeiDespiteCheckDigit(dialogs_, values_, x)) {
        focus_ = here;
        return;
    }
    // At the last allowed box the line is added once the repeat check passes. For example, with a
    // limit of 2, Enter in box 2 adds the line, while Enter in box 1 opens box 2.
    if (n >= imeiLimit()) {
        if (imeRepeated(n)) {
            fail(kDouble, QStringLiteral("Double"), here);
            return;
        }
        addLine();
        return;
    }
    imeOpen_[static_cast<size_t>(n)] = true;
    focus_ = ime(n + 1);
    // Below the limit the next box is opened before the repeat check, so a repeat is reported
    // after focus has already moved on.
    if (imeRepeated(n)) fail(kDouble, QStringLiteral("Double"), here);
}

void PurchaseCard::plusIme(int n) {
    if (!handset()) {
        enterIme(n);
        return;
    }
    const PurchaseBox here = ime(n);
    focus_ = here;
    const QString x = trimmed(here);
    // An empty box is allowed here, and the line is added with the IMEIs typed so far; addLine
    // still refuses a handset without IMEI1.
    if (!x.isEmpty()) {
        // "+" finishes a handset with fewer IMEIs, after the same checks as Enter.
        if (imeOnCardOrInStock(x)) return;
        if (!IsValidImei(x)) {
            flow_.say(QStringLiteral("Invalid IME. Please enter correct IME of 15 Degits."),
                      QStringLiteral("IME Invalid"), MessageIcon::Error);
            box(here) = QStringLiteral("");
            return;
        }
        if (imeRepeated(n)) {
            fail(kDouble, QStringLiteral("Double"), here);
            return;
        }
        if (!KeepImeiDespiteCheckDigit(dialogs_, values_, x)) return;
    }
    addLine();
}

bool PurchaseCard::leaveIme(int n) {
    const QString x = trimmed(ime(n));
    // Leaving is always allowed from an empty box or for an accessory; the return value tells the
    // caller whether focus may leave.
    if (x.isEmpty() || !handset()) return true;
    // Here only stock and repeats are checked; a card IMEI is caught through imeRepeated's buffer
    // check.
    if (ImeiInStock(db_, x, flow_.editingLine() ? trimmed(B::Code) : QString())) {
        fail(QStringLiteral("This mobile device IME is already present is stock. Cannot receive "
                            "again."),
             QStringLiteral("Present"), ime(n));
        return false;
    }
    if (imeRepeated(n)) {
        fail(kDouble, QStringLiteral("Double"), ime(n));
        return false;
    }
    return true;
}

void PurchaseCard::upInIme() {
    // A new item begins; a line taken back is left as it is in the buffer.
    for (PurchaseBox b : {B::CompanyCode, B::CompanyName, B::ModelCode, B::ModelName, B::ItemName})
        box(b) = QStringLiteral("");
    // The quantity is set back to "0" and the category can be picked again for the new item.
    box(B::Qty) = QStringLiteral("0");
    categoryEnabled_ = true;
    if (flow_.editingLine()) {
        // A line that was taken back stays in the buffer as it was, and the remaining lines are
        // numbered again.
        flow_.setEditingLine(false);
        lines_.renumber();
    }
    if (handset()) {
        // A handset gets a new key at once, while an accessory waits for a code to be typed.
        newKey();
        focus_ = B::ItemType;
    } else {
        box(B::Code) = QStringLiteral("");
        focus_ = B::Code;
    }
}

void PurchaseCard::addLine() {
    if (handset() && trimmed(B::Ime1).isEmpty()) {
        fail(QStringLiteral("Enter IMEI1 code please."), QStringLiteral("IMEI1"), B::Ime1);
        return;
    }
    // The boxes are checked in this order, and the first empty one gets focus.
    for (PurchaseBox b : {B::CompanyCode, B::CompanyName, B::ModelCode, B::ModelName, B::Cost,
                          B::Sale, B::Category}) {
        // A line without a category could not be read back with its card.
        if (trimmed(b).isEmpty() || (b == B::Category && EntryKey(text(b).left(3)) <= 0)) {
            fail(QStringLiteral("Complete the entry please."), QStringLiteral("Incomplete"), b);
            return;
        }
    }
    // An accessory must have a code typed, while a handset without one is given a new key.
    if (trimmed(B::Code).isEmpty()) {
        if (!handset()) {
            fail(QStringLiteral("Enter Itemcode Please."), QStringLiteral("Code"), B::Code);
            return;
        }
        newKey();
    }
    if (trimmed(B::ItemName).isEmpty()) {
        fail(QStringLiteral("Enter Item Name Please."), QStringLiteral("Name"), B::ItemName);
        return;
    }
    if (handset()) {
        box(B::Qty) = QStringLiteral("1"); // a handset is one item
    } else if (number(B::Qty) <= 0) {
        fail(QStringLiteral("Enter Quantity Please."), QStringLiteral("Quantity"), B::Qty);
        return;
    }
    const qint64 cost = number(B::Cost);
    const qint64 sale = number(B::Sale);
    // The quantity and the larger of the two prices are checked against the line limits. The box
    // blamed is Qty when the quantity is over kMaxLineQty, otherwise the larger price; for
    // example, cost 900 and sale 1200 put focus on Sale.
    const QString refusal = LineFiguresRefusal(number(B::Qty), Money::whole(std::max(cost, sale)));
    if (!refusal.isEmpty()) {
        const PurchaseBox at =
            number(B::Qty) > kMaxLineQty ? B::Qty : (cost > sale ? B::Cost : B::Sale);
        fail(refusal, at == B::Qty ? QStringLiteral("Quantity") : QStringLiteral("Price"), at);
        return;
    }
    if (cost == 0) {
        fail(QStringLiteral("Enter cost price, please."), QStringLiteral("Cost"), B::Cost);
        return;
    }
    if (sale == 0) {
        fail(QStringLiteral("Enter Sale price, please."), QStringLiteral("Sale"), B::Sale);
        return;
    }
    // Equal cost and sale pass here, unlike in enterSale.
    if (sale < cost) {
        fail(QStringLiteral("Cost price should not be greater than sale price, please."),
             QStringLiteral("Invalid Price"), B::Cost);
        return;
    }

    BufferLine line;
    // Names and category are stored untrimmed while the code is trimmed; the serial number comes
    // from the line store.
    line.sno = lines_.nextNumber();
    line.rndt = trimmed(B::Code);
    line.pname = text(B::ItemName);
    line.catName = text(B::Category);
    line.cmp = number(B::CompanyCode);
    line.cname = text(B::CompanyName);
    line.mdid = number(B::ModelCode);
    line.mdname = text(B::ModelName);
    line.qty = number(B::Qty);
    line.cost = Money::whole(cost);
    line.sale = Money::whole(sale);
    line.ime1 = text(B::Ime1);
    line.ime2 = text(B::Ime2);
    line.ime3 = text(B::Ime3);
    line.ime4 = text(B::Ime4);
    line.itm = itemType_;
    line.typed = clock_.now();
    // The line is stored in the buffer first, and lines_.stored then updates the flow and the
    // shown lines.
    lines_.buffer().store(line);
    lines_.stored(flow_);

    // The company, model, category and prices stay for the next handset, which gets a new code.
    if (handset()) {
        // The next handset of the same kind needs only its IMEIs.
        box(B::Qty) = QStringLiteral("1");
        newKey();
        focus_ = B::Ime1;
    } else {
        box(B::Code) = QStringLiteral("");
        box(B::ItemName) = QStringLiteral("");
        box(B::Qty) = QStringLiteral("0");
        focus_ = B::Code;
    }
    // In both cases every IMEI box is emptied and Net is reset to "0" before the refresh.
    for (int n = 1; n <= 4; ++n)
        box(ime(n)) = QStringLiteral("");
    box(B::Net) = QStringLiteral("0");
    refresh();
}

void PurchaseCard::takeBack(qint64 sno) {
    // Nothing changes when lines_.takeBack returns no line for this serial number.
    const std::optional<BufferLine> l = lines_.takeBack(flow_, sno);
    if (!l) return;
    static const LineBox<PurchaseBox> kLineBoxes[] = {{B::Code, LineField::Rndt},
                                                      {B::ItemName, LineField::PName},
                                                      {B::Category, LineField::CatName},
                                                      {B::CompanyCode, LineField::Cmp},
                                                      {B::CompanyName, LineField::CName},
                                                      {B::ModelCode, LineField::Mdid},
                                                      {B::ModelName, LineField::MdName},
                                                      {B::Qty, LineField::Qty},
                                                      {B::Cost, LineField::Cost},
                                                      {B::Sale, LineField::Sale},
                                                      {B::Ime1, LineField::Ime1},
                                                      {B::Ime2, LineField::Ime2},
                                                      {B::Ime3, LineField::Ime3},
                                                      {B::Ime4, LineField::Ime4},
                                                      {B::Net, LineField::Net}};
    FillFromLine<PurchaseBox>(*l, kLineBoxes,
                              [this](PurchaseBox b, const QString& t) { box(b) = t; });
    // Any item type other than 1 is treated as 0, and the type box shows that type's name.
    itemType_ = l->itm == 1 ? 1 : 0;
    box(B::ItemType) = itemTypes().value(itemType_);
    picks_.hide();
    // A type-1 line gets its name and quantity unlocked and focus on the name; any other line goes
    // straight to Cost.
    if (itemType_ == 1) {
        locked_[index(B::ItemName)] = false;
        locked_[index(B::Qty)] = false;
        focus_ = B::ItemName;
    } else {
        focus_ = B::Cost;
    }
}

void PurchaseCard::deleteLine(qint64 sno) {
    // The card refreshes only when a line was actually removed.
    if (lines_.remove(flow_, sno)) refresh();
}

} // namespace cellstore
