#pragma once

#include "database/Database.h"
#include "database/Money.h"

#include <QDate>
#include <QList>

namespace cellstore {

// The figures of a period: what was sold (invoice lines), the profit net of
// returns, what was taken back (sale-return lines) and the cash received
// from customers (ledger receipts of invoices and of the accounts screen).
struct PeriodFigures {
    Money sales, profit, returns, cash;
};

struct DailySales {
    QDate day;
    Money sales;
};

// The figures the dashboard shows at a glance.
struct ShopFigures {
    PeriodFigures today, month;
    qint64 stockUnits = 0;   // items in stock (quantity above 0), summed
    Money stockValue;        // their value at cost
    QList<DailySales> daily; // the last 30 days, oldest first, every day present
};

inline constexpr int kFigureDays = 30;

// Reads the figures as of `today` with a few summing queries. Throws DbError.
ShopFigures ReadShopFigures(Database& db, const QDate& today);

} // namespace cellstore
