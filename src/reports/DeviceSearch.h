#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/GridQueryModel.h"
#include "database/Money.h"
#include "reports/HandsetTrace.h"
#include "reports/PeriodCriteria.h"
#include "reports/Report.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace cellstore {

// The four tabs of "Search", one per stock document.
enum class SearchTab { Purchase, Sale, PurchaseReturn, SaleReturn };
inline constexpr std::array<SearchTab, 4> kSearchTabs{
    SearchTab::Purchase, SearchTab::Sale, SearchTab::PurchaseReturn, SearchTab::SaleReturn};

// What the "Search" panel is set to. The list boxes hold their entries
// ("Nokia     12"; the type as "0     Mobile Device").
struct SearchCriteria {
    bool byImei = true; // the "IMEI" option; otherwise "Other"
    QString imei;
    bool byType = false, byCategory = false, byCompany = false, byModel = false;
    QString type, category, company, model;
    QDate from, to;
};

// The condition every tab's query gets, its bound values and, for the
// tabular report, the description of the ticked boxes.
struct SearchFilter {
    QString sql;
    QVariantList values;
    QString description;
    QStringList items; // with an IMEI: the handsets it was carried by (HandsetKeys)
};

// The entries of the "Type" list.
QStringList searchTypeEntries();
// The name of a "name     key" entry: the entry without its key, trimmed.
QString entryName(const QString& entry);

// The filter of the criteria: the IMEI (the lines of the handsets that carry
// it in any of their four IMEIs, carried it on a saved line, or had it before
// or after an exchange) or the ticked boxes, and the date range, both days
// included. Throws DbError.
SearchFilter searchFilter(Database& db, const SearchCriteria& criteria);

// The view a tab reads.
QString searchView(SearchTab tab);
// A tab's grid query, newest first.
QString searchGridSql(SearchTab tab, const SearchFilter& filter);

// The quantities of "Over All Quantity Status".
struct QuantityStatus {
    Money purchased, purchaseReturned, sold, saleReturned;
    Money balance() const { return purchased - purchaseReturned - sold + saleReturned; }
};
QuantityStatus searchQuantities(Database& db, const SearchFilter& filter);

// The state and the work of the "Search" screen `frmSearch`: the filter, the
// four tabs' grids and the quantity status, the handset's history and
// warranty for an IMEI, and its two reports.
class DeviceSearch {
public:
    // `mayReport`: both the "Purchase / P. Return" and the "Sale / S.
    // Return" Reports rights.
    DeviceSearch(Database& db, Dialogs& dialogs, const Clock& clock, bool mayReport);

    // Fills the lists, presets the dates (today minus 90 days to today),
    // empties the IMEI and reads the "Other Reports" heading switch.
    void open();
    bool canSearch() const { return mayReport_; }

    SearchCriteria& criteria() { return criteria_; }
    const QStringList& categoryEntries() const { return categories_; }
    const QStringList& companyEntries() const { return companies_; }
    const QStringList& modelEntries() const { return models_; }
    // Choosing a company refills the models (the first one chosen).
    void chooseCompany(const QString& entry);

    // Empties the grids, builds the filter and fills the grids and the
    // status; false (message shown, grids empty) when the IMEI is too short
    // or the user may not search.
    bool search();
    // True after a refusal that puts the cursor back in the IMEI box.
    bool imeiRefused() const { return imeiRefused_; }

    GridQueryModel& grid(SearchTab tab) { return *grids_[static_cast<size_t>(tab)]; }
    const QuantityStatus& status() const { return status_; }
    // For an IMEI: its exchanges and the warranty of the handsets it found,
    // one text a line; empty otherwise.
    const QStringList& traceLines() const { return trace_; }
    // For an IMEI: every document its handset is on, oldest first.
    const QList<HistoryLine>& history() const { return history_; }

    // The report of the shown tab: the device cards with the IMEI option, the
    // tabular report with "Other". Nothing (message shown) when it cannot be
    // made.
    std::optional<Report> report(SearchTab shown, const ProgramValues& values);
    // The handset's history card (after a search by IMEI). Nothing (message
    // shown) when there is nothing to print.
    std::optional<Report> historyReport(const ProgramValues& values);

private:
    bool buildFilter();
    void clearResults();

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    bool mayReport_;
    SearchCriteria criteria_;
    QStringList categories_, companies_, models_;
    bool heading_ = false;
    SearchFilter filter_;
    bool imeiRefused_ = false;
    std::array<std::unique_ptr<GridQueryModel>, 4> grids_;
    QuantityStatus status_;
    QStringList trace_;
    QStringList historyKeys_;
    QList<HistoryLine> history_;
};

} // namespace cellstore
