// The purchase card's lookups: supplier, item, company and model, with their pick lists.
#include "documents/PurchaseCard.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/PickListQuery.h"
#include "documents/PurchaseSave.h"

#include <QSqlQuery>

namespace cellstore {

namespace {
using B = PurchaseBox;

QString amountOf(const QVariant& v) {
    // Turns a stored amount into the text of a price box.
    return Money::fromVariant(v).toString();
}
bool allDigits(const QString& t) {
    // Accepts only ASCII digits: "12" is true, while "1a" and "" are false.
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// These are the columns loadItem reads by name; MdID is aliased as MDID so the name matches the
// key loadItem looks up.
const QString kItemColumns =
    QStringLiteral("RNDT, PName, CMP, MdID AS MDID, Cost, Sale, IME1, IME2, IME3, IME4, CTID");
// The same columns for the pick list, with a constant column Ty = 2 added after Sale.
const QString kItemListColumns = QStringLiteral(
    "RNDT, PName, CMP, MdID AS MDID, Cost, Sale, 2 AS Ty, IME1, IME2, IME3, IME4, CTID");
} // namespace

PickList PurchaseCard::query(PickList::Kind kind, const QString& sql, const QVariantList& values) {
    // The column names as the statement spells them (an engine may fold their
    // case): "SELECT a, b AS c FROM ..." gives a and c.
    QStringList columns;
    // The SQL must begin with "SELECT " (7 characters) and contain " FROM ". The text between them
    // is split at commas, and each alias after " AS " is kept, so "SELECT MdID AS ID, MdName AS
    // Model FROM ..." gives ID and Model.
    const qsizetype from = sql.indexOf(QLatin1String(" FROM "));
    for (const QString& column : sql.mid(7, from - 7).split(QLatin1Char(','))) {
        const QString c = column.trimmed();
        const qsizetype as = c.lastIndexOf(QLatin1String(" AS "));
        columns << (as < 0 ? c : c.mid(as + 4));
    }
    return QueryPickList(db_, kind, columns, sql, values);
}

void PurchaseCard::newKey() {
    // Code gets a fresh key from NewRowKey for the Devices table.
    box(B::Code) = NewRowKey(db_, 20, QStringLiteral("Devices"), QStringLiteral("Purchase"));
}

void PurchaseCard::startHandset() {
    newKey();
    // A handset always starts with a new key and the name "Mobile Device".
    box(B::ItemName) = QStringLiteral("Mobile Device");
}

// --- Supplier ---------------------------------------------------------------

void PurchaseCard::findSupplier() {
    PickList many;
    // When lookUp settles on one supplier it returns how the supplier was shown; otherwise it
    // fills many with the candidates.
    if (const std::optional<PartyPanel::Shown> shown = party_.lookUp(many)) {
        supplierShown(*shown, false);
        return;
    }
    // Several to pick from, or a new supplier created when the card is saved.
    picks_.show(std::move(many));
    // An empty list leaves nothing shown, so focus goes to the supplier name for a new supplier
    // and the totals are recomputed.
    focus_ = picks_.list().shown() ? B::LargeList : B::SupplierName;
    if (!picks_.list().shown()) recomputeTotals();
}

void PurchaseCard::supplierShown(PartyPanel::Shown shown, bool picked) {
    picks_.hide();
    // Choosing a supplier starts a new handset item when the item type is a handset.
    if (handset()) startHandset();
    if (picked) {
        // A supplier picked from the list locks the quantity; it is set to 1 unless a line taken
        // back is being edited.
        if (!flow_.editingLine()) box(B::Qty) = QStringLiteral("1");
        locked_[index(B::Qty)] = true;
    }
    // A walk-in seller types his own details over the shared account's.
    focus_ = shown == PartyPanel::Shown::KnownPicked ? B::CompanyCode : B::ItemType;
    recomputeTotals();
}

// --- Item -------------------------------------------------------------------

void PurchaseCard::enterCode() {
    // Entering a code for a handset only starts a new handset; it never looks the code up.
    if (handset()) {
        // Handsets are never looked up by code: each one is a new item.
        startHandset();
        focus_ = B::ItemType;
        return;
    }
    box(B::ItemName) = QStringLiteral("");
    const QString code = trimmed(B::Code);
    if (code.isEmpty()) return;
    const Dialect& d = db_.dialect();
    // One item matches when its code equals the typed text, or its name both contains the text and
    // starts with it; only ITM=1 rows count.
    const PickList found = query(
        PickList::Kind::Item,
        QStringLiteral("SELECT %1 FROM Devices WHERE (RNDT=? OR (%2 AND %3)) AND ITM=1")
            .arg(kItemColumns, d.deviceNameContains(), d.likeIgnoringCase(QStringLiteral("PName"))),
        {code, Dialect::containsPattern(code), Dialect::prefixPattern(code)});
    if (found.rows.size() == 1) {
        loadItem(found, 0, LoadedFrom::Code);
        return;
    }
    // With no match the typed code becomes a new accessory, with company, model and category open
    // for entry.
    if (found.rows.isEmpty()) {
        // A new accessory under the typed code.
        locked_[index(B::CompanyCode)] = false;
        locked_[index(B::ModelCode)] = false;
        categoryEnabled_ = true;
        picks_.hide();
        focus_ = B::ItemName;
        return;
    }
    // With several matches the list is queried again on "name contains" alone, so it can show more
    // rows than the first query found.
    picks_.show(query(PickList::Kind::Item,
                      QStringLiteral("SELECT %1 FROM Devices WHERE %2 AND ITM=1 ORDER BY PName")
                          .arg(kItemListColumns, d.deviceNameContains()),
                      {Dialect::containsPattern(code)}));
    focus_ = B::LargeList;
}

void PurchaseCard::enterItemName() {
    if (!flow_.editingLine()) {
        // A new line starts with Cost and Sale at "0"; a line taken back keeps its prices.
        box(B::Cost) = QStringLiteral("0");
        box(B::Sale) = QStringLiteral("0");
    }
    const QString name = trimmed(B::ItemName);
    if (handset()) {
        if (!name.isEmpty()) {
            focus_ = B::Category;
            return;
        }
        // A handset without a name gets a new key only when its code is empty, and focus stays on
        // the name.
        if (trimmed(B::Code).isEmpty()) newKey();
        flow_.say(QStringLiteral("Enter Mobile name please."), QStringLiteral("Name?"),
                  MessageIcon::Warning);
        focus_ = B::ItemName;
        return;
    }
    if (name.isEmpty()) {
        // An accessory without a name always gets a new key before the warning.
        newKey();
        flow_.say(QStringLiteral("Enter accessory name please."), QStringLiteral("Name?"),
                  MessageIcon::Warning);
        focus_ = B::ItemName;
        return;
    }
    // Accessories only: a handset taken up as an accessory line would be
    // bought again as a quantity and its stock and IMEIs overwritten.
    const QString contains = db_.dialect().deviceNameContains();
    const PickList found =
        query(PickList::Kind::Item,
              QStringLiteral("SELECT %1 FROM Devices WHERE (RNDT=? OR %2) AND ITM=1 ORDER BY PName")
                  .arg(kItemColumns, contains),
              {name, Dialect::containsPattern(name)});
    if (found.rows.size() == 1) {
        loadItem(found, 0, LoadedFrom::Name);
        return;
    }
    if (found.rows.isEmpty()) {
        // A new accessory under this name.
        picks_.hide();
        focus_ = B::Category;
        return;
    }
    picks_.show(query(PickList::Kind::Item,
                      QStringLiteral("SELECT %1 FROM Devices WHERE %2 AND ITM=1 ORDER BY PName")
                          .arg(kItemListColumns, contains),
                      {Dialect::containsPattern(name)}));
    focus_ = B::LargeList;
}

void PurchaseCard::loadItem(const PickList& found, int row, LoadedFrom from) {
    // Values are read by the column names query derived from the SQL, so kItemColumns and these
    // names must agree.
    const auto v = [&](const char* column) { return found.value(row, QLatin1String(column)); };
    box(B::Code) = BoxText(v("RNDT"));
    box(B::ItemName) = BoxText(v("PName"));
    const qint64 cmp = v("CMP").toLongLong();
    {
        QSqlQuery q = db_.run(QStringLiteral("SELECT CName FROM Company WHERE CMP=?"), {cmp});
        // The company and model names come from their own tables; a missing row leaves the name
        // box empty while the number is still shown.
        setCompany(cmp, q.next() ? BoxText(q.value(0)) : QStringLiteral(""));
    }
    box(B::Category) = categoryText(v("CTID").toLongLong());
    const qint64 mdid = v("MDID").toLongLong();
    {
        QSqlQuery q = db_.run(QStringLiteral("SELECT MdName FROM DevModels WHERE MdID=? AND Cmp=?"),
                              {mdid, cmp});
        setModel(mdid, q.next() ? BoxText(q.value(0)) : QStringLiteral(""));
    }
    box(B::Cost) = amountOf(v("Cost"));
    box(B::Sale) = amountOf(v("Sale"));
    box(B::Ime1) = BoxText(v("IME1"));
    box(B::Ime2) = BoxText(v("IME2"));
    box(B::Ime3) = BoxText(v("IME3"));
    box(B::Ime4) = BoxText(v("IME4"));
    // The quantity goes back to "0" except when an item found by name fills a line taken back,
    // which keeps its quantity.
    if (from != LoadedFrom::Name || !flow_.editingLine()) box(B::Qty) = QStringLiteral("0");
    locked_[index(B::Qty)] = false;
    picks_.hide();
    // An item found by code keeps its own category, company and model; an item found by name or
    // from the list goes straight to the quantity.
    if (from == LoadedFrom::Code) {
        // The accessory keeps its category; company and model are its own.
        categoryEnabled_ = false;
        locked_[index(B::CompanyCode)] = true;
        locked_[index(B::ModelCode)] = true;
        focus_ = B::ItemName;
    } else {
        focus_ = B::Qty;
    }
    // Net is cost times quantity, so it is 0 while the quantity is still 0.
    box(B::Net) = (Money::whole(number(B::Cost)) * number(B::Qty)).toString();
}

QString PurchaseCard::categoryText(qint64 ctid) {
    QSqlQuery q = db_.run(QStringLiteral("SELECT CatName FROM Category WHERE CTID=?"), {ctid});
    // Writes "id    name" with four spaces; an unknown id gives the id followed by the spaces and
    // no name. addLine reads the id back from the first three characters.
    return QStringLiteral("%1    %2").arg(ctid).arg(q.next() ? BoxText(q.value(0)) : QString());
}

// --- Company and model ------------------------------------------------------

void PurchaseCard::setCompany(qint64 cmp, const QString& name) {
    box(B::CompanyCode) = QString::number(cmp);
    box(B::CompanyName) = name;
}

void PurchaseCard::setModel(qint64 mdid, const QString& name) {
    box(B::ModelCode) = QString::number(mdid);
    box(B::ModelName) = name;
}

void PurchaseCard::findCompany() {
    // A company matches by its key from EntryKey or by a name containing the text.
    const QString t = trimmed(B::CompanyCode);
    const PickList found =
        query(PickList::Kind::Company,
              QStringLiteral("SELECT CMP, CName, 1 AS Ty FROM Company WHERE CMP=? OR %1 ORDER BY "
                             "CName")
                  .arg(db_.dialect().likeIgnoringCase(QStringLiteral("CName"))),
              {EntryKey(t), Dialect::containsPattern(t)});
    if (found.rows.size() == 1) {
        setCompany(found.rows[0][0].toLongLong(), BoxText(found.rows[0][1]));
        // A single match moves focus to the model, or to the quantity when the model is locked.
        focus_ = locked(B::ModelCode) ? B::Qty : B::ModelCode;
        return;
    }
    // With no match the list is hidden and focus stays where it is.
    if (found.rows.isEmpty()) {
        picks_.hide();
        return;
    }
    PickList list = found;
    // Several matches are shown with column 2, the constant Ty, hidden.
    list.hidden = {2};
    picks_.show(std::move(list));
    focus_ = B::SmallList;
}

void PurchaseCard::findModel() {
    const QString t = trimmed(B::ModelCode);
    const qint64 cmp = number(B::CompanyCode);
    const QString like = db_.dialect().likeIgnoringCase(QStringLiteral("MdName"));
    // All-digit text is matched only as a model id; any other text matches an id or a name
    // containing it. Either way only models of the company in CompanyCode are found.
    const PickList found =
        allDigits(t)
            ? query(PickList::Kind::Model,
                    QStringLiteral("SELECT MdID AS ID, MdName AS Model FROM DevModels WHERE "
                                   "MdID=? AND Cmp=? ORDER BY MdName"),
                    {EntryKey(t), cmp})
            : query(PickList::Kind::Model,
                    QStringLiteral("SELECT MdID AS ID, MdName AS Model FROM DevModels WHERE "
                                   "(MdID=? OR %1) AND Cmp=? ORDER BY MdName")
                        .arg(like),
                    {EntryKey(t), Dialect::containsPattern(t), cmp});
    if (found.rows.size() == 1) {
        setModel(found.rows[0][0].toLongLong(), BoxText(found.rows[0][1]));
        // One model found: a handset has its quantity fixed at 1 and goes to Cost, while an
        // accessory's quantity is unlocked and focused.
        if (handset()) {
            box(B::Qty) = QStringLiteral("1");
            locked_[index(B::Qty)] = true;
            focus_ = B::Cost;
        } else {
            locked_[index(B::Qty)] = false;
            focus_ = B::Qty;
        }
        return;
    }
    if (found.rows.isEmpty()) {
        picks_.hide();
        return;
    }
    // The list shown for several matches is queried again on "name contains" alone, with the Ty
    // column hidden.
    PickList list = query(PickList::Kind::Model,
                          QStringLiteral("SELECT MdID AS ID, MdName AS Model, 2 AS Ty FROM "
                                         "DevModels WHERE %1 AND Cmp=? ORDER BY MdName")
                              .arg(like),
                          {Dialect::containsPattern(t), cmp});
    list.hidden = {2};
    picks_.show(std::move(list));
    focus_ = B::SmallList;
}

// --- Pick lists -------------------------------------------------------------

void PurchaseCard::pick(int row) {
    switch (picks_.list().kind) {
    case PickList::Kind::Supplier:
        // A row outside the list does nothing for supplier and item lists.
        if (row >= 0 && row < picks_.list().rows.size()) {
            // A copy of the list is passed, so the rows handed on do not depend on the pick list
            // that the callee hides.
            const PickList list = picks_.list();
            supplierShown(party_.show(list, row, true), true);
        }
        return;
    case PickList::Kind::Item:
        if (row >= 0 && row < picks_.list().rows.size()) {
            const PickList list = picks_.list();
            loadItem(list, row, LoadedFrom::List);
        }
        return;
    case PickList::Kind::Company:
    case PickList::Kind::Model:
        pickSmall(row);
        return;
    case PickList::Kind::None:
        return;
    }
}

void PurchaseCard::pickSmall(int row) {
    // A row outside the list hides it and returns focus to CompanyCode, for model lists too.
    if (row < 0 || row >= picks_.list().rows.size()) {
        focus_ = B::CompanyCode;
        picks_.hide();
        return;
    }
    const QVariantList r = picks_.list().rows[row];
    if (picks_.list().kind == PickList::Kind::Company) {
        setCompany(r[0].toLongLong(), BoxText(r[1]));
        focus_ = locked(B::ModelCode) ? B::Qty : B::ModelCode;
    } else {
        setModel(r[0].toLongLong(), BoxText(r[1]));
        focus_ = handset() ? B::Cost : B::Qty;
    }
    // After either pick, a handset's quantity is fixed at 1 and locked, while an accessory's
    // quantity is unlocked.
    if (handset()) box(B::Qty) = QStringLiteral("1");
    locked_[index(B::Qty)] = handset();
    picks_.hide();
}

void PurchaseCard::closePickList() {
    // Closing returns focus to the box that opened the list; with no list shown nothing changes.
    switch (picks_.list().kind) {
    case PickList::Kind::Supplier:
    case PickList::Kind::Item:
        focus_ = B::SupplierCode;
        break;
    case PickList::Kind::Company:
        focus_ = B::CompanyCode;
        break;
    case PickList::Kind::Model:
        focus_ = B::ModelCode;
        break;
    case PickList::Kind::None:
        return;
    }
    picks_.hide();
}

void PurchaseCard::largeListLostFocus() {
    // Only a large list hides when it loses focus; a small list stays until it is picked from or
    // closed.
    if (picks_.list().large()) picks_.hide();
}

} // namespace cellstore
