/*
 * Builds the stock reports. The present-stock list comes in a full layout and a thermal layout. An
 * item-wise variant of it is narrowed by item type, categories and stock age, and a separate stock
 * list is grouped by category and then by company. Each report is one SQL string plus a
 * ReportLayout, both handed to ShowReport. registerStockReports adds the present-stock and
 * category reports under both layout names, and any present-stock request carrying an item-wise
 * parameter is sent to the item-wise report instead.
 */
#include "reports/StockReports.h"

#include "database/Dialect.h"

namespace cellstore {

namespace {

// The columns of each present-stock layout, in the order of their boxes.
const char kFullColumns[] =
    "SELECT CName, MdName, PName, IME1, IME2, Qty, Cost, Sale, CostTotal, SaleTotal FROM ";
// The thermal columns are a subset of the full ones. Each list is followed by a table source and
// then by kOrder.
const char kThermalColumns[] = "SELECT CName, IME1, Qty, Cost, CostTotal FROM ";
// The ordering names MdName and PName, which the source provides even when the thermal column list
// does not select them.
const char kOrder[] = " ORDER BY CName, MdName, PName, IME1, Cost";

// The items of QStockTotal with their keys, for the age condition (the view
// itself does not carry the key).
const char kStockWithKeys[] =
    "(SELECT Devices.RNDT, Devices.ITM, Devices.CTID, Devices.CMP, Company.CName,"
    " DevModels.MdName, Devices.PName, Devices.IME1, Devices.IME2, Devices.Qty, Devices.Cost,"
    " Devices.Sale, Devices.Qty * Devices.Cost AS CostTotal, Devices.Qty * Devices.Sale AS "
    "SaleTotal FROM Devices INNER JOIN Company ON Devices.CMP = Company.CMP"
    " INNER JOIN DevModels ON DevModels.MdID = Devices.MdID AND Company.CMP = DevModels.Cmp)"
    " AS QStockTotal";

// Footer figures refer to columns by position, with both numbers in each figure set to that
// position. Thermal sums Qty (2) and C.Total (4); full sums Qty (5), C.Total (8) and S.Total (9).
ReportLayout presentLayout(bool thermal) {
    ReportLayout layout;
    layout.title = QStringLiteral("Prresent Stock Position");
    layout.footer.caption = QStringLiteral("TOTALS:");
    layout.thermalStyle = DetailStyle::Table;
    if (thermal) {
        layout.name = QStringLiteral("rptPresentStockTh");
        layout.paper = PageFormat::Thermal80;
        // These five fields follow the columns of kThermalColumns in order: CName, IME1, Qty,
        // Cost, CostTotal.
        layout.fields = {reportField("Company", 1.2), reportField("IME1", 1.9),
                         reportField("Qty", 0.5, Qt::AlignRight, FieldFormat::Number),
                         reportField("Cost", 0.9, Qt::AlignRight, FieldFormat::Number),
                         reportField("C.Total", 1.0, Qt::AlignRight, FieldFormat::Number)};
        layout.footer.figures = {{Aggregate::Sum, 2, 2}, {Aggregate::Sum, 4, 4}};
        return layout;
    }
    layout.name = QStringLiteral("rptPresentStock");
    // These ten fields follow the columns of kFullColumns in order.
    layout.fields = {reportField("Company", 1.0),
                     reportField("Model", 1.1),
                     reportField("Product Name", 1.6),
                     reportField("IME1", 1.4),
                     reportField("IME2", 1.4),
                     reportField("Qty", 0.5, Qt::AlignRight, FieldFormat::Number),
                     reportField("Cost", 0.8, Qt::AlignRight, FieldFormat::Number),
                     reportField("Sale", 0.8, Qt::AlignRight, FieldFormat::Number),
                     reportField("C.Total", 0.9, Qt::AlignRight, FieldFormat::Number),
                     reportField("S.Total", 0.9, Qt::AlignRight, FieldFormat::Number)};
    layout.footer.figures = {
        {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 8, 8}, {Aggregate::Sum, 9, 9}};
    return layout;
}

// Joins the keys for the heading, so {3, 5} gives "3, 5".
QString categoryList(const QList<qint64>& keys) {
    QStringList texts;
    for (qint64 k : keys)
        texts << QString::number(k);
    return texts.join(QStringLiteral(", "));
}

ReportLayout categoryLayout(bool thermal) {
    ReportLayout layout;
    layout.name = thermal ? QStringLiteral("rptPStockCatTh") : QStringLiteral("rptPStockCatComp");
    layout.title = QStringLiteral("Stock Report");
    layout.thermalStyle = DetailStyle::Table;
    if (thermal) layout.paper = PageFormat::Thermal80;
    // The first four fields have width 0 and are hidden below. They carry the group columns: CTID
    // and CatName for the category group, CMP and CName for the company group. The SQL orders by
    // these columns so that each group's rows are adjacent.
    layout.fields = {
        reportField("CTID", 0),
        reportField("CatName", 0),
        reportField("CMP", 0),
        reportField("CName", 0),
        reportField("Product Name", 2.4),
        reportField(thermal ? "Qty" : "Quantity", 0.7, Qt::AlignRight, FieldFormat::Number),
        reportField("Cost", 0.9, Qt::AlignRight, FieldFormat::Number),
        reportField("Item Total", 1.0, Qt::AlignRight, FieldFormat::Number)};
    for (int i = 0; i < 4; ++i)
        layout.fields[i].visible = false;
    // Quantity (5) and Item Total (7) are summed in each category footer, each company footer and
    // the grand total.
    const QList<FooterFigure> sums{{Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    ReportGroup category{0, QString(), 1, {}};
    ReportGroup company{2, QString(), 3, {}};
    category.footer.figures = company.footer.figures = sums;
    if (thermal) {
        category.footer.caption = QStringLiteral("Total For Category:");
        company.footer.caption = QStringLiteral("Total For Company:");
    } else {
        // On full pages both captions read "Total For:", with captionColumn pointing at the
        // group's name column: 1 for CatName and 3 for CName.
        category.footer.caption = company.footer.caption = QStringLiteral("Total For:");
        category.footer.captionColumn = 1;
        company.footer.captionColumn = 3;
    }
    layout.groups = {category, company};
    layout.footer.caption = QStringLiteral("TOTALS:");
    layout.footer.figures = sums;
    return layout;
}

// Returns nullopt when none of the three item-wise parameters is present, so the plain
// present-stock report runs. Any ItemType other than 1 becomes 0. Every comma-separated part of
// Categories must parse as an integer, so an empty value or "3,,5" throws ReportParamError. A
// missing OlderThanDays means no age condition.
std::optional<ItemStockCriteria> itemCriteriaOf(const ReportRequest& r) {
    if (!r.has("ItemType") && !r.has("Categories") && !r.has("OlderThanDays")) return std::nullopt;
    ItemStockCriteria c;
    c.itemType = r.optionalNumber("ItemType").value_or(0) == 1 ? 1 : 0;
    if (r.has("Categories")) {
        c.useCategory = true;
        for (const QString& part :
             r.params.value(QStringLiteral("Categories")).split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 key = part.trimmed().toLongLong(&ok);
            if (!ok)
                throw ReportParamError(
                    QStringLiteral("Categories is a list of category numbers: 3,5."));
            c.categories << key;
        }
    }
    c.olderThanDays = static_cast<int>(r.optionalNumber("OlderThanDays").value_or(0));
    return c;
}

} // namespace

// With categories {3, 5}, type 1 and 90 days, this gives "Category :  CTID in (3, 5)  , Item Type
// : Accessory , In stock over 90 days".
QString itemStockCriteriaLine(const ItemStockCriteria& criteria) {
    const QString category =
        criteria.useCategory
            ? QStringLiteral("Category :  CTID in (%1) ").arg(categoryList(criteria.categories))
            : QStringLiteral("Category : ALL ");
    const QString type = criteria.itemType == 1 ? QStringLiteral("Item Type : Accessory")
                                                : QStringLiteral("Item Type : Mobile Device");
    QString line = category + QStringLiteral(" , ") + type;
    if (criteria.olderThanDays > 0)
        line += QStringLiteral(" , In stock over %1 days").arg(criteria.olderThanDays);
    return line;
}

Report presentStockReport(Database& db, bool thermal, const ProgramValues& values) {
    // Lists only rows with Qty above 0 from QStockTotal, with nothing bound.
    const QString sql = QLatin1String(thermal ? kThermalColumns : kFullColumns) +
                        QStringLiteral("QStockTotal WHERE Qty>0") + QLatin1String(kOrder);
    return ShowReport(db, presentLayout(thermal), sql, {}, true, values);
}

Report itemStockReport(Database& db, const ItemStockCriteria& criteria, bool thermal,
                       const QDate& today, const ProgramValues& values) {
    const bool aged = criteria.olderThanDays > 0;
    // With an age condition the source becomes the subquery that carries RNDT, aliased as
    // QStockTotal. Because the name stays the same, the rest of the SQL, including the correlated
    // purchase lookup, works against either source.
    QString sql = QLatin1String(thermal ? kThermalColumns : kFullColumns) +
                  (aged ? QLatin1String(kStockWithKeys) : QLatin1String("QStockTotal")) +
                  QStringLiteral(" WHERE Qty>0 AND ITM=?");
    // Bound values must follow placeholder order: ITM first, then each category, then the cutoff
    // date.
    QVariantList bound{criteria.itemType};
    if (criteria.useCategory) {
        sql += QStringLiteral(" AND CTID IN (%1)").arg(Dialect::marks(criteria.categories.size()));
        for (qint64 k : criteria.categories)
            bound << k;
    }
    if (aged) {
        // Bought (last) on or before the day that many days ago.
        sql += QStringLiteral(" AND (SELECT MAX(PurchM.Dat) FROM Purchase INNER JOIN PurchM ON "
                              "Purchase.Crd = PurchM.CRD WHERE Purchase.RNDT = QStockTotal.RNDT) "
                              "<= ?");
        // With 90 days the cutoff is today minus 90, and an item last bought on that very day is
        // included. An item with no purchase rows has a NULL maximum, so the comparison is not
        // true and the item is left out.
        bound << today.addDays(-criteria.olderThanDays);
    }
    sql += QLatin1String(kOrder);
    ReportLayout layout = presentLayout(thermal);
    layout.headingValues = {{QString(), itemStockCriteriaLine(criteria)}};
    return ShowReport(db, layout, sql, bound, true, values);
}

Report categoryStockReport(Database& db, bool thermal, const ProgramValues& values) {
    // The Cat subquery keeps only categories that have some device with positive quantity. Stock
    // rows are matched to QCatComp on both category and company. DName is the company name
    // followed by the product name for ITM 1, or by the model name for any other ITM, with missing
    // parts read as empty text.
    const QString sql = QStringLiteral(
        "SELECT Cat.CTID, Cat.CatName, QCatComp.CMP, QCatComp.CName,"
        " COALESCE(QStockTotal.CName, '') || ' ' || COALESCE(CASE WHEN QStockTotal.ITM=1 THEN "
        "QStockTotal.PName ELSE QStockTotal.MdName END, '') AS DName,"
        " QStockTotal.Qty AS Qtys, QStockTotal.Cost, QStockTotal.CostTotal AS TTL"
        " FROM (SELECT Category.CTID, Category.CatName FROM Category INNER JOIN Devices ON "
        "Category.CTID = Devices.CTID WHERE Devices.Qty>0 GROUP BY Category.CTID, "
        "Category.CatName) AS Cat"
        " INNER JOIN QCatComp ON QCatComp.CTID = Cat.CTID"
        " INNER JOIN QStockTotal ON QStockTotal.CTID = QCatComp.CTID AND QStockTotal.CMP = "
        "QCatComp.CMP"
        " WHERE QStockTotal.Qty>0"
        " ORDER BY Cat.CatName, Cat.CTID, QCatComp.CName, QCatComp.CMP, DName, QStockTotal.Cost");
    return ShowReport(db, categoryLayout(thermal), sql, {}, true, values);
}

void registerStockReports(ReportRegistry& registry) {
    const QList<ReportParam> itemParams{
        {QStringLiteral("ItemType"), QStringLiteral("0 handsets, 1 accessories (item-wise)")},
        {QStringLiteral("Categories"), QStringLiteral("category numbers, 3,5 (item-wise)")},
        {QStringLiteral("OlderThanDays"),
         QStringLiteral("only items bought longer ago than this (item-wise)")}};
    // Each report is registered twice, under its full name and its thermal name. The lambda
    // captures `thermal` by value.
    for (const bool thermal : {false, true}) {
        registry.add(
            thermal ? QStringLiteral("rptPresentStockTh") : QStringLiteral("rptPresentStock"),
            [thermal](Database& db, const ReportRequest& request) {
                // Only the present-stock names take the item-wise parameters, and a
                // ReportParamError from parsing them propagates to the caller.
                if (const auto criteria = itemCriteriaOf(request))
                    return itemStockReport(db, *criteria, thermal, request.today, request.values);
                return presentStockReport(db, thermal, request.values);
            },
            itemParams);
        registry.add(thermal ? QStringLiteral("rptPStockCatTh")
                             : QStringLiteral("rptPStockCatComp"),
                     [thermal](Database& db, const ReportRequest& request) {
                         return categoryStockReport(db, thermal, request.values);
                     });
    }
}

} // namespace cellstore
