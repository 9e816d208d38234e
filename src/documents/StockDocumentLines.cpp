// A stock document's lines: the checks of a line, storing it, taking it back and deleting it.
#include "documents/StockDocument.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/LineFields.h"

namespace cellstore {

namespace {
using B = DocBox;
} // namespace

// Checks the entry boxes in a fixed order and stops at the first failure, with the message laid on
// the box at fault. It then checks stock in hand, the sale price, a loss and a repeated IMEI,
// builds a BufferLine, stores it and only then empties the entry and refreshes. A DbError from the
// store is shown and leaves every box as typed.
void StockDocument::storeLine() {
    for (DocBox b : {B::CompanyCode, B::CompanyName, B::ModelCode, B::ModelName, B::Sale}) {
        if (trimmed(b).isEmpty()) {
            fail(QStringLiteral("Complete the entry please."), QStringLiteral("Incomplete"), b);
            return;
        }
    }
    if (trimmed(B::Search).isEmpty()) {
        fail(QStringLiteral("Enter Item Name Please."), QStringLiteral("Name"), B::Search);
        return;
    }
    const QString code = trimmed(B::Code);
    if (code.isEmpty()) {
        fail(QStringLiteral("Enter Itemcode Please."), QStringLiteral("Code"), B::Code);
        return;
    }
    // The quantity is made a whole number first, so the zero test, the stock test and the stored
    // line all use the same figure.
    const qint64 qty = amount(B::Qty).roundedWhole();
    if (qty <= 0) {
        fail(QStringLiteral("Enter Quantity Please."), QStringLiteral("Quantity"), B::Qty);
        return;
    }
    // A non-empty refusal from LineFiguresRefusal blames the quantity box only when qty is above
    // kMaxLineQty; any other refusal is laid on the sale price.
    if (const QString refusal = LineFiguresRefusal(qty, amount(B::Sale)); !refusal.isEmpty()) {
        const bool tooMany = qty > kMaxLineQty;
        fail(refusal, tooMany ? QStringLiteral("Quantity") : QStringLiteral("Price"),
             tooMany ? B::Qty : B::Sale);
        return;
    }
    // More than is in hand: the shop may sell it all the same, but cannot
    // send back what it does not have. A line of a saved document taken back
    // is tested only for what it adds: what the document itself took out is
    // no longer counted in hand.
    if (rules_.overInHand != OverInHand::Allowed) {
        const qint64 inHand =
            Money::fromVariant(ReadValue(db_, QStringLiteral("Devices"), QStringLiteral("Qty"),
                                         Where(QStringLiteral("RNDT=?"), {code})))
                .roundedWhole();
        // Example: a saved document's line taken back with prevQty_ 3 and now entered as 5 is
        // tested for 2 against what is in hand, while a new line of 5 is tested for all 5.
        const qint64 wanted = flow_.editingDocument() ? qty - prevQty_ : qty;
        if (wanted > inHand) {
            // Under Refused the line stops with the in-hand message; otherwise the user is asked,
            // and a no stops the line as well.
            if (rules_.overInHand == OverInHand::Refused) {
                refuseInHand(inHand, B::Qty);
                return;
            }
            if (!askInHand(inHand)) return;
            // The save takes this item below what is in hand without asking again.
            shortAccepted_ << code;
        }
    }
    const Money price = amount(B::Sale);
    // A sale price equal to an empty Money is refused here, after the stock test.
    if (price == Money()) {
        fail(QStringLiteral("Enter Sale price, please."), QStringLiteral("Sale"), B::Sale);
        return;
    }
    const Money cost = amount(B::Cost);
    // The loss shown is (cost - price) * qty; for example cost 1000, price 900 and qty 2 give Rs.
    // 200. Declining sends the cursor back to the sale price.
    if (rules_.lossAndSameImei && price < cost &&
        !dialogs_.ask(QStringLiteral("You have loss of Rs. %1. Do you want to proceed?")
                          .arg(((cost - price) * qty).toString()),
                      QStringLiteral("Loss in Item"))) {
        focus_ = B::Sale;
        return;
    }
    // The repeat test runs only for a new line in a new document and counts buffer rows with the
    // same CompN, item code and first IMEI.
    if (rules_.lossAndSameImei && !flow_.editingLine() && !flow_.editingDocument() &&
        CountRows(db_, lines_.buffer().table(),
                  Where(QStringLiteral("CompN=? AND RNDT=? AND IME1=?"),
                        {lines_.buffer().compName(), code, trimmed(B::Ime1)})) > 0) {
        flow_.say(QStringLiteral("This Item is already entered."),
                  QStringLiteral("Already Entered"), MessageIcon::Warning);
        return;
    }

    // The item code goes into the line trimmed; the other boxes go in as their text stands.
    BufferLine line;
    line.sno = lines_.nextNumber();
    line.rndt = code;
    line.pname = text(B::Search);
    line.cmp = EntryKey(text(B::CompanyCode));
    line.cname = text(B::CompanyName);
    line.mdid = EntryKey(text(B::ModelCode));
    line.mdname = text(B::ModelName);
    line.qty = qty;
    line.cost = cost;
    line.sale = price;
    line.ime1 = text(B::Ime1);
    line.ime2 = text(B::Ime2);
    line.ime3 = text(B::Ime3);
    line.ime4 = text(B::Ime4);
    line.typed = clock_.now();
    try {
        lines_.buffer().store(line);
    } catch (const DbError& e) {
        flow_.say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return;
    }
    // The entry is emptied only after the store has succeeded and the line list has been told.
    lines_.stored(flow_);
    emptyEntry();
    refresh();
}

// Puts the entry back to a fresh line: text boxes empty, quantity and net "0", the quantity box
// unlocked and the cursor on the search box. The line-editing flag and prevQty_ are also cleared,
// so the next storeLine tests stock for the full quantity.
void StockDocument::emptyEntry() {
    for (DocBox b : {B::CompanyCode, B::CompanyName, B::ModelCode, B::ModelName, B::Code, B::Search,
                     B::Cost, B::Sale, B::Ime1, B::Ime2, B::Ime3, B::Ime4})
        box(b) = QStringLiteral("");
    box(B::Qty) = QStringLiteral("0");
    box(B::Net) = QStringLiteral("0");
    // findItem and takeBack lock this box for a handset, so it has to be unlocked again here.
    locked_[index(B::Qty)] = false;
    focus_ = B::Search;
    flow_.setEditingLine(false);
    prevQty_ = 0;
}

// Loads a stored line back into the entry boxes through the box-to-field table. When
// lines_.takeBack gives nothing, the entry is left as it was.
void StockDocument::takeBack(qint64 sno) {
    const std::optional<BufferLine> l = lines_.takeBack(flow_, sno);
    if (!l) return;
    static const LineBox<DocBox> kLineBoxes[] = {
        {B::Code, LineField::Rndt},       {B::Search, LineField::PName},
        {B::CompanyCode, LineField::Cmp}, {B::CompanyName, LineField::CName},
        {B::ModelCode, LineField::Mdid},  {B::ModelName, LineField::MdName},
        {B::Qty, LineField::Qty},         {B::Cost, LineField::Cost},
        {B::Sale, LineField::Sale},       {B::Ime1, LineField::Ime1},
        {B::Ime2, LineField::Ime2},       {B::Ime3, LineField::Ime3},
        {B::Ime4, LineField::Ime4}};
    FillFromLine<DocBox>(*l, kLineBoxes, [this](DocBox b, const QString& t) { box(b) = t; });
    // storeLine subtracts this from the new quantity when it tests stock for a document being
    // edited.
    prevQty_ = l->qty;
    // A handset line keeps its quantity of 1.
    const int itm = ReadValue(db_, QStringLiteral("Devices"), QStringLiteral("ITM"),
                              Where(QStringLiteral("RNDT=?"), {l->rndt}))
                        .toInt();
    // The lock comes from Devices.ITM read now for the line's code, and a value of 0 locks the
    // box. The cursor, by contrast, follows the itm stored on the line.
    locked_[index(B::Qty)] = itm == 0;
    focus_ = l->itm != 0 ? B::Search : B::Qty;
    recompute();
}

void StockDocument::deleteLine(qint64 sno) {
    // The screen is refreshed only when the removal reports success.
    if (lines_.remove(flow_, sno)) refresh();
}

} // namespace cellstore
