#pragma once

#include "database/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cellstore {

// Which document lines the sale report lists.
enum class SaleKind { SaleAndReturn, Sale, Return };

// The criteria of the sale and purchase report screens: each box that is
// ticked narrows the lines. The list boxes hold their entries as shown
// ("12     Nokia"); the key is the number at the head of the entry.
struct PeriodCriteria {
    bool byDate = false;
    QDate from, to;
    bool byCompany = false;
    QString company;
    bool byParty = false; // the customer (sale) or the supplier (purchase)
    QString party;
    bool byNumber = false; // invoice or card numbers, both ends included
    qint64 fromNo = 0, toNo = 0;
    bool byItemType = false; // sale only
    QString itemType;        // "0       Mobile Device" or "1       Accessory"
};

// A condition with its bound values, appended to a selection.
struct Filter {
    QString sql;
    QVariantList values;
};

// A ticked Company or party box whose list shows no text is unticked.
void settleCriteria(PeriodCriteria& criteria);

// The conditions of the ticked boxes, in the order date, company, party,
// number range, item type; `numberColumn` is InvNo or Crd.
Filter saleFilter(const PeriodCriteria& criteria);
Filter purchaseFilter(const PeriodCriteria& criteria);

// The texts the report heading shows for the criteria.
struct PeriodDescriptions {
    QString date, party, company, number, itemType;
};
PeriodDescriptions describeSale(const PeriodCriteria& criteria);
PeriodDescriptions describePurchase(const PeriodCriteria& criteria);

// The Item Type list of the sale screen.
QStringList itemTypeEntries();

// The entry of one master row as its list shows it ("12     Nokia"); empty
// when there is no such row. `table` is Company, Customer or Supplier.
QString masterEntry(Database& db, const QString& table, qint64 key);

} // namespace cellstore
