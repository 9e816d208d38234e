/*
 * Backs the stock card screen: a grid of every device row joined with its company, model and
 * category, narrowed by a company filter and a search text, plus an edit panel for one row. open
 * must run first, because it loads the filter and list entries, empties the panel and fills the
 * grid. setFilterCompany and setSearch each rebuild the grid query. pick copies a grid row into
 * the panel and reloads the models of its company, as chooseCompany does when the company changes.
 * save checks the panel in a fixed order, asks for confirmation, updates the device inside a
 * transaction and refills the grid.
 */
#include "reports/StockCard.h"

#include "database/Money.h"
#include "database/Operations.h"
#include "reports/Report.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace cellstore {

namespace {
// Grid columns (column 0 is the row number).
enum Column {
    // Numbering starts at 1 because grid column 0 is the row number. The order must match the
    // SELECT in refill, which begins with Company.CMP.
    kCmp = 1,
    kCName,
    kMdID,
    kMdName,
    kPName,
    kIme1,
    kIme2,
    kIme3,
    kIme4,
    kQty,
    kCost,
    kSale,
    kType,
    kRndt,
    kCtid,
    kCatName
};

// Builds a list-box entry with the key first, five spaces, then the trimmed name: key 12 with
// "Nokia " gives "12     Nokia".
QString keyed(const QVariant& key, const QVariant& name) {
    return QStringLiteral("%1     %2").arg(key.toLongLong()).arg(name.toString().trimmed());
}

// Prices enter the panel as whole numbers written in digits, rounded by Money.
QString whole(const QVariant& amount) {
    return QString::number(Money::fromVariant(amount).roundedWhole());
}
} // namespace

