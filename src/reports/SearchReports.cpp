/*
 * Builds the device search reports and the handset history, and registers them. deviceCardReport
 * runs one query and rebuilds each row as a card whose boxes follow cardBoxes. searchTableReport
 * lists matching lines with a count and sums. handsetHistoryReport fills its heading with one
 * query per handset key and its rows from HandsetHistory. The registered builders read the Tab,
 * the dates and the search boxes through tabOf and criteriaOf, then stamp the request's day on the
 * report.
 */
#include "reports/SearchReports.h"

#include "database/Operations.h"
#include "reports/AccountsReports.h"
#include "reports/StockCard.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace cellstore {

namespace {

bool purchaseSide(SearchTab tab) {
    // Purchase tabs read supplier names and card numbers; sale tabs read customer names and
    // invoice numbers.
    return tab == SearchTab::Purchase || tab == SearchTab::PurchaseReturn;
}

struct CardTexts {
    const char* partyHeading;
    const char* status;
};

CardTexts cardTexts(SearchTab tab) {
    // Gives the party heading line and the status text for the tab. SaleReturn takes the final
    // return.
    switch (tab) {
    case SearchTab::Purchase:
        return {"Supplier Details", "Mobile Purchased from Supplier"};
    case SearchTab::Sale:
        return {"Customet Details", "Mobile Sold to Customer"};
    case SearchTab::PurchaseReturn:
        return {"Supplier Details", "Mobile Returned to Supplier"};
    case SearchTab::SaleReturn:
        break;
    }
    return {"Customet Details", "Mobile Returned by Customer"};
}

// A card box: its label, and a heading of the card when it has no value.
ReportField cardField(const QString& label, FieldFormat format = FieldFormat::Text) {
    // Every card box has width 1 and is left-aligned; only the format differs.
    ReportField f{label, 1, Qt::AlignLeft, format, true, {}};
    return f;
}

// The card's boxes in print order, and the query column each one shows
// (-1: a heading line of the card, -2: the status text).
const QList<std::pair<const char*, int>>& cardBoxes() {
    // Column numbers index the SELECT in deviceCardReport: 0 CmpName, 1 PName, 2 MdName, 3 to 6
    // the IMEIs, 7 the party, 8 to 10 address, CNIC and contact, 11 Dat, 12 STime, 13 the document
    // number. Reordering either side breaks the cards. The nullptr label stands for the party
    // heading, which depends on the tab.
    static const QList<std::pair<const char*, int>> boxes{{"Device Details:", -1},
                                                          {"Name:", 1},
                                                          {"Company:", 0},
                                                          {"Model:", 2},
                                                          {"IME1:", 3},
                                                          {"IME2:", 4},
                                                          {"IME3:", 5},
                                                          {"IME4:", 6},
                                                          {nullptr, -1},
                                                          {"Name:", 7},
                                                          {"Address:", 8},
                                                          {"CNIC:", 9},
                                                          {"Contact #", 10},
                                                          {"Other Details:", -1},
                                                          {"Status:", -2},
                                                          {"Date:", 11},
                                                          {"Time:", 12},
                                                          {"Tr. #", 13}};
    return boxes;
}

void headingOf(Report& r, bool heading, const ProgramValues& values) {
    if (!heading) return;
    // The logo path is set only when the file exists. The business heading is applied after that.
    const QString logo = reportLogoPath();
    if (QFileInfo(logo).isFile()) r.heading.logoPath = logo;
    SetReportHeading(r, values);
}

} // namespace

