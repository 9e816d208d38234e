#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

#include <QDate>
#include <QList>

namespace cellstore {

// What the item-wise stock report lists: one item type, optionally only some
// categories, optionally only items bought longer ago than a number of days.
struct ItemStockCriteria {
    int itemType = 0; // 0 handsets, 1 accessories
    bool useCategory = false;
    QList<qint64> categories;
    int olderThanDays = 0; // 0: every item, however long it has been in stock
};

// The criteria line of the item-wise report: the category description, " , ",
// the item-type description (and the age, when asked for).
QString itemStockCriteriaLine(const ItemStockCriteria& criteria);

// The present-stock report of every item in stock: `rptPresentStock` (full
// page) or `rptPresentStockTh` (thermal), business heading always printed.
Report presentStockReport(Database& db, bool thermal, const ProgramValues& values);
// The same layouts narrowed to the item-wise criteria; `today` dates the age.
Report itemStockReport(Database& db, const ItemStockCriteria& criteria, bool thermal,
                       const QDate& today, const ProgramValues& values);
// The category-wise report: `rptPStockCatComp` or `rptPStockCatTh`, grouped
// by category and company, with their totals.
Report categoryStockReport(Database& db, bool thermal, const ProgramValues& values);

// rptPresentStock, rptPresentStockTh (with the item-wise criteria as optional
// parameters), rptPStockCatComp and rptPStockCatTh.
void registerStockReports(ReportRegistry& registry);

} // namespace cellstore
