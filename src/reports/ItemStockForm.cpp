/*
 * Holds the choices of the item stock screen and turns them into a stock report. open resets the
 * options and loads the categories, and criteria normalises the current choices. report checks the
 * user's right and the category choice before running itemStockReport, and shows a message instead
 * of returning a report when it cannot run.
 */
#include "reports/ItemStockForm.h"

#include "database/Operations.h"

#include <QSqlQuery>

namespace cellstore {

ItemStockForm::ItemStockForm(Database& db, Dialogs& dialogs, const Clock& clock, bool mayReport)
    : db_(db), dialogs_(dialogs), clock_(clock), mayReport_(mayReport) {}

void ItemStockForm::open() {
    itemType = 0;
    thermal = true;
    olderThanDays = 0;
    useCategory_ = false;
    categories_.clear();
    QSqlQuery q = db_.run(QStringLiteral("Select CTID, CatName from Category order by CatName"));
    // Each entry's text is the CTID, six spaces and the name, the shape EntryKey later reads the
    // key from; entries are ordered by name.
    while (q.next())
        categories_.append(
            {QStringLiteral("%1      %2").arg(q.value(0).toLongLong()).arg(reportText(q.value(1))),
             false});
}

void ItemStockForm::setUseCategory(bool on) {
    useCategory_ = on;
    if (!on)
        for (CategoryEntry& e : categories_)
            e.ticked = false;
}

ItemStockCriteria ItemStockForm::criteria() const {
    ItemStockCriteria c;
    // Any item type other than 1 counts as mobile devices (0), and a negative age is clamped to 0,
    // which means off.
    c.itemType = itemType == 1 ? 1 : 0;
    c.useCategory = useCategory_;
    for (const CategoryEntry& e : categories_)
        if (e.ticked) c.categories << EntryKey(e.text);
    c.olderThanDays = std::max(0, olderThanDays);
    return c;
}

std::optional<Report> ItemStockForm::report(const ProgramValues& values) {
    if (!mayReport_) return std::nullopt;
    const ItemStockCriteria c = criteria();
    if (c.useCategory && c.categories.isEmpty()) {
        dialogs_.message(QStringLiteral("No Category is selected"), QStringLiteral("Category?"),
                         MessageIcon::Information);
        return std::nullopt;
    }
    // Only DbError is caught and shown as a message; any other exception passes on to the caller.
    try {
        Report r = itemStockReport(db_, c, thermal, clock_.today(), values);
        r.printedOn = clock_.today();
        return r;
    } catch (const DbError& e) {
        dialogs_.message(e.text(), QStringLiteral("Error"), MessageIcon::Error);
    }
    return std::nullopt;
}

} // namespace cellstore
