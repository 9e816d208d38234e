// The invoice screen: its state, clearing, the keys of its boxes, the clock and the totals.
#include "documents/Invoice.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "reports/Report.h"

#include <QLocale>

namespace cellstore {

namespace {
using B = InvoiceBox;

// Qty and Sale are the only boxes whose typed text type() strips down to the digits 0 to 9, so
// "1,200" becomes "1200"; a decimal point is dropped as well.
bool isDigitsBox(InvoiceBox b) {
    return b == B::Qty || b == B::Sale;
}
} // namespace

// Every box starts here as an empty string. Defaults such as Qty "1" and Received "0" come only
// from clear(), which open() runs.
Invoice::Invoice(Database& db, Dialogs& dialogs, const Clock& clock, QString compName,
                 const ProgramValues& values)
    : db_(db), dialogs_(dialogs), clock_(clock),
      buffer_(db, DocumentKind::Invoice, std::move(compName)), values_(values),
      balanceCaption_(QStringLiteral("Balance")) {
    for (QString& t : text_)
        t = QStringLiteral("");
}

void Invoice::setRights(const InvoiceRights& rights, int userId) {
    rights_ = rights;
    userId_ = userId;
}

void Invoice::open() {
    clear();
    focus_ = B::CustomerCode;
}

Money Invoice::amount(InvoiceBox b) const {
    return LeadingAmount(text(b));
}

void Invoice::say(const QString& text, const QString& title, MessageIcon icon) {
    dialogs_.message(text, title, icon);
}

void Invoice::fail(const QString& text, const QString& title, InvoiceBox to) {
    say(text, title, MessageIcon::Error);
    focus_ = to;
}

// The text is filtered, cut to the box's limit and stored: Code keeps 20 characters, Received 9,
// Qty kQtyDigits and Sale kPriceDigits. Typing in Qty, Sale or Received reruns recompute(), so Net
// and the totals follow every keystroke. Typing a customer name drops the overtype selection.
void Invoice::type(InvoiceBox b, const QString& typed) {
    QString t = typed;
    if (isDigitsBox(b))
        t.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    if (b == B::Code) t = t.left(20);
    if (b == B::Received) t = t.left(9);
    if (b == B::Qty) t = t.left(kQtyDigits);
    if (b == B::Sale) t = t.left(kPriceDigits);
    box(b) = t;
    if (b == B::CustomerName) selectName_ = false;
    if (b == B::Qty || b == B::Sale || b == B::Received) recompute();
}

// The item, IMEI, Net and Cost boxes are read-only whatever locked_ holds. Every other box follows
// its entry in locked_, which clear(), setCustomerOpen() and checkCustomer() set.
bool Invoice::locked(InvoiceBox b) const {
    switch (b) {
    case B::CompanyCode:
    case B::CompanyName:
    case B::ModelCode:
    case B::ModelName:
    case B::Ime1:
    case B::Ime2:
    case B::Ime3:
    case B::Ime4:
    case B::Net:
    case B::Cost:
        return true;
    default:
        return locked_[index(b)];
    }
}

// Only the boxes of the line entry are marked, and only while editingLine_ is set; otherwise no
// box is highlighted.
bool Invoice::highlighted(InvoiceBox b) const {
    if (!editingLine_) return false;
    switch (b) {
    case B::CompanyCode:
    case B::CompanyName:
    case B::ModelCode:
    case B::ModelName:
    case B::Code:
    case B::Search:
    case B::Qty:
    case B::Cost:
    case B::Sale:
        return true;
    default:
        return false;
    }
}

// Save turns off after a successful save through saveDone_, even with the right, until clear()
// resets it. Clear and Close are always enabled.
bool Invoice::enabled(InvoiceButton button) const {
    switch (button) {
    case InvoiceButton::Save:
        return rights_.save && !saveDone_;
    case InvoiceButton::Print:
    case InvoiceButton::InvoiceView:
        return rights_.report;
    case InvoiceButton::Report:
        return rights_.customerReport;
    case InvoiceButton::Accounts:
        return rights_.customerAccounts;
    case InvoiceButton::Clear:
    case InvoiceButton::Close:
        return true;
    }
    return false;
}

// After a save, and for a loaded saved invoice, clockRunning_ is false and the stored stoppedAt_
// is shown instead of the current time. The C locale keeps the AM/PM text the same whatever the
// system language.
QString Invoice::time() const {
    const QTime t = clockRunning_ ? clock_.now().time() : stoppedAt_;
    return QLocale::c().toString(t, QStringLiteral("h:mm:ss AP"));
}

QString Invoice::costLabel() const {
    return QStringLiteral("C : ") + cost_.toString();
}

QString Invoice::itemTypeLabel() const {
    return itemType_ ? QString::number(*itemType_) : QString();
}

void Invoice::setCustomerOpen(bool open) {
    for (InvoiceBox b : {B::CustomerCode, B::CustomerName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = !open;
}

// Resets the screen for a new invoice. The number is taken from NextNumber on InvM.InvNo at every
// clear, so the header shows a number before anything is saved; save() may still replace it. Qty
// restarts at "1" and unlocked, Received and Net at "0", and the customer boxes are reopened.
void Invoice::clear() {
    for (QString& t : text_)
        t = QStringLiteral("");
    box(B::Qty) = QStringLiteral("1");
    locked_[index(B::Qty)] = false;
    buffer_.empty();
    nextSno_ = 1;
    invoiceDate_ = clock_.today();
    date_ = QLocale::c().toString(invoiceDate_, QStringLiteral("dd-MMM-yyyy"));
    balance_ = Money();
    prevBal_ = Money();
    balanceCaption_ = QStringLiteral("Balance");
    clockRunning_ = true;
    customerTyp_.reset();
    itemType_.reset();
    editingInvoice_ = false;
    editingLine_ = false;
    prevQty_ = 0;
    selectName_ = false;
    state_ = State::Clean;
    heading_ = reportHeadingFlag(db_, info::kSaleReports);
    cost_ = Money();
    invNo_ = NextNumber(db_, QStringLiteral("InvM"), QStringLiteral("InvNo"));
    setCustomerOpen(true);
    box(B::Received) = QStringLiteral("0");
    box(B::Net) = QStringLiteral("0");
    saveDone_ = false;
    hidePickList();
    // Runs last so the grid and totals are rebuilt from the buffer that was just emptied.
    refresh();
}

// The grid holds the buffer's lines in reverse, so the newest line is row 0. gridVersion_ grows on
// every call, which tells the widgets to redraw. The totals come from the same line list, then
// recompute() adds the balance figures.
void Invoice::refresh() {
    const std::vector<BufferLine> lines = buffer_.lines();
    grid_.assign(lines.rbegin(), lines.rend());
    ++gridVersion_;
    const BufferTotals t = LineBuffer::totalsOf(lines);
    totals_.lines = t.lines;
    totals_.saleSum = t.sale;
    totals_.total = t.net;
    recompute();
}

// Net is the Sale amount times the quantity rounded to a whole number: Sale 1500 and Qty 2 give
// 3000. For a walk-in buyer (type 1), Received is overwritten with TOTAL, not G.TOTAL. So with
// TOTAL 5000 and a previous balance of 1000, G.TOTAL is 6000 and NET BAL comes to 1000.
void Invoice::recompute() {
    box(B::Net) = (amount(B::Sale) * amount(B::Qty).roundedWhole()).toString();
    totals_.prevBal = prevBal_;
    totals_.gTotal = totals_.total + prevBal_;
    // A walk-in buyer pays the whole invoice.
    if (customerTyp_ == 1) box(B::Received) = totals_.total.toString();
    totals_.netBal = totals_.gTotal - amount(B::Received);
}

// An empty search box gets its default text back when the cursor leaves it.
void Invoice::leaveSearch() {
    if (trimmed(B::Search).isEmpty()) box(B::Search) = QStringLiteral("Mobile Device");
}

// Enter moves forward through the customer boxes, and in the boxes that end a step it runs the
// customer lookup, the item lookup, the line store or the receipt. Left and Up move back. A false
// return leaves the key to the widget.
bool Invoice::key(InvoiceBox b, Key k) {
    const auto move = [&](InvoiceBox to) {
        focus_ = to;
        return true;
    };
    switch (b) {
    case B::CustomerCode:
        if (k == Key::Enter) {
            findCustomer();
            return true;
        }
        return false;
    case B::CustomerName:
        if (k == Key::Enter) return move(B::Address);
        if (k == Key::Left) return move(B::CustomerCode);
        return false;
    case B::Address:
        if (k == Key::Enter) return move(B::Cnic);
        if (k == Key::Up) return move(B::CustomerName);
        return false;
    case B::Cnic:
        if (k == Key::Enter) return move(B::Contact);
        if (k == Key::Up) return move(B::Address);
        return false;
    case B::Contact:
        if (k == Key::Enter) return move(B::Search);
        if (k == Key::Up) return move(B::Cnic);
        return false;
    case B::Search:
        if (k == Key::Enter) {
            findItem();
            return true;
        }
        if (k == Key::Up) return move(B::Contact);
        if (k == Key::Left) return move(B::Code);
        return false;
    case B::CompanyCode:
        if (k == Key::Up) return move(B::Contact);
        if (k == Key::Left) return move(B::Search);
        return false;
    case B::ModelCode:
        if (k == Key::Left) return move(B::CompanyCode);
        return false;
    case B::Qty:
        if (k == Key::Enter) return move(B::Sale);
        if (k == Key::Left) return move(B::ModelCode);
        return false;
    case B::Sale:
        if (k == Key::Enter) {
            storeLine();
            return true;
        }
        if (k == Key::Left) return move(B::Qty);
        return false;
    case B::Ime1:
        if (k == Key::Left) return move(B::Sale);
        return false;
    case B::Ime2:
    case B::Ime3:
    case B::Ime4:
        // Relies on Ime1 to Ime4 being adjacent in InvoiceBox, so Left in Ime3 moves to Ime2.
        if (k == Key::Left) return move(static_cast<InvoiceBox>(static_cast<int>(b) - 1));
        return false;
    case B::Received:
        if (k == Key::Enter) {
            receive();
            return true;
        }
        return false;
    case B::PickList:
        if (k == Key::Escape) {
            closePickList();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace cellstore
