// The purchase card: its state, clearing, the keys of its boxes and the totals.
#include "documents/PurchaseCard.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/Imei.h"
#include "reports/Report.h"

#include <QLocale>

namespace cellstore {

namespace {
using B = PurchaseBox;

bool isDigitsBox(PurchaseBox b) {
    return b == B::Qty || b == B::Cost || b == B::Sale;
}
bool isImeBox(PurchaseBox b) {
    return b == B::Ime1 || b == B::Ime2 || b == B::Ime3 || b == B::Ime4;
}
int imeNumber(PurchaseBox b) {
    return static_cast<int>(b) - static_cast<int>(B::Ime1) + 1;
}
} // namespace

const QStringList& PurchaseCard::itemTypes() {
    static const QStringList types{QStringLiteral("0    Mobile Device"),
                                   QStringLiteral("1    Accessory")};
    return types;
}

PurchaseCard::PurchaseCard(Database& db, Dialogs& dialogs, const Clock& clock, QString compName,
                           const ProgramValues& values)
    : db_(db), dialogs_(dialogs), clock_(clock), values_(values),
      buffer_(db, DocumentKind::Purchase, std::move(compName)),
      balanceCaption_(QStringLiteral("Balance:")) {
    for (QString& t : text_)
        t = QStringLiteral("");
    locked_[index(B::Qty)] = true;
}

void PurchaseCard::setRights(const PurchaseRights& rights, int userId) {
    rights_ = rights;
    userId_ = userId;
}

void PurchaseCard::open() {
    categories_ =
        ListEntries(db_, QStringLiteral("SELECT CTID, CatName FROM Category ORDER BY CatName"), {},
                    true, false);
    box(B::Category) = categories_.value(0);
    clear();
    chooseItemType(0);
    focus_ = B::SupplierCode;
}

qint64 PurchaseCard::number(PurchaseBox b) const {
    return EntryKey(text(b));
}

void PurchaseCard::say(const QString& text, const QString& title, MessageIcon icon) {
    dialogs_.message(text, title, icon);
}

void PurchaseCard::fail(const QString& text, const QString& title, PurchaseBox to) {
    say(text, title, MessageIcon::Error);
    focus_ = to;
}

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
        return locked_[index(b)];
    }
}

bool PurchaseCard::highlighted(PurchaseBox b) const {
    if (!editingLine_) return false;
    switch (b) {
    case B::Code:
    case B::ItemName:
    case B::CompanyCode:
    case B::CompanyName:
    case B::ModelCode:
    case B::ModelName:
    case B::Qty:
    case B::Cost:
    case B::Sale:
        return true;
    default:
        return false;
    }
}

bool PurchaseCard::enabled(PurchaseButton button) const {
    switch (button) {
    case PurchaseButton::Save:
        return rights_.save && !saveDone_;
    case PurchaseButton::Print:
    case PurchaseButton::PurchaseView:
        return rights_.report;
    case PurchaseButton::Rep:
    case PurchaseButton::Acc:
        return rights_.supplierReport;
    case PurchaseButton::Clear:
    case PurchaseButton::Close:
        return true;
    }
    return false;
}

void PurchaseCard::clear() {
    for (int i = 0; i < kPurchaseBoxCount; ++i) {
        const auto b = static_cast<PurchaseBox>(i);
        if (b != B::Category && b != B::ItemType)
            text_[static_cast<size_t>(i)] = QStringLiteral("");
    }
    box(B::Qty) = QStringLiteral("1");
    buffer_.empty();
    nextSno_ = 1;
    cardDate_ = clock_.today();
    date_ = QLocale::c().toString(cardDate_, QStringLiteral("dd-MMM-yyyy"));
    balance_ = Money();
    prevBal_ = Money();
    supplierTyp_ = 0;
    editingCard_ = false;
    editingLine_ = false;
    saveDone_ = false;
    state_ = State::Clean;
    heading_ = reportHeadingFlag(db_, info::kPurchaseReports);
    crd_ = NextNumber(db_, QStringLiteral("PurchM"), QStringLiteral("CRD"));
    for (PurchaseBox b : {B::SupplierCode, B::SupplierName, B::Address, B::Cnic, B::Contact})
        locked_[index(b)] = false;
    box(B::Payment) = QStringLiteral("0");
    hidePickList();
    refresh();
}

