// A stock document screen: its state, clearing, the clock and the totals.
#include "documents/StockDocument.h"

#include "documents/BoxValues.h"

#include <QLocale>

namespace cellstore {

namespace {
using B = DocBox;

// Qty and Sale keep only the ASCII digits typed into them; Received is not among them, so it keeps
// whatever is typed and is only cut to 9 characters.
bool isDigitsBox(DocBox b) {
    return b == B::Qty || b == B::Sale;
}

using Rules = StockDocument::EntryRules;
using Over = StockDocument::OverInHand;
// The invoice sells from stock with every check of a line and keeps the
// customer's running balance; the sale return takes back what was sold; the
// purchase return sends stock back to its supplier at the price it cost.
constexpr Rules kSelling{
    .inStockOnly = true,
    .handsetMustBeOut = false,
    .overInHand = Over::Asked,
    .lossAndSameImei = true,
    .pricesFromCost = false,
    .questionImei = false,
    .tellWhereabouts = true,
    .notInStockFound = "This mobile device is not present is stock. Cannot receive again.",
    .notInStockPicked = "This mobile device is not present is stock. Cannot sale it.",
    .balanceBlock = true,
    .walkInNameReady = true,
    .escapeToParty = false,
    .reopenPartyOnClear = true,
    .lockPartyOnSave = true};
// The sale return finds items whether or not they are in stock, so its not-in-stock messages are
// empty; a handset must have left stock before it comes back, and more than is in hand is allowed
// without a question.
constexpr Rules kTakingBack{.inStockOnly = false,
                            .handsetMustBeOut = true,
                            .overInHand = Over::Allowed,
                            .lossAndSameImei = false,
                            .pricesFromCost = false,
                            .questionImei = false,
                            .tellWhereabouts = false,
                            .notInStockFound = "",
                            .notInStockPicked = "",
                            .balanceBlock = false,
                            .walkInNameReady = false,
                            .escapeToParty = true,
                            .reopenPartyOnClear = false,
                            .lockPartyOnSave = false};
// The purchase return refuses more than is in hand outright instead of asking, starts the price
// box at the item's cost and questions a scanned IMEI whose check digit fails.
constexpr Rules kSendingBack{
    .inStockOnly = true,
    .handsetMustBeOut = false,
    .overInHand = Over::Refused,
    .lossAndSameImei = false,
    .pricesFromCost = true,
    .questionImei = true,
    .tellWhereabouts = false,
    .notInStockFound = "This mobile device is not present is stock. Cannot recturn.",
    .notInStockPicked = "This mobile device is not present is stock. Cannot return.",
    .balanceBlock = false,
    .walkInNameReady = true,
    .escapeToParty = true,
    .reopenPartyOnClear = false,
    .lockPartyOnSave = false};

// Every kind other than the two returns, the invoice among them, gets the selling rules; the
// references point at the constants above, which outlive every document holding them in rules_.
const Rules& rulesOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::SaleReturn:
        return kTakingBack;
    case DocumentKind::PurchaseReturn:
        return kSendingBack;
    default:
        return kSelling;
    }
}
// Picks the party panel's options by the same split as rulesOf: customer return, supplier return,
// or the customer panel for every other kind.
const PartyOptions& partyOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::SaleReturn:
        return kCustomerReturnPanel;
    case DocumentKind::PurchaseReturn:
        return kSupplierReturnPanel;
    default:
        return kCustomerPanel;
    }
}
} // namespace

// Members are built in declaration order, so traits_ is already set when party_ and flow_ are
// built from it, and lines_ receives the compName moved in.
StockDocument::StockDocument(DocumentKind kind, Database& db, Dialogs& dialogs, const Clock& clock,
                             QString compName, const ProgramValues& values)
    : traits_(traitsOf(kind)), rules_(rulesOf(kind)), db_(db), dialogs_(dialogs), clock_(clock),
      lines_(db, kind, std::move(compName)), values_(values),
      party_(db, dialogs, traits_, partyOf(kind)), flow_(traits_, db, dialogs, clock),
      balanceCaption_(QStringLiteral("Balance")) {
    // Every box starts empty, as clear() leaves it.
    for (QString& t : text_)
        t = QStringLiteral("");
}

void StockDocument::setRights(const DocRights& rights, int userId) {
    rights_ = rights;
    userId_ = userId;
}

// The lines object gets the flow and a callback to clear the screen; keepLines tells clear()
// whether the lines already in the buffer stay.
void StockDocument::open() {
    lines_.open(flow_, [this](bool keepLines) { clear(keepLines); });
    focus_ = B::CustomerCode;
}

Money StockDocument::amount(DocBox b) const {
    return LeadingAmount(text(b));
}

void StockDocument::fail(const QString& text, const QString& title, DocBox to) {
    flow_.say(text, title, MessageIcon::Error);
    focus_ = to;
}

// Typing "1,2a0" into Qty leaves "120", then cut to kQtyDigits; a change to the customer name
// stops its select-for-overtype, and a change to Qty, Sale or Received recomputes Net and the
// balances at once.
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

// The item's description boxes, the IMEI boxes, Net and Cost are always locked; party boxes ask
// the party panel and the rest read locked_.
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
        return PartyPanel::holds(static_cast<int>(b)) ? party_.locked(partyBox(b))
                                                      : locked_[index(b)];
    }
}

bool StockDocument::highlighted(DocBox b) const {
    // The boxes of the item taken back.
    static constexpr DocBox kItemBoxes[] = {B::CompanyCode, B::CompanyName, B::ModelCode,
                                            B::ModelName,   B::Code,        B::Search,
                                            B::Qty,         B::Cost,        B::Sale};
    // The flow decides whether b is one of the item boxes to highlight.
    return flow_.highlights<DocBox>(kItemBoxes, b);
}

