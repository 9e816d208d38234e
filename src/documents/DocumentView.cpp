// The views of saved documents: one shape, a row of traits per kind.
#include "documents/DocumentView.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/PickListQuery.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

namespace {
// Shorthands for the column tables below.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Widths are the twips of the old screens divided by 15.
const ViewTraits kInvoiceView{
    DocumentKind::Invoice,
    "frmInvVw",
    "Invoice  View",
    "INVOICE VIEW",
    "Customer:",
    "Inv #",
    "QInvoice",
    "QInvoice",
    "SNO, PName, CmpName, MdName, IME1, IME2, Qty, Sale, Cost, Profit, Net",
    {{"SNO", 40, kCentre},
     {"Device Name", 200},
     {"Company", 167},
     {"Device Model", 116},
     {"IME1", 100},
     {"IME2", 100},
     {"Qty", 54, kCentre},
     {"Sale", 51, kRight},
     {"Cost", 49, kRight},
     {"Profit", 47, kRight},
     {"Net", 67, kRight}},
    "Show Sale Invoice",
    "Edit Invoice",
    true,
    false,
};

// These nine columns are shared by three views and follow kCostLines one for one. show() reads one
// value per column and takes the last one as Net.
const QList<ViewColumn> kCostColumns{
    {"SNO", 40, kCentre},  {"Device Name", 200}, {"Company", 200},
    {"Device Model", 172}, {"IME1", 100},        {"IME2", 100},
    {"Qty", 54, kCentre},  {"Cost", 73, kRight}, {"Net", 67, kRight}};
const char* const kCostLines = "SNO, PName, CmpName, MdName, IME1, IME2, Qty, Cost, Net";

// Neither IMEI search nor keepsHeader applies here, so a number with no document blanks the
// number, date and time.
const ViewTraits kSaleReturnView{DocumentKind::SaleReturn,
                                 "frmSaleRetVw",
                                 "Sale Return View",
                                 "S.RETURN VIEW",
                                 "Customer",
                                 "SR #",
                                 "QInvoiceR",
                                 "QInvoiceR",
                                 kCostLines,
                                 kCostColumns,
                                 "Show Sale Return",
                                 "Edit SR",
                                 false,
                                 false};

// The header comes from QStockIn but the lines from QStockCard. With keepsHeader set, a number
// with no document leaves the earlier number, date and time on screen.
const ViewTraits kPurchaseView{DocumentKind::Purchase,
                               "frmStockInVw",
                               "Stock in View",
                               "STOCK IN VIEW",
                               "Supplier:",
                               "P.No:",
                               "QStockIn",
                               "QStockCard",
                               kCostLines,
                               kCostColumns,
                               "Show Purchase",
                               "Edit Invoice",
                               false,
                               true};

const ViewTraits kPurchaseReturnView{DocumentKind::PurchaseReturn,
                                     "frmPRView",
                                     "Purchase Return View",
                                     "P.RETURN VIEW",
                                     "Supplier:",
                                     "PR #",
                                     "QStockRet",
                                     "QStockRet",
                                     kCostLines,
                                     kCostColumns,
                                     "Show Purch Return",
                                     "Edit PR",
                                     false,
                                     true};

// Kind and view names are Latin-1 C strings.
QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// A null value gives an empty box. The C locale keeps the month abbreviation in English whatever
// the system locale.
QString dateText(const QVariant& v) {
    return v.isNull() ? QString()
                      : QLocale::c().toString(v.toDate(), QStringLiteral("dd-MMM-yyyy"));
}

// 12-hour time with seconds and AM/PM; a null value gives an empty box.
QString timeText(const QVariant& v) {
    return v.isNull() ? QString() : QLocale::c().toString(v.toTime(), QStringLiteral("h:mm:ss AP"));
}
} // namespace

// Any value outside the four cases falls back to the invoice view.
const ViewTraits& viewTraitsOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice:
        return kInvoiceView;
    case DocumentKind::SaleReturn:
        return kSaleReturnView;
    case DocumentKind::Purchase:
        return kPurchaseView;
    case DocumentKind::PurchaseReturn:
        return kPurchaseReturnView;
    }
    return kInvoiceView;
}

DocumentView::DocumentView(DocumentKind kind, Database& db, Dialogs& dialogs)
    : view_(viewTraitsOf(kind)), kind_(traitsOf(kind)), db_(db), dialogs_(dialogs) {}

// clear() has just read the highest number, so the view opens on the newest saved document.
void DocumentView::open() {
    clear();
    current_ = highest_;
    show(current_);
}

void DocumentView::clear() {
    // The party's name stays, and on a purchase view the number, date and time.
    for (Field f : {Field::Code, Field::Address, Field::Cnic, Field::Contact})
        fields_[static_cast<int>(f)].clear();
    // shown_ stays on purchase views too, so print and edit still act on the header left on
    // screen.
    if (!view_.keepsHeader) {
        for (Field f : {Field::Number, Field::Date, Field::Time})
            fields_[static_cast<int>(f)].clear();
        shown_ = 0;
    }
    lines_.clear();
    ++linesVersion_;
    total_ = Money();
    // The highest number is read again on every clear(), so documents saved meanwhile at other
    // counters become reachable.
    highest_ = ReadLastValue(db_, latin(kind_.header), latin(kind_.number), Where("1=1"),
                             latin(kind_.number))
                   .toLongLong();
}

