#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/GridQueryModel.h"
#include "reports/PeriodCriteria.h"
#include "reports/Report.h"

#include <QStringList>

#include <optional>

namespace cellstore {

// The state and the work of the two criteria screens: "Sale Report"
// (`frmSaleRep`, sale invoice and sale return lines) and "Purchase Report"
// (`frmPurchRep`, purchase and purchase return lines). Each Show List or
// Report builds the filter afresh from the criteria.
class PeriodReportForm {
public:
    enum class Family { Sale, Purchase };

    // `mayReport`: the user's Reports right of the family's section.
    PeriodReportForm(Database& db, Dialogs& dialogs, const Clock& clock, Family family,
                     bool mayReport);

    Family family() const { return family_; }
    // The kind of lines: the sale screen's "Sale+Return", "Sale", "Return";
    // the purchase screen's "Purchase" (SaleKind::Sale) and "Purchase Return"
    // (SaleKind::Return).
    SaleKind kind() const { return kind_; }
    // Choosing a kind resets the criteria as on opening.
    void choose(SaleKind kind);
    // What opening the screen does: the first kind, the criteria reset.
    void open();

    PeriodCriteria& criteria() { return criteria_; }
    const QStringList& companyEntries() const { return companies_; }
    const QStringList& partyEntries() const { return parties_; }
    bool headingFlag() const { return heading_; }
    bool canReport() const { return mayReport_; }

    // The list: the row number, then the query's columns.
    GridQueryModel& list() { return list_; }
    // Columns of the list the screen does not show (besides none: the row
    // number stays visible on these screens).
    static QList<int> hiddenListColumns(Family family);
    // Fills the list; false when the database refused the query (the list
    // then holds its header alone).
    bool showList();

    // The report for the chosen kind and criteria; `thermal` only on the sale
    // screen. Nothing, with the message shown, when it cannot be made.
    std::optional<Report> report(bool thermal, const ProgramValues& values);

    // Saves the listed lines as a spreadsheet, asking for the file; true when
    // it was written.
    bool saveAsXlsx(const ProgramValues& values);

private:
    void reset();
    bool returns() const { return kind_ == SaleKind::Return; }

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    Family family_;
    bool mayReport_;
    SaleKind kind_;
    PeriodCriteria criteria_;
    QStringList companies_, parties_;
    bool heading_ = false;
    GridQueryModel list_;
};

} // namespace cellstore