void PurchaseCard::refresh() {
    const std::vector<BufferLine> lines = buffer_.lines();
    grid_.assign(lines.rbegin(), lines.rend());
    ++gridVersion_;
    const BufferTotals t = LineBuffer::totalsOf(lines);
    totals_.lines = t.lines;
    totals_.cost = t.cost;
    totals_.sale = t.sale;
    totals_.total = t.net;
    recomputeTotals();
}

void PurchaseCard::recomputeTotals() {
    // A counter purchase is paid in full, also when a saved one is changed.
    if (supplierTyp_ == 1) box(B::Payment) = totals_.total.toString();
    if (editingCard_) {
        totals_.prevBal.reset();
        totals_.gTotal = totals_.total;
        totals_.netBal.reset();
        return;
    }
    totals_.prevBal = prevBal_;
    totals_.gTotal = totals_.total + prevBal_;
    totals_.netBal = totals_.gTotal - paymentAmount();
}

Money PurchaseCard::paymentAmount() const {
    return LeadingAmount(text(B::Payment));
}

bool PurchaseCard::key(PurchaseBox b, Key k) {
    if (isImeBox(b)) {
        const int n = imeNumber(b);
        switch (k) {
        case Key::Enter:
            enterIme(n);
            return true;
        case Key::Plus:
            if (n == 4)
                enterIme(n);
            else
                plusIme(n);
            return true;
        case Key::Up:
            upInIme();
            return true;
        case Key::Left:
            if (n == 1) return false;
            focus_ = static_cast<PurchaseBox>(static_cast<int>(b) - 1);
            return true;
        default:
            return false;
        }
    }
    const auto move = [&](PurchaseBox to) {
        focus_ = to;
        return true;
    };
    switch (b) {
    case B::SupplierCode:
        if (k == Key::Enter) {
            findSupplier();
            return true;
        }
        return false;
    case B::SupplierName:
        if (k == Key::Enter) return move(B::Address);
        if (k == Key::Left) return move(B::SupplierCode);
        return false;
    case B::Address:
        if (k == Key::Enter) return move(B::Cnic);
        if (k == Key::Up) return move(B::SupplierName);
        return false;
    case B::Cnic:
        if (k == Key::Enter) return move(B::Contact);
        if (k == Key::Up) return move(B::Address);
        return false;
    case B::Contact:
        if (k == Key::Enter) return move(B::ItemType);
        if (k == Key::Up) return move(B::Cnic);
        return false;
    case B::ItemType:
        if (k == Key::Enter) return move(B::ItemName);
        if (k == Key::Left) return move(B::Code);
        return false;
    case B::Code:
        if (k == Key::Enter) {
            enterCode();
            return true;
        }
        return false;
    case B::ItemName:
        if (k == Key::Enter) {
            enterItemName();
            return true;
        }
        if (k == Key::Up) return move(B::Contact);
        if (k == Key::Left) return move(B::ItemType);
        return false;
    case B::Category:
        if (k == Key::Enter) return move(B::CompanyCode);
        if (k == Key::Left) return move(B::ItemName);
        return false;
    case B::CompanyCode:
        if (k == Key::Enter) {
            findCompany();
            return true;
        }
        if (k == Key::Up) return move(B::Contact);
        if (k == Key::Left) return move(B::Category);
        return false;
    case B::ModelCode:
        if (k == Key::Enter) {
            findModel();
            return true;
        }
        if (k == Key::Left) return move(B::CompanyCode);
        return false;
    case B::Qty:
        if (k == Key::Enter) return move(B::Cost);
        return false;
    case B::Cost:
        if (k == Key::Enter) {
            enterCost();
            return true;
        }
        if (k == Key::Left) return move(B::ModelCode);
        return false;
    case B::Sale:
        if (k == Key::Enter) {
            enterSale();
            return true;
        }
        if (k == Key::Left) return move(B::Cost);
        return false;
    case B::Payment:
        if (k == Key::Enter) {
            payment();
            return true;
        }
        return false;
    case B::LargeList:
    case B::SmallList:
        if (k == Key::Escape) {
            closePickList();
            return true;
        }
        return false;
    default:
        return false;
    }
}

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
