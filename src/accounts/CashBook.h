#pragma once

#include "base/ProgramValues.h"
#include "database/GridQueryModel.h"
#include "database/Money.h"
#include "reports/Report.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace cellstore {

// The five parts of the cash book a user can tick.
struct CashBookParts {
    bool purchasePayments = true;
    bool saleRecovery = true;
    bool purchaseReturn = true;
    bool saleReturn = true;
    bool expenses = true;
    bool any() const {
        return purchasePayments || saleRecovery || purchaseReturn || saleReturn || expenses;
    }
};

// The cash book's totals: signed, positive for cash in. An unticked line is none.
struct CashBookTotals {
    std::optional<Money> purchase, sale, purchaseReturn, saleReturn, expenses;
    Money net() const;
};

// The "Cash Book" screen without its widgets: the cash that came in and went
// out over a period, taken from the customer and supplier ledgers by their
// location codes and from the expenses. There is no cash table.
class CashBook {
public:
    // Columns of the purchase and sale grids (after the hidden row number 0);
    // the part and row key columns order the rows and are not shown.
    enum Column {
        TypCol = 1,
        RefCol,
        DateCol,
        KeyCol,
        NameCol,
        AddressCol,
        DetailsCol,
        AmountCol,
        PartCol,
        RowKeyCol
    };

    CashBook(Database& db, const QDate& today);
    ~CashBook();

    QDate from, to; // both today at opening
    CashBookParts parts;

    // Refills the three grids and their totals (opening, a date changed, a box ticked).
    void refresh();
    GridQueryModel& purchases() { return *purchases_; }
    GridQueryModel& sales() { return *sales_; }
    GridQueryModel& expenses() { return *expenses_; }
    // The grids' totals, as the screen shows them: whole numbers.
    Money purchaseTotal() const { return purchaseTotal_; }
    Money saleTotal() const { return saleTotal_; }
    Money expenseTotal() const { return expenseTotal_; }
    Money netAmount() const { return purchaseTotal_ + saleTotal_ + expenseTotal_; }

    // The five totals of the reports, counted again.
    CashBookTotals totals();
    Report summaryReport(const ProgramValues& values);
    // None when nothing is ticked ("No record to print.").
    std::optional<Report> detailReport(const ProgramValues& values);

private:
    Database& db_;
    std::unique_ptr<GridQueryModel> purchases_, sales_, expenses_;
    Money purchaseTotal_, saleTotal_, expenseTotal_;
};

} // namespace cellstore
