/*
 * Builds the sale and purchase reports and registers them under their layout names. saleSql joins
 * a sale side and a return side with UNION ALL, each built by saleSide with the filter appended.
 * purchaseSql reads one of two views. The registered builders read the request: Kind picks the
 * side, and criteriaOf turns the remaining parameters into PeriodCriteria. The report functions
 * then describe those criteria in the heading and hand the layout and query to ShowReport.
 */
#include "reports/SaleReports.h"

#include "database/InfoSettings.h"

#include <limits>

namespace cellstore {

namespace {

// One side of a sale selection: the sale lines ("S") or the return lines
// ("R", negated). The trailing columns keep the order of tied lines fixed.
QString saleSide(bool returns, SaleUse use) {
    // Return lines get the prefix -1* on their amount columns so footer sums subtract them: a
    // return of Qty 2 shows as -2.
    const QString s = returns ? QStringLiteral("-1*") : QString();
    const QString typ = returns ? QStringLiteral("'R'") : QStringLiteral("'S'");
    QString columns;
    switch (use) {
    case SaleUse::List:
        columns = QStringLiteral("Dat AS Dated, InvNo, CmpName, MdName, PName, %1Sale AS Sale, "
                                 "%1Qty AS Qty, %1Net AS Net, %2 AS Typ, SNO")
                      .arg(s, typ);
        break;
    case SaleUse::FullPage:
        columns = QStringLiteral("Dat AS Dated, InvNo, CmpName, MdName, PName, %1Sale AS Sale, "
                                 "%1Qty AS Qty, %1Profit AS Profit, %1Net AS Net, %2 AS Typ, SNO")
                      .arg(s, typ);
        break;
    case SaleUse::Thermal:
        // The thermal Inv column joins the type letter and the invoice number, so invoice 45 reads
        // S45 or R45. The plain InvNo is still selected for the union's ORDER BY.
        columns = QStringLiteral("Dat AS Dated, %2 || CAST(InvNo AS TEXT) AS Inv, PName, "
                                 "%1Profit AS Prof, %1Qty AS Qty, %1Net AS Net, InvNo, %2 AS Typ, "
                                 "SNO")
                      .arg(s, typ);
        break;
    }
    // WHERE 1=1 lets the filter text be appended directly, whether it adds conditions or is empty.
    return QStringLiteral("SELECT %1 FROM %2 WHERE 1=1")
        .arg(columns, returns ? QStringLiteral("QInvoiceR") : QStringLiteral("QInvoice"));
}

ReportLayout saleLayout(bool thermal, SaleKind kind) {
    ReportLayout layout;
    layout.title = kind == SaleKind::Sale ? QStringLiteral("Sale Report")
                                          : QStringLiteral("Sale Return Report");
    layout.footer.caption = QStringLiteral("TOTALS:");
    layout.thermalStyle = DetailStyle::Table;
    // The thermal and full-page layouts share the title and footer caption but differ in fields
    // and footer figures.
    if (thermal) {
        layout.name = QStringLiteral("rptSaleRepTh");
        layout.paper = PageFormat::Thermal80;
        // Whole amounts: the roll has no room for the cents.
        layout.fields = {reportField("Date", 2.0, Qt::AlignLeft, FieldFormat::Date),
                         reportField("Inv#", 0.75),
                         reportField("Product Name", 1.6),
                         reportField("Prof", 1.35, Qt::AlignRight, FieldFormat::Number, "Profit:"),
                         reportField("Qty", 0.45, Qt::AlignRight, FieldFormat::Number),
                         reportField("Total", 1.45, Qt::AlignRight, FieldFormat::Number, "Sale:"),
                         reportField("InvNo", 0),
                         reportField("Typ", 0),
                         reportField("SNO", 0)};
        // Fields 6 to 8 match the query's trailing InvNo, Typ and SNO columns and are hidden.
        for (int i = 6; i < 9; ++i)
            layout.fields[i].visible = false;
        // Sums the Prof field (3) and the Total field (5).
        layout.footer.figures = {{Aggregate::Sum, 3, 3}, {Aggregate::Sum, 5, 5}};
        return layout;
    }
    layout.name = QStringLiteral("rptSaleRep");
    layout.fields = {reportField("Date", 1.1, Qt::AlignLeft, FieldFormat::Date),
                     reportField("Inv#", 0.6, Qt::AlignRight),
                     reportField("Company", 1.1),
                     reportField("Model", 1.2),
                     reportField("Product Name", 2.0),
                     reportField("Sale", 0.9, Qt::AlignRight, FieldFormat::Decimal),
                     reportField("Qty", 0.5, Qt::AlignRight, FieldFormat::Number),
                     reportField("Profit", 0.9, Qt::AlignRight, FieldFormat::Decimal),
                     reportField("Total", 1.0, Qt::AlignRight, FieldFormat::Decimal),
                     reportField("Type", 0.4, Qt::AlignCenter),
                     reportField("SNO", 0)};
    // SNO, the last query column, keeps its place so fields line up with the eleven selected
    // columns, but it is hidden.
    layout.fields.last().visible = false;
    // Sums Profit (7) and Total (8). Because return lines are negated, a Sale and Return report
    // totals net of returns.
    layout.footer.figures = {{Aggregate::Sum, 7, 7}, {Aggregate::Sum, 8, 8}};
    return layout;
}

QString saleTypeText(SaleKind kind) {
    switch (kind) {
    case SaleKind::Sale:
        // The trailing space separates whatever follows, since the thermal heading appends the
        // item type text.
        return QStringLiteral("Sale ");
    case SaleKind::Return:
        return QStringLiteral("Return ");
    case SaleKind::SaleAndReturn:
        break;
    }
    return QStringLiteral("Sale and Return");
}

// The criteria a report is asked with on the command line: a box is ticked
// when its parameter is given.
PeriodCriteria criteriaOf(Database& db, const ReportRequest& r, const char* party,
                          const char* partyTable, const char* fromNo, const char* toNo) {
    PeriodCriteria c;
    // From and To must come together; either one alone throws ReportParamError.
    const auto from = r.optionalDate("From");
    const auto to = r.optionalDate("To");
    if (from || to) {
        if (!from || !to) throw ReportParamError(QStringLiteral("Give both From and To."));
        c.byDate = true;
        c.from = *from;
        c.to = *to;
    }
    // Company and party numbers are turned into master entries through masterEntry, reading the
    // named table.
    if (const auto cmp = r.optionalNumber("Company")) {
        c.byCompany = true;
        c.company = masterEntry(db, QStringLiteral("Company"), *cmp);
    }
    if (const auto id = r.optionalNumber(party)) {
        c.byParty = true;
        c.party = masterEntry(db, QString::fromLatin1(partyTable), *id);
    }
    // Either bound alone still filters. A missing first bound becomes 1 and a missing last bound
    // the largest int, so InvFrom=50 alone selects 50 and above.
    const auto first = r.optionalNumber(fromNo);
    const auto last = r.optionalNumber(toNo);
    if (first || last) {
        c.byNumber = true;
        c.fromNo = first.value_or(1);
        c.toNo = last.value_or(std::numeric_limits<int>::max());
    }
    // Any ItemType other than 1 picks entry 0, so 7 selects the same as 0.
    if (const auto itm = r.optionalNumber("ItemType")) {
        c.byItemType = true;
        c.itemType = itemTypeEntries().value(*itm == 1 ? 1 : 0);
    }
    settleCriteria(c);
    return c;
}

SaleKind saleKindOf(const ReportRequest& r) {
    // An empty Kind, SaleReturn or Sale+Return, in any letter case, selects both sides. Any other
    // word throws.
    const QString kind = r.params.value(QStringLiteral("Kind")).trimmed().toLower();
    if (kind.isEmpty() || kind == QLatin1String("salereturn") ||
        kind == QLatin1String("sale+return"))
        return SaleKind::SaleAndReturn;
    if (kind == QLatin1String("sale")) return SaleKind::Sale;
    if (kind == QLatin1String("return")) return SaleKind::Return;
    throw ReportParamError(QStringLiteral("Kind is Sale, Return or SaleReturn."));
}

bool purchaseReturnsOf(const ReportRequest& r) {
    const QString kind = r.params.value(QStringLiteral("Kind")).trimmed().toLower();
    // Purchases have one side per report, so Kind only chooses the purchase view or the return
    // view.
    if (kind.isEmpty() || kind == QLatin1String("purchase")) return false;
    if (kind == QLatin1String("return")) return true;
    throw ReportParamError(QStringLiteral("Kind is Purchase or Return."));
}

// Builds the parameter list shown by --list for a report, in the order given here.
QList<ReportParam> periodParams(bool sale) {
    QList<ReportParam> p{
        {QStringLiteral("Kind"), sale ? QStringLiteral("Sale, Return or SaleReturn (the default)")
                                      : QStringLiteral("Purchase (the default) or Return")},
        {QStringLiteral("From"), QStringLiteral("first day, 2021-03-01 (with To)")},
        {QStringLiteral("To"), QStringLiteral("last day, 2021-03-31 (with From)")},
        {QStringLiteral("Company"), QStringLiteral("company number")}};
    // Sale reports filter by customer, invoice numbers and item type; purchase reports by supplier
    // and card numbers.
    if (sale)
        p << ReportParam{QStringLiteral("Customer"), QStringLiteral("customer number")}
          << ReportParam{QStringLiteral("InvFrom"), QStringLiteral("first invoice number")}
          << ReportParam{QStringLiteral("InvTo"), QStringLiteral("last invoice number")}
          << ReportParam{QStringLiteral("ItemType"), QStringLiteral("0 handsets, 1 accessories")};
    else
        p << ReportParam{QStringLiteral("Supplier"), QStringLiteral("supplier number")}
          << ReportParam{QStringLiteral("CrdFrom"), QStringLiteral("first card number")}
          << ReportParam{QStringLiteral("CrdTo"), QStringLiteral("last card number")};
    return p;
}

} // namespace

QString saleSql(SaleKind kind, SaleUse use, const Filter& filter, QVariantList& values) {
    QStringList sides;
    // Sale skips the return side and Return skips the sale side. SaleAndReturn keeps both, so
    // filter.values are appended once per side, matching the placeholders in each copy of
    // filter.sql.
    for (const bool returns : {false, true}) {
        if ((kind == SaleKind::Sale && returns) || (kind == SaleKind::Return && !returns)) continue;
        sides << saleSide(returns, use) + filter.sql;
        values << filter.values;
    }
    // The ORDER BY applies to the whole union, so sale and return lines with one invoice number
    // appear together, then by product name.
    return sides.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(" ORDER BY InvNo, PName, Typ, SNO");
}

QString purchaseSql(bool returns, const Filter& filter) {
    // There is only one side here, so the caller binds filter.values once.
    return QStringLiteral("SELECT Dat, CRD, CmpName, MdName, PName, Cost, Qty, Net, SNO FROM %1 "
                          "WHERE 1=1%2 ORDER BY Dat, Crd, PName, SNO")
        .arg(returns ? QStringLiteral("QStockRet") : QStringLiteral("QStockIn"), filter.sql);
}

Report saleReport(Database& db, SaleKind kind, const PeriodCriteria& criteria, bool thermal,
                  bool heading, const ProgramValues& values) {
    ReportLayout layout = saleLayout(thermal, kind);
    const PeriodDescriptions d = describeSale(criteria);
    // The wide separator keeps two criteria apart on one heading line.
    const QString sep = QStringLiteral(",     ");
    // On the thermal roll the item type joins the sale type line. On a full page it joins the
    // company and number line, and the sale type gets its own caption.
    if (thermal)
        layout.headingValues = {
            {QString(), d.date + sep + d.party},
            {QString(), d.company + sep + d.number},
            {QString(), QStringLiteral("Sale Type: ") + saleTypeText(kind) + d.itemType}};
    else
        layout.headingValues = {{QString(), d.date + sep + d.party},
                                {QString(), d.company + sep + d.number + d.itemType},
                                {QStringLiteral("Sale Type: "), saleTypeText(kind)}};
    QVariantList bound;
    const QString sql =
        saleSql(kind, thermal ? SaleUse::Thermal : SaleUse::FullPage, saleFilter(criteria), bound);
    return ShowReport(db, layout, sql, bound, heading, values);
}

Report purchaseReport(Database& db, bool returns, const PeriodCriteria& criteria, bool heading,
                      const ProgramValues& values) {
    ReportLayout layout;
    layout.name = QStringLiteral("rptPurchRep");
    layout.title =
        returns ? QStringLiteral("Purchase Return Report") : QStringLiteral("Purchase Report");
    layout.fields = {reportField("Date", 1.1, Qt::AlignLeft, FieldFormat::Date),
                     reportField("CRD#", 0.6, Qt::AlignRight),
                     reportField("Company", 1.2),
                     reportField("Model", 1.3),
                     reportField("Product Name", 2.2),
                     reportField("Cost", 1.0, Qt::AlignRight, FieldFormat::Decimal),
                     reportField("Qty", 0.5, Qt::AlignRight, FieldFormat::Number),
                     reportField("Total", 1.1, Qt::AlignRight, FieldFormat::Decimal),
                     reportField("SNO", 0)};
    layout.fields.last().visible = false;
    layout.thermalStyle = DetailStyle::Table;
    layout.footer.caption = QStringLiteral("TOTALS:");
    // Sums the Total field (7).
    layout.footer.figures = {{Aggregate::Sum, 7, 7}};
    const PeriodDescriptions d = describePurchase(criteria);
    const QString sep = QStringLiteral(",     ");
    layout.headingValues = {{QString(), d.date + sep + d.party},
                            {QString(), d.company + sep + d.number}};
    const Filter filter = purchaseFilter(criteria);
    // The filter's values are bound once, matching the single copy of filter.sql.
    return ShowReport(db, layout, purchaseSql(returns, filter), filter.values, heading, values);
}

void registerSaleReports(ReportRegistry& registry) {
    // Registers the full-page and thermal sale reports. Each lambda captures which of the two it
    // builds.
    for (const bool thermal : {false, true}) {
        registry.add(
            thermal ? QStringLiteral("rptSaleRepTh") : QStringLiteral("rptSaleRep"),
            [thermal](Database& db, const ReportRequest& request) {
                const SaleKind kind = saleKindOf(request);
                const PeriodCriteria c =
                    criteriaOf(db, request, "Customer", "Customer", "InvFrom", "InvTo");
                // Whether the business heading prints comes from the sale-reports setting in the
                // database.
                return saleReport(db, kind, c, thermal, reportHeadingFlag(db, info::kSaleReports),
                                  request.values);
            },
            periodParams(true));
    }
    registry.add(
        QStringLiteral("rptPurchRep"),
        [](Database& db, const ReportRequest& request) {
            // Kind is read first, so a bad Kind throws before any criteria are looked up in the
            // database.
            const bool returns = purchaseReturnsOf(request);
            const PeriodCriteria c =
                criteriaOf(db, request, "Supplier", "Supplier", "CrdFrom", "CrdTo");
            return purchaseReport(db, returns, c, reportHeadingFlag(db, info::kPurchaseReports),
                                  request.values);
        },
        periodParams(false));
}

} // namespace cellstore