// Takes the digits at the end, after optional trailing whitespace: "Nokia     12" gives 12 and
// "Nokia" gives 0. Digits too long for qint64 also give 0, because toLongLong fails.
qint64 TrailingKey(const QString& entry) {
    static const QRegularExpression tail(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch m = tail.match(entry);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

StockCard::StockCard(Database& db, Dialogs& dialogs, bool maySave)
    : db_(db), dialogs_(dialogs), maySave_(maySave), grid_(db) {}

void StockCard::open() {
    // Filter entries put the name first and the key last, the reverse of the panel lists, so
    // refill reads them with TrailingKey. The first entry is empty and stands for all companies.
    filter_ = {QString()};
    QSqlQuery q = db_.run(QStringLiteral("Select CName, CMP from Company order by CName"));
    while (q.next())
        filter_
            << QStringLiteral("%1     %2").arg(reportText(q.value(0))).arg(q.value(1).toLongLong());
    companies_ = ListEntries(db_, QStringLiteral("Select CMP,CName from Company order by CName"),
                             {}, true, false);
    categories_ = ListEntries(
        db_, QStringLiteral("Select CTID,CatName from Category order by CatName"), {}, true, false);
    filterCompany_.clear();
    search_.clear();
    // The panel is emptied before the grid is filled, so nothing from an earlier open stays in it.
    clear();
    refill();
}

void StockCard::setFilterCompany(const QString& entry) {
    filterCompany_ = entry;
    refill();
}

void StockCard::setSearch(const QString& text) {
    search_ = text;
    refill();
}

QList<int> StockCard::hiddenColumns() {
    return {0, kMdID, kIme3, kIme4, kRndt, kCtid, kCatName};
}

void StockCard::refill() {
    QString sql = QStringLiteral(
        "SELECT Company.CMP, Company.CName, DevModels.MdID, DevModels.MdName, Devices.PName,"
        " Devices.IME1, Devices.IME2, Devices.IME3, Devices.IME4, Devices.Qty, Devices.Cost,"
        " Devices.Sale, CASE WHEN Devices.ITM=0 THEN 'Mob' ELSE 'Acc' END AS Type, Devices.RNDT,"
        " Category.CTID, Category.CatName"
        " FROM Devices INNER JOIN Company ON Devices.CMP = Company.CMP"
        " INNER JOIN DevModels ON DevModels.MdID = Devices.MdID AND Company.CMP = DevModels.Cmp"
        " INNER JOIN Category ON Category.CTID = Devices.CTID WHERE 1=1");
    QVariantList values;
    // A blank filter entry adds no company condition. An entry without trailing digits binds CMP
    // 0.
    if (!filterCompany_.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Company.CMP=?");
        values << TrailingKey(filterCompany_);
    }
    // The search matches a product-name prefix case-insensitively, or an exact value in any of the
    // four IMEI columns or the code. That makes six placeholders: one pattern and then five copies
    // of the text.
    if (!search_.isEmpty()) {
        sql += QStringLiteral(" AND (%1 OR Devices.IME1=? OR Devices.IME2=? OR Devices.IME3=? OR "
                              "Devices.IME4=? OR Devices.RNDT=?)")
                   .arg(db_.dialect().likeIgnoringCase(QStringLiteral("Devices.PName")));
        values << search_ + QLatin1Char('%');
        for (int i = 0; i < 5; ++i)
            values << search_;
    }
    sql += QStringLiteral(" ORDER BY Company.CName, Devices.PName, Devices.RNDT");
    grid_.setQuery(sql, values);
}

bool StockCard::pick(int row) {
    // An out-of-range row leaves the panel as it was.
    if (row < 0 || row >= grid_.rowCount()) return false;
    // EditRole reads the raw stored values rather than the display text.
    auto cell = [&](int column) { return grid_.data(grid_.index(row, column), Qt::EditRole); };
    item_.code = cell(kRndt).toString().trimmed();
    item_.company = keyed(cell(kCmp), cell(kCName));
    item_.model = keyed(cell(kMdID), cell(kMdName));
    item_.name = cell(kPName).toString();
    item_.cost = whole(cell(kCost));
    item_.sale = whole(cell(kSale));
    item_.category = keyed(cell(kCtid), cell(kCatName));
    // The picked company's models are loaded so that the panel's model entry is among them.
    refillModels();
    return true;
}

void StockCard::chooseCompany(const QString& entry) {
    item_.company = entry;
    // Models are joined to their company, so a model from the previous company no longer applies.
    item_.model.clear();
    refillModels();
}

void StockCard::refillModels() {
    // Without a company the model list is empty. Otherwise the company's key is taken from the
    // front of its entry.
    models_ = item_.company.trimmed().isEmpty()
                  ? QStringList()
                  : ListEntries(db_,
                                QStringLiteral("Select MDID ,MDName from DevModels where CMP =? "
                                               "order by MDName"),
                                {EntryKey(item_.company)}, true, false);
}

// Shows the warning, records which box should take focus, and returns false so that save can
// return the result directly.
bool StockCard::refuse(const QString& text, const QString& title, Box box) {
    dialogs_.message(text, title, MessageIcon::Warning);
    focus_ = box;
    return false;
}

bool StockCard::save() {
    // Focus is reset on each call, so a box recorded by an earlier failed check does not outlive a
    // later success.
    focus_ = Box::None;
    // Without the save right, save returns false without showing any message.
    if (!maySave_) return false;
    const StockCardItem& i = item_;
    if (i.code.trimmed().isEmpty())
        return refuse(QStringLiteral("Select an item from the list."), QStringLiteral("Item?"),
                      Box::None);
    if (i.company.trimmed().isEmpty())
        return refuse(QStringLiteral("Add a company for the items."), QStringLiteral("Company?"),
                      Box::Company);
    if (i.model.trimmed().isEmpty())
        return refuse(QStringLiteral("Add a model for the items."), QStringLiteral("Model?"),
                      Box::Model);
    if (i.name.trimmed().isEmpty())
        return refuse(QStringLiteral("Write item name."), QStringLiteral("Name?"), Box::Name);
    if (i.category.trimmed().isEmpty())
        return refuse(QStringLiteral("Add a category for the items."), QStringLiteral("Category?"),
                      Box::Category);
    // Prices must be whole numbers once trimmed. Text such as "12.5" parses to 0 and is refused as
    // not positive.
    const qint64 cost = i.cost.trimmed().toLongLong();
    const qint64 sale = i.sale.trimmed().toLongLong();
    if (cost <= 0)
        return refuse(QStringLiteral("Enter a valid Cost price for the selected item."),
                      QStringLiteral("Cost Price?"), Box::Cost);
    if (sale <= 0)
        return refuse(QStringLiteral("Enter a valid Sale price for the selected item."),
                      QStringLiteral("Sale Price?"), Box::Sale);
    // A sale price equal to the cost is accepted.
    if (sale < cost)
        return refuse(QStringLiteral("Sale price should not be lesser than Cost price."),
                      QStringLiteral("Price?"), Box::Sale);
    // When the user answers No, save returns false with no message and no focus.
    if (!dialogs_.ask(QStringLiteral("Do you want to save this item?"), QStringLiteral("Save")))
        return false;
    // The existence check and the update run under one transaction, which is committed only after
    // the update.
    Transaction tx(db_);
    // The row may have been deleted since the grid was filled.
    if (CountRows(db_, QStringLiteral("Devices"), Where("RNDT=?", {i.code.trimmed()})) == 0) {
        dialogs_.message(QStringLiteral("Item does not exist."), QStringLiteral("Item?"),
                         MessageIcon::Error);
        return false;
    }
    // Only name, company, model, category and prices are written. The keys are read from the list
    // entries, and the code is trimmed the same way as in the existence check.
    db_.change(QStringLiteral("UPDATE Devices SET PName=?, CMP=?, MdID=?, CTID=?, Cost=?, Sale=? "
                              "WHERE RNDT=?"),
               {i.name.trimmed(), EntryKey(i.company), EntryKey(i.model), EntryKey(i.category),
                cost, sale, i.code.trimmed()});
    tx.commit();
    // The grid is refilled to show the new values; the panel keeps the item.
    refill();
    return true;
}

void StockCard::clear() {
    item_ = StockCardItem{};
    // Both prices start at "0", so save refuses an unpicked or unpriced panel.
    item_.cost = item_.sale = QStringLiteral("0");
    models_.clear();
    focus_ = Box::None;
}

} // namespace cellstore