bool StockDocument::enabled(DocButton button) const {
    // The cast below reads Save to Close of DocButton as DocumentButton by number, which this
    // assertion keeps in step; Report and Accounts exist only on kinds with a balance block.
    static_assert(static_cast<int>(DocButton::Close) == static_cast<int>(DocumentButton::Close));
    if (button == DocButton::Report) return rules_.balanceBlock && rights_.customerReport;
    if (button == DocButton::Accounts) return rules_.balanceBlock && rights_.customerAccounts;
    return flow_.allows(static_cast<DocumentButton>(button), rights_.save, rights_.report);
}

QString StockDocument::time() const {
    // While the clock runs it reads the current time, otherwise the time of the save or of the
    // loaded document; the C locale keeps AM/PM in English, so 14:05:09 shows "2:05:09 PM".
    const QTime t = clockRunning_ ? clock_.now().time() : stoppedAt_;
    return QLocale::c().toString(t, QStringLiteral("h:mm:ss AP"));
}

QString StockDocument::costLabel() const {
    return QStringLiteral("C : ") + cost_.toString();
}

QString StockDocument::itemTypeLabel() const {
    return itemType_ ? QString::number(*itemType_) : QString();
}

void StockDocument::clear(bool keepLines) {
    for (QString& t : text_)
        t = QStringLiteral("");
    // A return keeps the locking of the last lookup.
    party_.clear(rules_.reopenPartyOnClear);
    flow_.reset();
    // Qty starts at 1 and unlocked, Received and Net at 0; refresh() at the end derives the totals
    // from the lines that remain.
    box(B::Qty) = QStringLiteral("1");
    locked_[index(B::Qty)] = false;
    lines_.clear(keepLines);
    // A return keeps its "New Balance" caption after Clear; only kinds that reopen the party go
    // back to "Balance".
    if (rules_.reopenPartyOnClear) balanceCaption_ = QStringLiteral("Balance");
    clockRunning_ = true;
    itemType_.reset();
    prevQty_ = 0;
    // Agreements to take an item below what is in hand do not carry over to the next document.
    shortAccepted_.clear();
    selectName_ = false;
    cost_ = Money();
    box(B::Received) = QStringLiteral("0");
    box(B::Net) = QStringLiteral("0");
    picks_.hide();
    refresh();
}

// Copies the buffer's line count and sums, then lets recompute() derive the amounts that depend on
// the party and the entry boxes.
void StockDocument::refresh() {
    lines_.refresh();
    const BufferTotals& t = lines_.totals();
    totals_.lines = t.lines;
    totals_.saleSum = t.sale;
    totals_.total = t.net;
    recompute();
}

void StockDocument::recompute() {
    // The line amount is the leading number of Sale times Qty rounded whole: Sale "1500", Qty "2"
    // gives Net 3000.
    box(B::Net) = (amount(B::Sale) * amount(B::Qty).roundedWhole()).toString();
    totals_.prevBal = party_.prevBal();
    // The grand total adds the previous balance: TOTAL 5000 and Prev. Bal 1200 give 6200, and
    // RECEIVED 6000 then leaves NET BAL 200.
    totals_.gTotal = totals_.total + party_.prevBal();
    // A walk-in buyer pays the whole invoice.
    if (rules_.balanceBlock && party_.walkIn()) box(B::Received) = totals_.total.toString();
    totals_.netBal = totals_.gTotal - amount(B::Received);
}

void StockDocument::leaveSearch() {
    // A blank search box gets its default text back when the cursor leaves it.
    if (trimmed(B::Search).isEmpty()) box(B::Search) = QStringLiteral("Mobile Device");
}

bool StockDocument::key(DocBox b, Key k) {
    using D = StockDocument;
    using K = DocKey;
    // Each row moves the cursor from a box to another on a key: Enter in Qty goes to Sale, and
    // Left walks back along the item row.
    static const KeyMove<DocBox> kMoves[] = {
        {B::Search, K::Up, B::Contact},
        {B::Search, K::Left, B::Code},
        {B::CompanyCode, K::Up, B::Contact},
        {B::CompanyCode, K::Left, B::Search},
        {B::ModelCode, K::Left, B::CompanyCode},
        {B::Qty, K::Enter, B::Sale},
        {B::Qty, K::Left, B::ModelCode},
        {B::Sale, K::Left, B::Qty},
        {B::Ime1, K::Left, B::Sale},
        {B::Ime2, K::Left, B::Ime1},
        {B::Ime3, K::Left, B::Ime2},
        {B::Ime4, K::Left, B::Ime3},
    };
    // Enter runs the lookup, the line store or the receipt of its box; Escape closes the pick
    // list.
    static const KeyAction<DocBox, D> kActions[] = {
        {B::CustomerCode, K::Enter, [](D& d, DocBox) { d.findCustomer(); }},
        {B::Search, K::Enter, [](D& d, DocBox) { d.findItem(); }},
        {B::Sale, K::Enter, [](D& d, DocBox) { d.storeLine(); }},
        {B::Received, K::Enter, [](D& d, DocBox) { d.receive(); }},
        {B::PickList, K::Escape, [](D& d, DocBox) { d.closePickList(); }},
    };
    static const auto kPartyMoves = partyMoves(B::Search);
    // The screen's own tables are tried first; the party panel's moves, built once with Search as
    // their way out, get only a key those tables did not use.
    return dispatchKey<DocBox, D>(kMoves, kActions, *this, b, k, focus_) ||
           dispatchKey<DocBox, D>(kPartyMoves, {}, *this, b, k, focus_);
}

} // namespace cellstore
