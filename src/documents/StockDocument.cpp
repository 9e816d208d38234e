// The invoice screen: its state, clearing, the keys of its boxes, the clock and the totals.
#include "documents/StockDocument.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "reports/Report.h"

#include <QLocale>

namespace cellstore {

namespace {
using B = DocBox;

bool isDigitsBox(DocBox b) {
    return b == B::Qty || b == B::Sale;
}

using Rules = StockDocument::EntryRules;
// The invoice sells from stock with every check of a line and keeps the
// customer's running balance; the sale return takes back what was sold.
constexpr Rules kSelling{.inStockOnly = true,
                         .handsetMustBeOut = false,
                         .lineChecks = true,
                         .balanceBlock = true,
                         .walkInNameReady = true,
                         .detailsAlwaysDue = false,
                         .escapeToParty = false,
                         .reopenPartyOnClear = true,
                         .lockPartyOnSave = true};
constexpr Rules kTakingBack{.inStockOnly = false,
                            .handsetMustBeOut = true,
                            .lineChecks = false,
                            .balanceBlock = false,
                            .walkInNameReady = false,
                            .detailsAlwaysDue = true,
                            .escapeToParty = true,
                            .reopenPartyOnClear = false,
                            .lockPartyOnSave = false};

const Rules& rulesOf(DocumentKind kind) {
    return kind == DocumentKind::SaleReturn ? kTakingBack : kSelling;
}
} // namespace

StockDocument::StockDocument(DocumentKind kind, Database& db, Dialogs& dialogs, const Clock& clock,
                             QString compName, const ProgramValues& values)
    : traits_(traitsOf(kind)), rules_(rulesOf(kind)), db_(db), dialogs_(dialogs), clock_(clock),
      buffer_(db, kind, std::move(compName)), values_(values),
      balanceCaption_(QStringLiteral("Balance")) {
    for (QString& t : text_)
        t = QStringLiteral("");
}

void StockDocument::setRights(const DocRights& rights, int userId) {
    rights_ = rights;
    userId_ = userId;
}

void StockDocument::open() {
    clear();
    focus_ = B::CustomerCode;
}

Money StockDocument::amount(DocBox b) const {
    return LeadingAmount(text(b));
}

void StockDocument::say(const QString& text, const QString& title, MessageIcon icon) {
    dialogs_.message(text, title, icon);
}

void StockDocument::fail(const QString& text, const QString& title, DocBox to) {
    say(text, title, MessageIcon::Error);
    focus_ = to;
}

void StockDocument::type(DocBox b, const QString& typed) {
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

bool StockDocument::locked(DocBox b) const {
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

bool StockDocument::highlighted(DocBox b) const {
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

bool StockDocument::enabled(DocButton button) const {
    switch (button) {
    case DocButton::Save:
        return rights_.save && !saveDone_;
    case DocButton::Print:
    case DocButton::View:
        return rights_.report;
    case DocButton::Report:
        return rules_.balanceBlock && rights_.customerReport;
    case DocButton::Accounts:
        return rules_.balanceBlock && rights_.customerAccounts;
    case DocButton::Clear:
    case DocButton::Close:
        return true;
    }
    return false;
}

QString StockDocument::time() const {
    const QTime t = clockRunning_ ? clock_.now().time() : stoppedAt_;
    return QLocale::c().toString(t, QStringLiteral("h:mm:ss AP"));
}

QString StockDocument::costLabel() const {
    return QStringLiteral("C : ") + cost_.toString();
}

QString StockDocument::itemTypeLabel() const {
    return itemType_ ? QString::number(*itemType_) : QString();
}

void StockDocument::setCustomerOpen(bool open) {
    for (DocBox b : {B::CustomerCode, B::CustomerName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = !open;
}

void StockDocument::clear() {
    for (QString& t : text_)
        t = QStringLiteral("");
    box(B::Qty) = QStringLiteral("1");
    locked_[index(B::Qty)] = false;
    buffer_.empty();
    nextSno_ = 1;
    documentDate_ = clock_.today();
    date_ = QLocale::c().toString(documentDate_, QStringLiteral("dd-MMM-yyyy"));
    balance_ = Money();
    prevBal_ = Money();
    if (rules_.reopenPartyOnClear) balanceCaption_ = QStringLiteral("Balance");
    clockRunning_ = true;
    customerTyp_.reset();
    itemType_.reset();
    editingDocument_ = false;
    editingLine_ = false;
    prevQty_ = 0;
    shortAccepted_.clear();
    selectName_ = false;
    state_ = State::Clean;
    heading_ = reportHeadingFlag(db_, traits_.headingRow);
    cost_ = Money();
    number_ =
        NextNumber(db_, QString::fromLatin1(traits_.header), QString::fromLatin1(traits_.number));
    // A return keeps the locking of the last lookup.
    if (rules_.reopenPartyOnClear) setCustomerOpen(true);
    box(B::Received) = QStringLiteral("0");
    box(B::Net) = QStringLiteral("0");
    saveDone_ = false;
    hidePickList();
    refresh();
}

void StockDocument::refresh() {
    const std::vector<BufferLine> lines = buffer_.lines();
    grid_.assign(lines.rbegin(), lines.rend());
    ++gridVersion_;
    const BufferTotals t = LineBuffer::totalsOf(lines);
    totals_.lines = t.lines;
    totals_.saleSum = t.sale;
    totals_.total = t.net;
    recompute();
}

void StockDocument::recompute() {
    box(B::Net) = (amount(B::Sale) * amount(B::Qty).roundedWhole()).toString();
    totals_.prevBal = prevBal_;
    totals_.gTotal = totals_.total + prevBal_;
    // A walk-in buyer pays the whole invoice.
    if (rules_.balanceBlock && customerTyp_ == 1) box(B::Received) = totals_.total.toString();
    totals_.netBal = totals_.gTotal - amount(B::Received);
}

void StockDocument::leaveSearch() {
    if (trimmed(B::Search).isEmpty()) box(B::Search) = QStringLiteral("Mobile Device");
}

bool StockDocument::key(DocBox b, Key k) {
    const auto move = [&](DocBox to) {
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
        if (k == Key::Left) return move(static_cast<DocBox>(static_cast<int>(b) - 1));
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
