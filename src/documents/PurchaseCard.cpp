// The purchase card: its state, clearing, the keys of its boxes and the totals.
#include "documents/PurchaseCard.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/Imei.h"

namespace cellstore {

namespace {
using B = PurchaseBox;

// The typed text of these boxes keeps only ASCII digits.
bool isDigitsBox(PurchaseBox b) {
    return b == B::Qty || b == B::Cost || b == B::Sale;
}
bool isImeBox(PurchaseBox b) {
    return b == B::Ime1 || b == B::Ime2 || b == B::Ime3 || b == B::Ime4;
}
// Gives 1 for Ime1 through 4 for Ime4; this depends on the four IME boxes being consecutive in
// PurchaseBox.
int imeNumber(PurchaseBox b) {
    return static_cast<int>(b) - static_cast<int>(B::Ime1) + 1;
}
} // namespace

// A type's position in this list is its code, which chooseItemType uses as the index.
const QStringList& PurchaseCard::itemTypes() {
    static const QStringList types{QStringLiteral("0    Mobile Device"),
                                   QStringLiteral("1    Accessory")};
    return types;
}

// Qty starts locked, and the party side uses the supplier options.
PurchaseCard::PurchaseCard(Database& db, Dialogs& dialogs, const Clock& clock, QString compName,
                           const ProgramValues& values)
    : db_(db), dialogs_(dialogs), clock_(clock), values_(values),
      lines_(db, DocumentKind::Purchase, std::move(compName)),
      party_(db, dialogs, traitsOf(DocumentKind::Purchase), kSupplierPanel),
      flow_(traitsOf(DocumentKind::Purchase), db, dialogs, clock),
      balanceCaption_(QStringLiteral("Balance:")) {
    for (QString& t : text_)
        t = QStringLiteral("");
    locked_[index(B::Qty)] = true;
}

void PurchaseCard::setRights(const PurchaseRights& rights, int userId) {
    rights_ = rights;
    userId_ = userId;
}

// The categories are read before the category box takes the first entry, and a card left empty by
// the query shows "". chooseItemType(0) then starts a handset before the cursor goes to the
// supplier code.
void PurchaseCard::open() {
    categories_ =
        ListEntries(db_, QStringLiteral("SELECT CTID, CatName FROM Category ORDER BY CatName"), {},
                    true, false);
    box(B::Category) = categories_.value(0);
    // Lines of this counter left from before are offered back first.
    lines_.open(flow_, [this](bool keepLines) { clear(keepLines); });
    chooseItemType(0);
    focus_ = B::SupplierCode;
}

qint64 PurchaseCard::number(PurchaseBox b) const {
    return EntryKey(text(b));
}

void PurchaseCard::fail(const QString& text, const QString& title, PurchaseBox to) {
    flow_.say(text, title, MessageIcon::Error);
    focus_ = to;
}

// Filters the text before storing it: IME text is uppercased and cut to kImeiLength, and digit
// boxes are stripped before their length cut. A change to Qty or Cost recomputes Net from the
// leading numbers, so Cost "150" with Qty "2" gives Net 300.
void PurchaseCard::type(PurchaseBox b, const QString& typed) {
    QString t = typed;
    if (isImeBox(b)) t = t.toUpper().left(kImeiLength);
    if (isDigitsBox(b))
        t.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    if (b == B::Code) t = t.left(20);
    if (b == B::Payment) t = t.left(9);
    if (b == B::Qty) t = t.left(kQtyDigits);
    if (b == B::Cost || b == B::Sale) t = t.left(kPriceDigits);
    box(b) = t;
    if (b == B::Qty || b == B::Cost) {
        box(B::Net) = (Money::whole(number(B::Cost)) * number(B::Qty)).toString();
        recomputeTotals();
    }
}

// CompanyName, ModelName and Net are never editable. Each IME box follows imeOpen_, which at first
// opens only Ime1, and the party boxes defer to party_.
bool PurchaseCard::locked(PurchaseBox b) const {
    switch (b) {
    case B::CompanyName:
    case B::ModelName:
    case B::Net:
        return true;
    case B::Ime1:
    case B::Ime2:
    case B::Ime3:
    case B::Ime4:
        return !imeOpen_[static_cast<size_t>(imeNumber(b) - 1)];
    default:
        return PartyPanel::holds(index(b)) ? party_.locked(PartyPanel::at(index(b)))
                                           : locked_[index(b)];
    }
}

bool PurchaseCard::highlighted(PurchaseBox b) const {
    // The boxes of the item taken back.
    static constexpr PurchaseBox kItemBoxes[] = {B::Code,        B::ItemName,  B::CompanyCode,
                                                 B::CompanyName, B::ModelCode, B::ModelName,
                                                 B::Qty,         B::Cost,      B::Sale};
    return flow_.highlights<PurchaseBox>(kItemBoxes, b);
}

// The static_assert keeps the first five buttons castable to DocumentButton. Import needs the save
// right and Rep/Acc the supplier report right; flow_ decides the rest.
bool PurchaseCard::enabled(PurchaseButton button) const {
    static_assert(static_cast<int>(PurchaseButton::Close) ==
                  static_cast<int>(DocumentButton::Close));
    if (button == PurchaseButton::Import) return rights_.save;
    if (button == PurchaseButton::Rep || button == PurchaseButton::Acc)
        return rights_.supplierReport;
    return flow_.allows(static_cast<DocumentButton>(button), rights_.save, rights_.report);
}

// Category and ItemType keep their choice. Qty returns to "1" and Payment to "0". party_ is
// cleared before refresh, because recomputeTotals reads its type and previous balance.
void PurchaseCard::clear(bool keepLines) {
    for (int i = 0; i < kPurchaseBoxCount; ++i) {
        const auto b = static_cast<PurchaseBox>(i);
        if (b != B::Category && b != B::ItemType)
            text_[static_cast<size_t>(i)] = QStringLiteral("");
    }
    party_.clear(true);
    flow_.reset();
    box(B::Qty) = QStringLiteral("1");
    lines_.clear(keepLines);
    box(B::Payment) = QStringLiteral("0");
    picks_.hide();
    refresh();
}

// Copies the line totals from lines_, with the net sum becoming the card's total.
void PurchaseCard::refresh() {
    lines_.refresh();
    const BufferTotals& t = lines_.totals();
    totals_.lines = t.lines;
    totals_.cost = t.cost;
    totals_.sale = t.sale;
    totals_.total = t.net;
    recomputeTotals();
}

// Worked example: a total of 5000, a previous balance of 2000 and a payment of 3000 give gTotal
// 7000 and netBal 4000. For the Counter account the payment is set to the total first, and its
// previous balance is 0, so netBal ends at 0.
void PurchaseCard::recomputeTotals() {
    // A counter purchase is paid in full, also when a saved one is changed.
    if (party_.walkIn()) box(B::Payment) = totals_.total.toString();
    if (flow_.editingDocument()) {
        totals_.prevBal.reset();
        totals_.gTotal = totals_.total;
        totals_.netBal.reset();
        return;
    }
    totals_.prevBal = party_.prevBal();
    totals_.gTotal = totals_.total + party_.prevBal();
    totals_.netBal = totals_.gTotal - paymentAmount();
}

Money PurchaseCard::paymentAmount() const {
    return LeadingAmount(text(B::Payment));
}

// The card's own moves and actions are tried first; only when they do not take the key are the
// party box moves tried.
bool PurchaseCard::key(PurchaseBox b, Key k) {
    using C = PurchaseCard;
    using K = DocKey;
    static const KeyMove<PurchaseBox> kMoves[] = {
        {B::ItemType, K::Enter, B::ItemName},
        {B::ItemType, K::Left, B::Code},
        {B::ItemName, K::Up, B::Contact},
        {B::ItemName, K::Left, B::ItemType},
        {B::Category, K::Enter, B::CompanyCode},
        {B::Category, K::Left, B::ItemName},
        {B::CompanyCode, K::Up, B::Contact},
        {B::CompanyCode, K::Left, B::Category},
        {B::ModelCode, K::Left, B::CompanyCode},
        {B::Qty, K::Enter, B::Cost},
        {B::Cost, K::Left, B::ModelCode},
        {B::Sale, K::Left, B::Cost},
        {B::Ime2, K::Left, B::Ime1},
        {B::Ime3, K::Left, B::Ime2},
        {B::Ime4, K::Left, B::Ime3},
    };
    // "+" in the last IME box is Enter: the handset is complete.
    static const KeyAction<PurchaseBox, C> kActions[] = {
        {B::SupplierCode, K::Enter, [](C& c, PurchaseBox) { c.findSupplier(); }},
        {B::Code, K::Enter, [](C& c, PurchaseBox) { c.enterCode(); }},
        {B::ItemName, K::Enter, [](C& c, PurchaseBox) { c.enterItemName(); }},
        {B::CompanyCode, K::Enter, [](C& c, PurchaseBox) { c.findCompany(); }},
        {B::ModelCode, K::Enter, [](C& c, PurchaseBox) { c.findModel(); }},
        {B::Cost, K::Enter, [](C& c, PurchaseBox) { c.enterCost(); }},
        {B::Sale, K::Enter, [](C& c, PurchaseBox) { c.enterSale(); }},
        {B::Payment, K::Enter, [](C& c, PurchaseBox) { c.payment(); }},
        {B::LargeList, K::Escape, [](C& c, PurchaseBox) { c.closePickList(); }},
        {B::SmallList, K::Escape, [](C& c, PurchaseBox) { c.closePickList(); }},
        {B::Ime1, K::Enter, [](C& c, PurchaseBox i) { c.enterIme(imeNumber(i)); }},
        {B::Ime2, K::Enter, [](C& c, PurchaseBox i) { c.enterIme(imeNumber(i)); }},
        {B::Ime3, K::Enter, [](C& c, PurchaseBox i) { c.enterIme(imeNumber(i)); }},
        {B::Ime4, K::Enter, [](C& c, PurchaseBox i) { c.enterIme(imeNumber(i)); }},
        {B::Ime1, K::Plus, [](C& c, PurchaseBox i) { c.plusIme(imeNumber(i)); }},
        {B::Ime2, K::Plus, [](C& c, PurchaseBox i) { c.plusIme(imeNumber(i)); }},
        {B::Ime3, K::Plus, [](C& c, PurchaseBox i) { c.plusIme(imeNumber(i)); }},
        {B::Ime4, K::Plus, [](C& c, PurchaseBox i) { c.enterIme(imeNumber(i)); }},
        {B::Ime1, K::Up, [](C& c, PurchaseBox) { c.upInIme(); }},
        {B::Ime2, K::Up, [](C& c, PurchaseBox) { c.upInIme(); }},
        {B::Ime3, K::Up, [](C& c, PurchaseBox) { c.upInIme(); }},
        {B::Ime4, K::Up, [](C& c, PurchaseBox) { c.upInIme(); }},
    };
    // Enter in the Contact box goes on to ItemType.
    static const auto kPartyMoves = partyMoves(B::ItemType);
    return dispatchKey<PurchaseBox, C>(kMoves, kActions, *this, b, k, focus_) ||
           dispatchKey<PurchaseBox, C>(kPartyMoves, {}, *this, b, k, focus_);
}

// Any code other than 1 means a handset (0). An accessory empties Code and ItemName and focuses
// Code, while a handset goes through startHandset. The category stays enabled either way.
void PurchaseCard::chooseItemType(int code) {
    itemType_ = code == 1 ? 1 : 0;
    box(B::ItemType) = itemTypes().value(itemType_);
    categoryEnabled_ = true;
    if (itemType_ == 1) {
        box(B::Code) = QStringLiteral("");
        box(B::ItemName) = QStringLiteral("");
        focus_ = B::Code;
    } else {
        startHandset();
    }
}

void PurchaseCard::chooseCategory(const QString& entry) {
    box(B::Category) = entry;
}

} // namespace cellstore
