// A stock document's lookups: the customer and the item, with the pick list.
#include "documents/StockDocument.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/DocumentSave.h"
#include "documents/Imei.h"
#include "documents/ImeiWhereabouts.h"
#include "documents/PickListQuery.h"

namespace cellstore {

namespace {
using B = DocBox;

const QStringList kItemColumns{"Ty",   "RNDT", "PName", "CMP", "CName", "MDID", "MdName", "IME1",
                               "IME2", "IME3", "IME4",  "Qty", "Cost",  "Sale", "ITM"};

QString amountText(const QVariant& v) {
    return Money::fromVariant(v).toString();
}
} // namespace

bool StockDocument::pickListHoldsCustomers() const {
    return picks_.list().shown() && picks_.list().value(0, QStringLiteral("Ty")).toInt() == 1;
}

// --- Customer ---------------------------------------------------------------

void StockDocument::findCustomer() {
    PickList many;
    if (const std::optional<PartyPanel::Shown> shown = party_.lookUp(many)) {
        customerShown(*shown);
        return;
    }
    // Several to pick from, or a new customer created when the document is saved.
    picks_.show(std::move(many));
    focus_ = picks_.list().shown() ? B::PickList : B::CustomerName;
    if (!picks_.list().shown()) recompute();
}

void StockDocument::customerShown(PartyPanel::Shown shown) {
    using Shown = PartyPanel::Shown;
    picks_.hide();
    // Found by its code the Counter account's name is kept ready to be typed
    // over (on an invoice) and the cursor goes on to the items; picked from
    // the list the buyer's details are asked for first.
    if (party_.walkIn()) selectName_ = shown == Shown::WalkIn && rules_.walkInNameReady;
    focus_ = shown == Shown::WalkInPicked ? B::CustomerName : B::Search;
    recompute();
}

// --- Item -------------------------------------------------------------------

void StockDocument::findItem() {
    // By the exact key, any of the four IMEIs or a part of the name; on a
    // sale, items in stock only.
    const QString t = trimmed(B::Search);
    if (rules_.questionImei && !KeepImeiDespiteCheckDigit(dialogs_, values_, t)) {
        focus_ = B::Search;
        return;
    }
    const auto lookUp = [&](const QString& condition, const QVariantList& values) {
        return QueryPickList(
            db_, PickList::Kind::Item, kItemColumns,
            QStringLiteral(
                "SELECT 0 AS Ty, Devices.RNDT, Devices.PName, Devices.CMP, Company.CName, "
                "Devices.MdID, DevModels.MdName, Devices.IME1, Devices.IME2, Devices.IME3, "
                "Devices.IME4, Devices.Qty, Devices.Cost, Devices.Sale, Devices.ITM FROM Devices "
                "LEFT JOIN Company ON Devices.CMP = Company.CMP LEFT JOIN DevModels ON "
                "DevModels.MdID = Devices.MdID WHERE (%1)%2 ORDER BY Devices.PName")
                .arg(condition,
                     rules_.inStockOnly ? QStringLiteral(" AND Devices.Qty>0") : QString()),
            values);
    };
    // A scanned IMEI is looked for as it is first; the name search (far
    // slower) runs only when no handset carries it.
    const bool scanned = IsValidImei(t);
    const QString byImei =
        QStringLiteral("Devices.IME1=? OR Devices.IME2=? OR Devices.IME3=? OR Devices.IME4=?");
    PickList found;
    if (scanned) found = lookUp(byImei, {t, t, t, t});
    if (found.rows.isEmpty())
        found = lookUp(QStringLiteral("Devices.RNDT=? OR %1 OR %2")
                           .arg(db_.dialect().deviceNameContains(), byImei),
                       {t, Dialect::containsPattern(t), t, t, t, t});
    if (found.rows.isEmpty() && scanned && rules_.tellWhereabouts) {
        // The counter is told where a handset went rather than left guessing
        // at a typing slip.
        flow_.say(ImeiWhereabouts(db_, t), QStringLiteral("Not in Stock"),
                  MessageIcon::Information);
        picks_.hide();
        focus_ = B::Search;
        return;
    }
    if (found.rows.isEmpty()) {
        picks_.hide();
        focus_ = B::CompanyCode;
        return;
    }
    if (found.rows.size() > 1) {
        PickList list = found;
        // The price the document starts from is shown: a return to the
        // supplier lists the cost, the other documents the sale price.
        list.hidden = {0, 3, 5, 9, 10, rules_.pricesFromCost ? 13 : 12};
        if (!rules_.inStockOnly || rules_.pricesFromCost) list.hidden << 14; // the item type
        picks_.show(std::move(list));
        focus_ = B::PickList;
        return;
    }
    const int itm = found.value(0, QStringLiteral("ITM")).toInt();
    itemType_ = itm;
    if (refusedByStock(itm, found.value(0, QStringLiteral("Qty")).toLongLong(), false)) {
        focus_ = B::Search;
        return;
    }
    if (refusedAsDouble(found.value(0, QStringLiteral("RNDT")).toString(), itm)) {
        focus_ = B::Search;
        return;
    }
    fillItem(found, 0);
    if (trimmed(B::Qty).isEmpty()) box(B::Qty) = QStringLiteral("0");
    if (itm == 0) {
        box(B::Qty) = QStringLiteral("1");
        locked_[index(B::Qty)] = true;
        focus_ = B::Sale;
    } else {
        locked_[index(B::Qty)] = false;
        focus_ = B::Qty;
    }
    recompute();
}

bool StockDocument::refusedByStock(int itm, qint64 qty, bool picked) {
    if (itm != 0) return false;
    if (rules_.handsetMustBeOut) {
        // A handset still in stock has not been sold, so it cannot come back.
        if (qty < 1) return false;
        flow_.say(
            QStringLiteral("This mobile device is already present is stock. Cannot receive again."),
            QStringLiteral("Present"), MessageIcon::Error);
        return true;
    }
    if (qty > 0) return false;
    flow_.say(QString::fromLatin1(picked ? rules_.notInStockPicked : rules_.notInStockFound),
              picked ? QStringLiteral("Not Present") : QStringLiteral("Present"),
              MessageIcon::Error);
    return true;
}

bool StockDocument::refusedAsDouble(const QString& rndt, int itm) {
    if (CountRows(
            db_, lines_.buffer().table(),
            Where(QStringLiteral("RNDT=? AND CompN=?"), {rndt, lines_.buffer().compName()})) == 0)
        return false;
    if (itm == 0) {
        flow_.say(QStringLiteral("This Item is already entered. Cannot enter again."),
                  QStringLiteral("Double"), MessageIcon::Error);
        return true;
    }
    return !dialogs_.ask(
        QStringLiteral("This Item is already entered. Do you want to enter again."),
        QStringLiteral("Double"));
}

void StockDocument::fillItem(const PickList& found, int row) {
    const auto v = [&](const char* column) {
        return found.value(row, QString::fromLatin1(column));
    };
    box(B::Code) = BoxText(v("RNDT"));
    box(B::Search) = BoxText(v("PName"));
    box(B::CompanyCode) = BoxText(v("CMP"));
    box(B::CompanyName) = BoxText(v("CName"));
    box(B::ModelCode) = BoxText(v("MDID"));
    box(B::ModelName) = BoxText(v("MdName"));
    // A purchase return's price starts at what the item cost; its sale
    // price goes with the line unseen.
    box(B::Cost) = amountText(v(rules_.pricesFromCost ? "Sale" : "Cost"));
    box(B::Sale) = amountText(v(rules_.pricesFromCost ? "Cost" : "Sale"));
    box(B::Ime1) = BoxText(v("IME1"));
    box(B::Ime2) = BoxText(v("IME2"));
    box(B::Ime3) = BoxText(v("IME3"));
    box(B::Ime4) = BoxText(v("IME4"));
    cost_ = Money::fromVariant(v("Cost"));
}

void StockDocument::pickItem(int row) {
    const QString rndt = picks_.list().value(row, QStringLiteral("RNDT")).toString();
    const int itm = picks_.list().value(row, QStringLiteral("ITM")).toInt();
    if (itm == 0 && refusedByStock(itm,
                                   ReadValue(db_, QStringLiteral("Devices"), QStringLiteral("Qty"),
                                             Where(QStringLiteral("RNDT=?"), {rndt}))
                                       .toLongLong(),
                                   true)) {
        focus_ = B::PickList;
        return;
    }
    itemType_ = itm;
    if (refusedAsDouble(rndt, itm)) {
        focus_ = B::PickList;
        return;
    }
    const PickList list = picks_.list();
    fillItem(list, row);
    if (itm == 0) {
        box(B::Qty) = QStringLiteral("1");
        locked_[index(B::Qty)] = true;
        focus_ = B::Sale;
    } else {
        locked_[index(B::Qty)] = false;
        focus_ = B::Qty;
    }
    picks_.hide();
    recompute();
}

void StockDocument::pick(int row) {
    if (!picks_.list().shown() || row < 0 || row >= picks_.list().rows.size()) return;
    if (picks_.list().value(row, QStringLiteral("Ty")).toInt() == 1) {
        const PickList list = picks_.list();
        customerShown(party_.show(list, row, true));
    } else {
        pickItem(row);
    }
}

void StockDocument::closePickList() {
    if (!picks_.list().shown()) return;
    focus_ = pickListHoldsCustomers() || rules_.escapeToParty ? B::CustomerCode : B::Search;
    picks_.hide();
}

void StockDocument::pickListLostFocus() {
    picks_.hide();
}

} // namespace cellstore
