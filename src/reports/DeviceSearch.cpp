/*
 * Drives the Search screen. It turns the panel's criteria into an SQL condition with bound values,
 * runs that condition against four views (one per stock document) and sums their quantities. With
 * the IMEI option, the condition matches the handset keys found for the IMEI, and a search also
 * collects exchange lines, warranty text and the handset's history. DeviceSearch holds the
 * criteria, the last filter and every result, and open must run first. report rebuilds the filter
 * from the current criteria, while historyReport uses the history and keys left by the last
 * search.
 */
#include "reports/DeviceSearch.h"

#include "database/Operations.h"
#include "reports/AccountsReports.h"
#include "reports/SearchReports.h"
#include "reports/StockCard.h"

#include <QSqlQuery>

namespace cellstore {

namespace {

// An IMEI shorter than this after trimming is refused before any query runs.
constexpr int kMinImeiLength = 4;

// The purchase-side views carry CRD and supplier columns; the sale-side views carry InvNo and
// customer columns.
bool purchaseSide(SearchTab tab) {
    return tab == SearchTab::Purchase || tab == SearchTab::PurchaseReturn;
}

// "name     key" entries of a two-column query (name first).
QStringList namedEntries(Database& db, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = db.run(sql, values);
    // Each entry is the trimmed name, five spaces, then the key as an integer, e.g. "Nokia
    // 12".
    while (q.next())
        out << QStringLiteral("%1     %2")
                   .arg(q.value(0).toString().trimmed(), QString::number(q.value(1).toLongLong()));
    return out;
}

// The type entry's name: the text after its leading code.
QString typeName(const QString& entry) {
    QString text = entry.trimmed();
    // Type entries put their code first, so leading digits are stripped: "0     Mobile Device"
    // gives "Mobile Device".
    while (!text.isEmpty() && text.front().isDigit())
        text.remove(0, 1);
    return text.trimmed();
}

} // namespace

QStringList searchTypeEntries() {
    return {QStringLiteral("0     Mobile Device"), QStringLiteral("1     Accessory")};
}

QString entryName(const QString& entry) {
    QString text = entry.trimmed();
    // Trailing digits are chopped, then the spaces are trimmed, so "Nokia     12" gives "Nokia".
    while (!text.isEmpty() && text.back().isDigit())
        text.chop(1);
    return text.trimmed();
}

SearchFilter searchFilter(Database& db, const SearchCriteria& c) {
    SearchFilter f;
    if (c.byImei) {
        // The lines of every handset the IMEI was carried by: now, on a saved
        // line, or before or after an exchange. Read through the item keys,
        // the search uses the indexes of the IMEIs and of the lines' items.
        f.items = HandsetKeys(db, c.imei);
        // When no handset carries the IMEI, an always-false condition lets every grid still run
        // and come back empty.
        if (f.items.isEmpty()) {
            f.sql = QStringLiteral(" and 1=0");
        } else {
            // Matches any of the handset keys against the views' RNDT column. KeyIn supplies the
            // SQL together with its values in matching order.
            const Where in = KeyIn(QStringLiteral("RNDT"), f.items);
            f.sql = QStringLiteral(" and ") + in.sql;
            f.values << in.values;
        }
    } else {
        // Each ticked box appends one condition and its key, and adds "caption(name), " to the
        // description. Unticked boxes add nothing.
        auto add = [&](bool ticked, const char* condition, qint64 key, const char* caption,
                       const QString& name) {
            if (!ticked) return;
            f.sql += QString::fromLatin1(condition);
            f.values << key;
            f.description += QString::fromLatin1(caption) + name + QStringLiteral("), ");
        };
        // The type entry carries its code at the front, so it is read by EntryKey. The other lists
        // end in their key.
        add(c.byType, " and ITM=?", EntryKey(c.type), " Type (", typeName(c.type));
        add(c.byCategory, " and CTID=?", TrailingKey(c.category), " Categ (",
            entryName(c.category));
        add(c.byCompany, " and CMP=?", TrailingKey(c.company), " Comp (", entryName(c.company));
        add(c.byModel, " and MdID=?", TrailingKey(c.model), " Model (", entryName(c.model));
    }
    // The date range is appended in both modes after every other condition, so its two values
    // always come last in the bound list.
    f.sql += QStringLiteral(" and (Dat>=? and Dat<=?) ");
    f.values << c.from << c.to;
    return f;
}

QString searchView(SearchTab tab) {
    // SaleReturn leaves the switch and reaches the QInvoiceR return below.
    switch (tab) {
    case SearchTab::Purchase:
        return QStringLiteral("QStockIn");
    case SearchTab::Sale:
        return QStringLiteral("QInvoice");
    case SearchTab::PurchaseReturn:
        return QStringLiteral("QStockRet");
    case SearchTab::SaleReturn:
        break;
    }
    return QStringLiteral("QInvoiceR");
}

QString searchGridSql(SearchTab tab, const SearchFilter& filter) {
    // The second to fourth columns and the secondary sort key both follow the document side.
    const QString head =
        purchaseSide(tab) ? QStringLiteral("CRD, SID, SName") : QStringLiteral("InvNo, CID, CName");
    const QString number = purchaseSide(tab) ? QStringLiteral("CRD") : QStringLiteral("InvNo");
    // Filter text always begins with " and", so "WHERE 1=1" lets it attach whether or not other
    // conditions are present.
    return QStringLiteral("SELECT Dat AS Dated, %1, CNIC, Address, Contact, CmpName, MdName, "
                          "PName, Qty, IME1, IME2, IME3, IME4, Cost FROM %2 WHERE 1=1%3 ORDER BY "
                          "Dat DESC, %4 DESC, SNO")
        .arg(head, searchView(tab), filter.sql, number);
}

QuantityStatus searchQuantities(Database& db, const SearchFilter& filter) {
    auto sum = [&](SearchTab tab) {
        // Summed by the database: one row comes back however many lines match.
        return SumColumn(
            db,
            QStringLiteral("SELECT SUM(Qty) FROM %1 WHERE 1=1%2").arg(searchView(tab), filter.sql),
            filter.values);
    };
    // Each of the four sums runs its own query with the same filter text and values.
    QuantityStatus s;
    s.purchased = sum(SearchTab::Purchase);
    s.purchaseReturned = sum(SearchTab::PurchaseReturn);
    s.sold = sum(SearchTab::Sale);
    s.saleReturned = sum(SearchTab::SaleReturn);
    return s;
}

DeviceSearch::DeviceSearch(Database& db, Dialogs& dialogs, const Clock& clock, bool mayReport)
    : db_(db), dialogs_(dialogs), clock_(clock), mayReport_(mayReport) {
    // There is one grid model per tab, indexed by the tab's enum value.
    for (auto& g : grids_)
        g = std::make_unique<GridQueryModel>(db);
}

void DeviceSearch::open() {
    // The lists are reloaded each time the screen opens. value(0) yields an empty entry when a
    // list is empty.
    categories_ =
        namedEntries(db_, QStringLiteral("Select CatName, CTID from Category order by CatName"));
    companies_ = namedEntries(db_, QStringLiteral("Select CName, CMP from Company order by CName"));
    criteria_ = SearchCriteria{};
    criteria_.type = searchTypeEntries().first();
    criteria_.category = categories_.value(0);
    const QDate today = clock_.today();
    // The range covers 91 days, counting both ends, since the filter includes both days.
    criteria_.from = today.addDays(-90);
    criteria_.to = today;
    // Choosing the first company also loads that company's models and selects the first of them.
    chooseCompany(companies_.value(0));
    heading_ = reportHeadingFlag(db_, kOtherReportsHeading);
    clearResults();
}

void DeviceSearch::chooseCompany(const QString& entry) {
    criteria_.company = entry;
    // A blank company entry gives no models and an empty model choice, without running a query.
    models_ = entry.trimmed().isEmpty()
                  ? QStringList()
                  : namedEntries(db_,
                                 QStringLiteral("Select MDName, MDID from DevModels where CMP=? "
                                                "order by MDName"),
                                 {TrailingKey(entry)});
    criteria_.model = models_.value(0);
}

void DeviceSearch::clearResults() {
    // Only a grid that shows rows is emptied: a search fills all four anyway.
    const SearchFilter none{QStringLiteral(" and 1=0"), {}, {}, {}};
    for (SearchTab tab : kSearchTabs)
        if (grid(tab).rowCount() > 0) grid(tab).setQuery(searchGridSql(tab, none));
    status_ = QuantityStatus{};
    trace_.clear();
    history_.clear();
    historyKeys_.clear();
}

bool DeviceSearch::buildFilter() {
    imeiRefused_ = false;
    // Only the IMEI mode is checked. "Other" with no box ticked still searches by the date range
    // alone.
    if (criteria_.byImei && criteria_.imei.trimmed().size() < kMinImeiLength) {
        dialogs_.message(QStringLiteral("Enter a valid IME code please."), QStringLiteral("IME"),
                         MessageIcon::Error);
        imeiRefused_ = true;
        return false;
    }
    filter_ = searchFilter(db_, criteria_);
    return true;
}

bool DeviceSearch::search() {
    try {
        // Without the rights, or with a refused IMEI, the earlier results are cleared so nothing
        // stale stays on show.
        if (!mayReport_ || !buildFilter()) {
            clearResults();
            return false;
        }
        status_ = QuantityStatus{};
        trace_.clear();
        for (SearchTab tab : kSearchTabs)
            grid(tab).setQuery(searchGridSql(tab, filter_), filter_.values);
        status_ = searchQuantities(db_, filter_);
        // Only an IMEI search has handset keys. With "Other", the exchange, warranty and history
        // lookups get an empty list and return nothing.
        historyKeys_ = criteria_.byImei ? filter_.items : QStringList();
        for (const DeviceExchange& e : ExchangesOf(db_, historyKeys_))
            trace_ << exchangeText(e);
        for (const QString& key : std::as_const(historyKeys_)) {
            // A handset with no net sale or no warranty months gives empty text and adds no line.
            const QString warranty = HandsetWarranty(db_, key, clock_.today());
            if (!warranty.isEmpty()) trace_ << warranty;
        }
        history_ = HandsetHistory(db_, historyKeys_);
    } catch (const DbError&) {
        clearResults(); // nothing of an earlier search stays on show
        throw;
    }
    return true;
}

std::optional<Report> DeviceSearch::report(SearchTab shown, const ProgramValues& values) {
    if (!mayReport_ || !buildFilter()) return std::nullopt;
    // Device cards need rows in the shown grid. The tabular report is made even when the grid is
    // empty.
    if (criteria_.byImei && grid(shown).rowCount() == 0) {
        dialogs_.message(QStringLiteral("No record to print."), QStringLiteral("No record"),
                         MessageIcon::Warning);
        return std::nullopt;
    }
    Report r = criteria_.byImei
                   ? deviceCardReport(db_, shown, filter_, shown == SearchTab::Purchase || heading_,
                                      values)
                   : searchTableReport(db_, shown, filter_, criteria_.from, criteria_.to, values);
    r.printedOn = clock_.today();
    return r;
}

std::optional<Report> DeviceSearch::historyReport(const ProgramValues& values) {
    if (!mayReport_) return std::nullopt;
    // history_ comes from the last search, so it stays empty until an IMEI search finds lines.
    if (history_.isEmpty()) {
        dialogs_.message(QStringLiteral("No record to print."), QStringLiteral("No record"),
                         MessageIcon::Warning);
        return std::nullopt;
    }
    Report r = handsetHistoryReport(db_, criteria_.imei.trimmed(), historyKeys_, clock_.today(),
                                    heading_, values);
    r.printedOn = clock_.today();
    return r;
}

} // namespace cellstore
