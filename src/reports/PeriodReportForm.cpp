/*
 * Drives the Sale Report and Purchase Report screens from one object whose family is fixed at
 * construction. choose() sets the kind of lines and calls reset(), which reloads the company and
 * party lists, restores the default criteria and reads the last document number and the heading
 * flag. The list, the report and the spreadsheet all read criteria_ afterwards. showList() and
 * report() first call settleCriteria, so each filter is built from the criteria as they stand at
 * that moment. saveAsXlsx asks for the file before it builds the report, so a dialog that returns
 * no name runs no query.
 */
#include "reports/PeriodReportForm.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "reports/ReportXlsx.h"
#include "reports/SaleReports.h"

#include <QDir>

namespace cellstore {

// kind_ starts at the kind open() would choose, so kind() is meaningful before the screen is
// opened; list_ reads from the same database as the form.
PeriodReportForm::PeriodReportForm(Database& db, Dialogs& dialogs, const Clock& clock,
                                   Family family, bool mayReport)
    : db_(db), dialogs_(dialogs), clock_(clock), family_(family), mayReport_(mayReport),
      kind_(family == Family::Sale ? SaleKind::SaleAndReturn : SaleKind::Sale), list_(db) {}

void PeriodReportForm::open() {
    choose(family_ == Family::Sale ? SaleKind::SaleAndReturn : SaleKind::Sale);
}

void PeriodReportForm::choose(SaleKind kind) {
    // The purchase screen has no combined kind: a SaleAndReturn request there becomes Sale, which
    // that screen shows as "Purchase".
    kind_ = family_ == Family::Purchase && kind == SaleKind::SaleAndReturn ? SaleKind::Sale : kind;
    reset();
}

void PeriodReportForm::reset() {
    const bool sale = family_ == Family::Sale;
    companies_ = ListEntries(db_, QStringLiteral("Select CMP,CName from Company order by CName"),
                             {}, true, false);
    parties_ = ListEntries(db_,
                           sale ? QStringLiteral("Select CID,CName from Customer order by CName")
                                : QStringLiteral("Select SID,SName from Supplier order by SName"),
                           {}, true, false);
    const QDate today = clock_.today();
    // Each choose() discards the earlier criteria; only the defaults set below remain.
    criteria_ = PeriodCriteria{};
    // Only the sale screen starts with its date box ticked; the purchase screen starts with every
    // box unticked.
    criteria_.byDate = sale;
    // The default range is the current month so far: on the 17th of a month it runs from the 1st
    // to the 17th.
    criteria_.from = QDate(today.year(), today.month(), 1);
    criteria_.to = today;
    // QStringList::value(0) gives an empty string when the table has no rows, where first() would
    // need a non-empty list.
    criteria_.company = companies_.value(0);
    criteria_.party = parties_.value(0);
    criteria_.itemType = itemTypeEntries().first();
    // The number range runs up to the last saved document of the chosen kind.
    QString table;
    // Only the Sale kind reads InvM; both Return and SaleAndReturn take their number range from
    // InvR.
    if (sale)
        table = kind_ == SaleKind::Sale ? QStringLiteral("InvM") : QStringLiteral("InvR");
    else
        table = returns() ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
    const QString column = sale ? QStringLiteral("InvNo") : QStringLiteral("Crd");
    const qint64 last = ReadLastValue(db_, table, column, Where("1=1"), column).toLongLong();
    criteria_.toNo = last;
    // The range covers up to 100 numbers below the last one: a last of 350 gives 250 to 350, a
    // last of 60 gives 1 to 60, and a last of 0 gives 1 to 0.
    criteria_.fromNo = last > 100 ? last - 100 : 1;
    heading_ = reportHeadingFlag(db_, sale ? info::kSaleReports : info::kPurchaseReports);
}

QList<int> PeriodReportForm::hiddenListColumns(Family family) {
    // The trailing columns only keep the order of tied lines fixed.
    return family == Family::Sale ? QList<int>{9, 10} : QList<int>{9};
}

bool PeriodReportForm::showList() {
    // Empty Company or party boxes are unticked here, on every call, so the filter below only sees
    // boxes that carry text.
    settleCriteria(criteria_);
    if (family_ == Family::Sale) {
        QVariantList values;
        const QString sql = saleSql(kind_, SaleUse::List, saleFilter(criteria_), values);
        return list_.setQuery(sql, values);
    }
    const Filter filter = purchaseFilter(criteria_);
    // The purchase filter's bound values go to the list unchanged, beside the SQL built around its
    // condition.
    return list_.setQuery(purchaseSql(returns(), filter), filter.values);
}

std::optional<Report> PeriodReportForm::report(bool thermal, const ProgramValues& values) {
    // Without the Reports right nothing is built and no message is shown.
    if (!mayReport_) return std::nullopt;
    settleCriteria(criteria_);
    try {
        Report r = family_ == Family::Sale
                       ? saleReport(db_, kind_, criteria_, thermal, heading_, values)
                       : purchaseReport(db_, returns(), criteria_, heading_, values);
        // The reporting date is stamped from the clock here, after the family's builder returns.
        r.printedOn = clock_.today();
        return r;
    } catch (const DbError& e) {
        if (family_ == Family::Sale)
            dialogs_.message(QStringLiteral("Set Printer page to A4 and then Try."),
                             QStringLiteral("Printer Page Size"), MessageIcon::Information);
        else
            dialogs_.message(e.text(), QStringLiteral("Error"), MessageIcon::Error);
    }
    return std::nullopt;
}

bool PeriodReportForm::saveAsXlsx(const ProgramValues& values) {
    if (!mayReport_) return false;
    const QString suggested = family_ == Family::Sale ? QStringLiteral("Sale Report.xlsx")
                                                      : QStringLiteral("Purchase Report.xlsx");
    const QString file = dialogs_.saveFile(QStringLiteral("Save as Spreadsheet"), suggested,
                                           QStringLiteral("Spreadsheets (*.xlsx)"));
    // An empty file name ends the save before any query runs.
    if (file.isEmpty()) return false;
    // report() has already shown its own message when it gives nothing, so none is added here.
    const std::optional<Report> r = report(false, values);
    if (!r) return false;
    QString why;
    if (!writeReportXlsx(*r, file, &why)) {
        // trimmed() drops the trailing space left when `why` is empty.
        dialogs_.message(QStringLiteral("%1 cannot be written. %2")
                             .arg(QDir::toNativeSeparators(file), why)
                             .trimmed(),
                         QStringLiteral("Save"), MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace cellstore
