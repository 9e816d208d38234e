#pragma once

#include "database/Database.h"
#include "database/Money.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>

// The shared database operations every screen uses. Table and column names
// are the program's own fixed texts; every value a condition compares with
// travels as a bound value (`?` in the condition text).
namespace cellstore {

// A condition with its bound values: {"NBR=?", {20}}.
struct Where {
    QString sql;
    QVariantList values;
    Where(const char* text) : sql(QString::fromLatin1(text)) {}
    Where(QString text, QVariantList vals = {}) : sql(std::move(text)), values(std::move(vals)) {}
};

// "column IN (?,...)" with `keys` as its values.
Where KeyIn(const QString& column, const QStringList& keys);
// At most this many keys go into one KeyIn() of the statements that handle a
// document's items: a 1,000-handset card then costs one statement, not five.
constexpr qsizetype kKeysPerStatement = 1000;

// The first column of the first row (null when that column is empty); 0 when
// the query yields no row; a null value when the query fails. Never throws.
QVariant ReadValue(Database& db, const QString& table, const QString& field, const Where& where);
// The first column of the last row in the given order; 0 when no row; null on failure.
QVariant ReadLastValue(Database& db, const QString& table, const QString& field, const Where& where,
                       const QString& order);

// Ten slots; ReadRowFields empties all of them, then fills 0..n-1 from the first row.
using RowFields = std::array<QVariant, 10>;
RowFields ReadRowFields(Database& db, const QString& sql, const QVariantList& values, int n);

int CountRows(Database& db, const QString& table, const Where& where);
// The highest value + 1 (1 for an empty table or no matching row).
qint64 NextNumber(Database& db, const QString& table, const QString& field);
qint64 NextNumberWhere(Database& db, const QString& table, const QString& field,
                       const Where& where);

// The exact sum of the first column over all rows; values that are not
// numbers (empty ones included) count as 0.
Money SumColumn(Database& db, const QString& sql, const QVariantList& values = {});
// The same sum as text, rounded to a whole number (halves away from zero).
QString SumColumnRounded(Database& db, const QString& sql, const QVariantList& values = {});

// The entries of a list box: "key     name" with the two-column flag, the
// first column as it is otherwise; a blank entry first when asked (and rows exist).
QStringList ListEntries(Database& db, const QString& sql, const QVariantList& values,
                        bool twoColumns, bool blankFirst);
// The first column of every row, as it is.
QStringList ReadColumn(Database& db, const QString& sql, const QVariantList& values = {});
// The key at the head of a list entry ("12     Nokia" gives 12); 0 when none.
qint64 EntryKey(const QString& entry);

// A new item key: a capital letter, then capital letters or digits, each
// drawn uniformly; never one that `table` or `secondTable` already holds.
QString NewRowKey(Database& db, int length, const QString& table, const QString& secondTable,
                  QRandomGenerator* random = nullptr);

// Holds the rows of `table` whose `keyColumn` is one of `keys` until the
// transaction ends, so another connection changing them at the same moment
// waits for it; `condition` narrows the rows further ("ITM=0"). The rows are
// taken in key order. On SQLite a writing transaction already keeps every
// other writer out, so nothing is done.
void HoldRows(Database& db, const QString& table, const QString& keyColumn, const QStringList& keys,
              const QString& condition);

// Holds the lock called `name` until the transaction ends, so another
// connection asking for it at the same moment waits until then. On SQLite a
// writing transaction already keeps every other writer out, so nothing is
// done.
void HoldName(Database& db, const QString& name);

// Inserts a document's header row under number `wanted` (the next free one
// when `wanted` is 0), or under the next free number when another
// workstation saved `wanted` meanwhile; returns the number it was stored
// under. `columns` and `values` are the row's other columns. The insert waits
// for a workstation storing the same number at this moment and then tries the
// next one.
qint64 InsertUnderFreeNumber(Database& db, const QString& table, const QString& numberColumn,
                             qint64 wanted, const QStringList& columns, const QVariantList& values);

// Deletes the lines of saved document `number` from `lineTable` (its number
// in `numberColumn`) and returns the keys (RNDT) of their items, so that the
// stock of items taken off a changed document can be counted again.
QStringList TakeDocumentLines(Database& db, const QString& lineTable, const QString& numberColumn,
                              qint64 number);

// True when a device in stock (Qty > 0) carries the IMEI in any of its four
// IMEI columns; the device keyed `exceptKey` is not counted.
bool ImeiInStock(Database& db, const QString& imei, const QString& exceptKey = QString());
// The condition on Devices that ImeiInStock counts with (its query plan is tested).
Where ImeiInStockCondition(const QString& imei);

// Replaces the view `name` with one whose text is `sql`.
void SaveQuery(Database& db, const QString& name, const QString& sql);

// Gives every file in `folder` whose name contains `find` that text replaced by
// `replacement`; a file already named replacement + ".jpg" is removed first.
// Errors are ignored file by file.
void RenameFilesInFolder(const QString& folder, const QString& find, const QString& replacement);

} // namespace cellstore