Report deviceCardReport(Database& db, SearchTab tab, const SearchFilter& filter, bool heading,
                        const ProgramValues& values) {
    const bool purchase = purchaseSide(tab);
    const QString party = purchase ? QStringLiteral("SName") : QStringLiteral("CName");
    const QString number = purchase ? QStringLiteral("CRD") : QStringLiteral("InvNo");
    // Newest first: by date, then document number, both descending, with SNO breaking ties.
    const QString sql =
        QStringLiteral("SELECT CmpName, PName, MdName, IME1, IME2, IME3, IME4, %1, Address, CNIC, "
                       "Contact, Dat, STime, %2 FROM %3 WHERE 1=1%4 ORDER BY Dat DESC, %2 DESC, "
                       "SNO")
            .arg(party, number, searchView(tab), filter.sql);
    ReportLayout layout;
    layout.name = QStringLiteral("rptSearchDev");
    layout.title = QStringLiteral("Device Search ");
    const CardTexts texts = cardTexts(tab);
    // One field per box, in cardBoxes order, so fields and card values line up. Only the Date box
    // (column 11) is formatted as a date.
    for (const auto& [label, column] : cardBoxes()) {
        const QString caption =
            label ? QString::fromLatin1(label) : QString::fromLatin1(texts.partyHeading);
        layout.fields << cardField(caption, column == 11 ? FieldFormat::Date : FieldFormat::Text);
    }
    // The cards are drawn one box a line on every paper.
    layout.pageStyle = DetailStyle::Stacked;
    layout.thermalStyle = DetailStyle::Stacked;
    // The copy keeps the heading and layout from ShowReport; only its rows and columns are
    // replaced below.
    Report found = ShowReport(db, layout, sql, filter.values, heading, values);
    // One card per line: the query's columns laid out in the card's boxes.
    Report r = found;
    r.rows.clear();
    r.columns.clear();
    for (const auto& [label, column] : cardBoxes())
        r.columns << (column >= 0 ? found.columns.value(column)
                                  : QString::fromLatin1(label ? label : texts.partyHeading));
    // Each query row becomes one card. Heading boxes get an empty value and the status box the
    // tab's text. Time goes through timeText, the date keeps its raw value so the Date format
    // applies, and every other box gets reportText of its value.
    for (const QVariantList& row : found.rows) {
        QVariantList card;
        for (const auto& box : cardBoxes()) {
            const int column = box.second;
            if (column == -2)
                card << QString::fromLatin1(texts.status);
            else if (column < 0)
                card << QString();
            else if (column == 12)
                card << timeText(row.value(column));
            else
                card << (column == 11 ? row.value(column)
                                      : QVariant(reportText(row.value(column))));
        }
        r.rows << card;
    }
    return r;
}

Report searchTableReport(Database& db, SearchTab tab, const SearchFilter& filter, const QDate& from,
                         const QDate& to, const ProgramValues& values) {
    const bool purchase = purchaseSide(tab);
    const QString number = purchase ? QStringLiteral("CRD") : QStringLiteral("InvNo");
    const QString rate = purchase ? QStringLiteral("Cost") : QStringLiteral("Sale");
    const QString sql =
        QStringLiteral("SELECT Dat AS Dated, %1, CmpName, MdName, PName, IME1, IME2, Qty, %2, Net "
                       "FROM %3 WHERE 1=1%4 ORDER BY Dat, %1, SNO")
            .arg(number, rate, searchView(tab), filter.sql);
    ReportLayout layout;
    layout.name = QStringLiteral("rptSearchRep");
    switch (tab) {
    case SearchTab::Purchase:
        layout.title = QStringLiteral("Purchase Search Report");
        break;
    case SearchTab::Sale:
        layout.title = QStringLiteral("Sale Search Report");
        break;
    case SearchTab::PurchaseReturn:
        layout.title = QStringLiteral("Purchase Return Search Report");
        break;
    case SearchTab::SaleReturn:
        layout.title = QStringLiteral("Sale Return Search Report");
        break;
    }
    layout.fields = {reportField("Date", 1.25, Qt::AlignLeft, FieldFormat::Date),
                     reportField("Ref#", 0.6, Qt::AlignRight),
                     reportField("Company", 0.9),
                     reportField("Model", 0.9),
                     reportField("Product", 1.5),
                     reportField("IMEI1", 1.5),
                     reportField("IMEI2", 1.5),
                     reportField("Qty", 0.45, Qt::AlignRight, FieldFormat::Number),
                     reportField("Rate", 0.75, Qt::AlignRight, FieldFormat::Number),
                     reportField("Net", 0.85, Qt::AlignRight, FieldFormat::Number)};
    layout.thermalStyle = DetailStyle::Table;
    layout.footer.caption = QStringLiteral("Total:");
    // The count of document numbers gives the number of lines listed, beside the quantity and net
    // sums.
    layout.footer.figures = {
        {Aggregate::Count, 1, 1}, {Aggregate::Sum, 7, 7}, {Aggregate::Sum, 9, 9}};
    // The heading shows the dates the caller passes, so defaults chosen by criteriaOf appear as
    // well.
    layout.headingValues = {
        {QStringLiteral("From  : "), dayText(from) + QStringLiteral("  To : ") + dayText(to)},
        {QStringLiteral("Search By : "), filter.description}};
    // The table report always prints the business heading, whatever the setting.
    return ShowReport(db, layout, sql, filter.values, true, values);
}