// Everything is cleared first, so a number with no header leaves an empty grid and a zero total.
void DocumentView::show(qint64 number) {
    clear();
    // Only the first row by SNO supplies the header.
    QSqlQuery q = db_.run(QStringLiteral("SELECT %1, %2, Address, CNIC, Contact, Dat, STime FROM "
                                         "%3 WHERE %4=? ORDER BY SNO")
                              .arg(latin(kind_.party.key), latin(kind_.party.name),
                                   latin(view_.headerView), latin(kind_.number)),
                          {number});
    // With no header, the lines are not read either. linesVersion_ was already bumped by clear().
    if (!q.next()) return;
    const Field order[] = {Field::Code, Field::Name, Field::Address, Field::Cnic, Field::Contact};
    // The first five selected columns fill Code, Name, Address, Cnic and Contact in that order.
    for (int i = 0; i < 5; ++i)
        fields_[static_cast<int>(order[i])] = BoxText(q.value(i));
    fields_[static_cast<int>(Field::Number)] = QString::number(number);
    fields_[static_cast<int>(Field::Date)] = dateText(q.value(5));
    fields_[static_cast<int>(Field::Time)] = timeText(q.value(6));
    shown_ = number;
    // The header query is released before the lines query runs.
    q.finish();
    // Document numbers are the key of the lines' views under the header's name.
    const QString where = latin(kind_.number) + QStringLiteral("=?");
    Rows lines = db_.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY SNO")
                                .arg(latin(view_.lineColumns), latin(view_.linesView), where),
                            {number});
    // One value is read per grid column, so lineColumns must list them in the grid's order.
    const int columns = static_cast<int>(view_.columns.size());
    while (lines.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << lines.value(c);
        lines_ << row;
        // The last column is Net, and the total is the sum of the Net of all lines.
        total_ += Money::fromVariant(row.last());
    }
    // The version moves twice per show() (once in clear() and once here), telling a grid when to
    // reload.
    ++linesVersion_;
}

// Numbers below 1 are never shown. At 1 the view stays put.
void DocumentView::previous() {
    if (current_ < 2) return;
    show(--current_);
}

// Reading the highest number first lets paging go past the old end. At the top, the current
// document is shown again.
void DocumentView::next() {
    clear(); // the highest number, read again
    if (current_ >= highest_) {
        show(current_);
        return;
    }
    show(++current_);
}

// An empty box keeps the current number, so Enter reloads it.
void DocumentView::goTo(const QString& typed) {
    const QString t = typed.trimmed();
    if (!t.isEmpty()) current_ = EntryKey(t);
    show(current_);
}

// Only views with imeiSearch search, and only the sale header view, across all four IMEI columns,
// newest first.
void DocumentView::findImei(const QString& imei) {
    const QString t = imei.trimmed();
    if (!view_.imeiSearch || t.isEmpty()) return;
    const PickList found = QueryPickList(
        db_, PickList::Kind::Item, {"InvNo", "Dated", "CID", "CName"},
        QStringLiteral("SELECT InvNo, Dat, CID, CName FROM QInvoice WHERE IME1=? OR IME2=? OR "
                       "IME3=? OR IME4=? ORDER BY SNO DESC"),
        {t, t, t, t});
    if (found.rows.isEmpty()) {
        dialogs_.message(QStringLiteral("Record not found in sale."), QStringLiteral("No Record"),
                         MessageIcon::Warning);
        // Tells the screen to keep focus in the IMEI box.
        imeiFocus_ = true;
        return;
    }
    imeiFocus_ = false;
    // One hit opens that invoice at once. Several are kept in found_ for pickFound(), with their
    // dates turned to text.
    if (found.rows.size() == 1) {
        current_ = found.value(0, QStringLiteral("InvNo")).toLongLong();
        show(current_);
        return;
    }
    found_ = found;
    for (QVariantList& row : found_.rows)
        row[1] = dateText(row[1]);
}

void DocumentView::pickFound(int row) {
    // A row out of range is ignored. Picking closes the list.
    if (row < 0 || row >= found_.rows.size()) return;
    current_ = found_.value(row, QStringLiteral("InvNo")).toLongLong();
    found_ = PickList();
    show(current_);
}

void DocumentView::closeFound() {
    found_ = PickList();
}

void DocumentView::print() {
    // Printing uses shown_, the document whose header is on screen, not current_, which may name a
    // number with no document.
    if (!printRight_ || lines_.isEmpty() || !hooks_.print) return;
    hooks_.print(shown_);
}

void DocumentView::edit() {
    // Needs a document actually shown (number above 0) as well as the right and the hook.
    if (!editRight_ || shown_ <= 0 || !hooks_.edit) return;
    hooks_.edit(shown_);
}

void DocumentView::showScreen() {
    if (hooks_.showScreen) hooks_.showScreen();
}

} // namespace cellstore