Report handsetHistoryReport(Database& db, const QString& imei, const QStringList& rndts,
                            const QDate& today, bool heading, const ProgramValues& values) {
    Report r;
    r.layout.name = QStringLiteral("rptDeviceHistory");
    r.layout.title = QStringLiteral("Handset History");
    r.layout.thermalStyle = DetailStyle::Table;
    r.layout.fields = {reportField("Date", 1.0, Qt::AlignLeft, FieldFormat::Date),
                       reportField("Time", 0.7),
                       reportField("Document", 1.1),
                       reportField("No.", 0.5, Qt::AlignRight),
                       reportField("Party", 1.3),
                       reportField("IMEIs", 2.4),
                       reportField("Qty", 0.5, Qt::AlignRight),
                       reportField("Balance", 0.7, Qt::AlignRight)};
    // The business heading comes first, then the IMEI line and one set of lines per handset key
    // are appended to headingValues.
    headingOf(r, heading, values);
    QList<LabelledValue>& head = r.layout.headingValues;
    head << LabelledValue{QStringLiteral("IMEI:"), imei};
    // A key with no QDevDetail row is skipped. A found key adds name, company, model, the
    // non-empty current IMEIs and, when there is any, the warranty text.
    for (const QString& key : rndts) {
        QSqlQuery q = db.run(QStringLiteral("SELECT PName, CName, MdName, IME1, IME2, IME3, IME4 "
                                            "FROM QDevDetail WHERE RNDT=?"),
                             {key});
        if (!q.next()) continue;
        QStringList imeis;
        // Columns 3 to 6 are the IMEIs. Blanks are dropped, so a handset with two IMEIs reads "a,
        // b".
        for (int i = 3; i < 7; ++i)
            if (!reportText(q.value(i)).isEmpty()) imeis << reportText(q.value(i));
        head << LabelledValue{QStringLiteral("Name:"), reportText(q.value(0))}
             << LabelledValue{QStringLiteral("Company:"), reportText(q.value(1))}
             << LabelledValue{QStringLiteral("Model:"), reportText(q.value(2))}
             << LabelledValue{QStringLiteral("IMEIs now:"), imeis.join(QStringLiteral(", "))};
        // Releases this query's results before HandsetWarranty queries the database.
        q.finish();
        const QString warranty = HandsetWarranty(db, key, today);
        if (!warranty.isEmpty()) head << LabelledValue{QStringLiteral("Warranty:"), warranty};
    }
    // The column names line up with the eight layout fields and with the values pushed for each
    // history line.
    r.columns = {QStringLiteral("Dat"), QStringLiteral("STime"),  QStringLiteral("Document"),
                 QStringLiteral("No"),  QStringLiteral("Party"),  QStringLiteral("IMEIs"),
                 QStringLiteral("Qty"), QStringLiteral("Balance")};
    // One row per history line, in the order HandsetHistory returns them.
    for (const HistoryLine& l : HandsetHistory(db, rndts))
        r.rows << QVariantList{l.date,  l.time,  l.document, l.number,
                               l.party, l.imeis, l.qty,      l.balance};
    return r;
}

namespace {

SearchTab tabOf(const ReportRequest& r) {
    const QString tab = r.params.value(QStringLiteral("Tab")).trimmed().toLower();
    // An empty Tab means Purchase; the names are matched in lower case, so SaleReturn and
    // salereturn are the same.
    if (tab.isEmpty() || tab == QLatin1String("purchase")) return SearchTab::Purchase;
    if (tab == QLatin1String("sale")) return SearchTab::Sale;
    if (tab == QLatin1String("purchasereturn")) return SearchTab::PurchaseReturn;
    if (tab == QLatin1String("salereturn")) return SearchTab::SaleReturn;
    throw ReportParamError(
        QStringLiteral("Tab is Purchase (the default), Sale, PurchaseReturn or SaleReturn."));
}

// The criteria of the command line: the dates (the screen's 90 days when
// not given), and the IMEI or the boxes given by number.
SearchCriteria criteriaOf(Database& db, const ReportRequest& r, bool byImei) {
    SearchCriteria c;
    // To defaults to the request's day and From to 90 days before To. With only To=2021-03-31
    // given, From becomes 2020-12-31.
    c.to = r.optionalDate("To").value_or(r.today);
    c.from = r.optionalDate("From").value_or(c.to.addDays(-90));
    c.byImei = byImei;
    if (byImei) {
        c.imei = r.params.value(QStringLiteral("Imei")).trimmed();
        // An IMEI search needs at least four characters after trimming. It returns before the
        // Type, Category, Company and Model parameters are read.
        if (c.imei.size() < 4) throw ReportParamError(QStringLiteral("Give Imei (4 or more)."));
        return c;
    }
    if (const auto itm = r.optionalNumber("Type")) {
        c.byType = true;
        // Any Type other than 1 picks entry 0.
        c.type = searchTypeEntries().value(*itm == 1 ? 1 : 0);
    }
    // For a box given by number, ticks it and stores the name found for that number followed by
    // the number: name N and number 3 give "N     3". An unknown number still ticks the box, with
    // an empty name.
    auto named = [&](const char* param, const char* sql, bool& ticked, QString& entry) {
        const auto key = r.optionalNumber(param);
        if (!key) return;
        QSqlQuery q = db.run(QString::fromLatin1(sql), {*key});
        ticked = true;
        entry = QStringLiteral("%1     %2")
                    .arg(q.next() ? q.value(0).toString().trimmed() : QString())
                    .arg(*key);
    };
    named("Category", "SELECT CatName FROM Category WHERE CTID=?", c.byCategory, c.category);
    named("Company", "SELECT CName FROM Company WHERE CMP=?", c.byCompany, c.company);
    named("Model", "SELECT MdName FROM DevModels WHERE MdID=?", c.byModel, c.model);
    return c;
}

QList<ReportParam> dateParams() {
    // The defaults named here match those criteriaOf applies when From or To is missing.
    return {{QStringLiteral("From"), QStringLiteral("first day, 2021-03-01 (90 days before To)")},
            {QStringLiteral("To"), QStringLiteral("last day, 2021-03-31 (today)")}};
}

const QString kTabMeaning =
    QStringLiteral("Purchase (the default), Sale, PurchaseReturn or SaleReturn");

} // namespace

void registerSearchReports(ReportRegistry& registry) {
    registry.add(
        QStringLiteral("rptSearchDev"),
        [](Database& db, const ReportRequest& request) {
            // The tab is read before the criteria, so a bad Tab throws before any database lookup.
            const SearchTab tab = tabOf(request);
            const SearchFilter f = searchFilter(db, criteriaOf(db, request, true));
            // The Purchase tab always prints the business heading; the other tabs follow the
            // other-reports setting.
            Report r = deviceCardReport(db, tab, f,
                                        tab == SearchTab::Purchase ||
                                            reportHeadingFlag(db, kOtherReportsHeading),
                                        request.values);
            r.printedOn = request.today;
            return r;
        },
        QList<ReportParam>{{QStringLiteral("Imei"), QStringLiteral("the IMEI searched for")},
                           {QStringLiteral("Tab"), kTabMeaning}} +
            dateParams());
    registry.add(
        QStringLiteral("rptSearchRep"),
        [](Database& db, const ReportRequest& request) {
            // The dates come from the criteria, so the heading shows the defaults when From or To
            // was not given.
            const SearchCriteria c = criteriaOf(db, request, false);
            Report r = searchTableReport(db, tabOf(request), searchFilter(db, c), c.from, c.to,
                                         request.values);
            r.printedOn = request.today;
            return r;
        },
        QList<ReportParam>{{QStringLiteral("Tab"), kTabMeaning},
                           {QStringLiteral("Type"), QStringLiteral("0 handsets, 1 accessories")},
                           {QStringLiteral("Category"), QStringLiteral("category number")},
                           {QStringLiteral("Company"), QStringLiteral("company number")},
                           {QStringLiteral("Model"), QStringLiteral("model number")}} +
            dateParams());
    registry.add(QStringLiteral("rptDeviceHistory"),
                 [](Database& db, const ReportRequest& request) {
                     const QString imei = request.params.value(QStringLiteral("Imei")).trimmed();
                     // This report reads Imei directly rather than through criteriaOf, so the
                     // four-character rule is checked here as well.
                     if (imei.size() < 4)
                         throw ReportParamError(QStringLiteral("Give Imei (4 or more)."));
                     // HandsetKeys gives the handset keys for the IMEI; a key with no details adds
                     // no handset lines to the heading.
                     Report r = handsetHistoryReport(db, imei, HandsetKeys(db, imei), request.today,
                                                     reportHeadingFlag(db, kOtherReportsHeading),
                                                     request.values);
                     r.printedOn = request.today;
                     return r;
                 },
                 {{QStringLiteral("Imei"), QStringLiteral("the IMEI of the handset")}});
}

} // namespace cellstore
