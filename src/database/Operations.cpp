/*
 * Runs the shared reads, counts, numbering, locks and file renames the screens use. Each fills
 * fixed table and column names into SQL text and passes a Where's condition and values to
 * Database's select, change or run. ReadValue and ReadLastValue catch DbError and report null, and
 * SaveQuery rethrows after cleaning up; the rest catch nothing. HoldRows and HoldName do nothing
 * on SQLite and take PostgreSQL locks that last until the caller's transaction ends. Sums and next
 * numbers are read through Money, so integer, decimal and text columns are handled alike.
 */
#include "database/Operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cellstore {

namespace {
QVariant cell(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? QVariant() : v;
}
} // namespace

Where KeyIn(const QString& column, const QStringList& keys) {
    QVariantList values;
    values.reserve(keys.size());
    for (const QString& key : keys)
        values << key;
    // One mark per key, bound in list order: {"A","B"} gives "RNDT IN (?,?)" with values A, B.
    return Where(QStringLiteral("%1 IN (%2)").arg(column, Dialect::marks(keys.size())),
                 std::move(values));
}

QVariant ReadValue(Database& db, const QString& table, const QString& field, const Where& where) {
    try {
        Rows q =
            db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(field, table, where.sql),
                      where.values);
        // No row gives 0 while a failure gives null, so callers can tell "nothing matched" from
        // "the query failed".
        if (!q.next()) return QVariant(0);
        return cell(q.query(), 0);
    } catch (const DbError&) {
        return {};
    }
}

QVariant ReadLastValue(Database& db, const QString& table, const QString& field, const Where& where,
                       const QString& order) {
    try {
        Rows q = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                               .arg(field, table, where.sql, order),
                           where.values);
        bool any = false;
        QVariant last;
        while (q.next()) {
            any = true;
            last = cell(q.query(), 0);
        }
        return any ? last : QVariant(0);
    } catch (const DbError&) {
        return {};
    }
}

RowFields ReadRowFields(Database& db, const QString& sql, const QVariantList& values, int n) {
    RowFields fields;
    fields.fill(QString());
    Rows q = db.select(sql, values);
    if (q.next()) {
        // Slots beyond n, beyond ten or beyond the row's columns stay empty; unlike ReadValue,
        // nothing is caught here.
        const int count =
            std::min({n, static_cast<int>(fields.size()), q.query().record().count()});
        for (int i = 0; i < count; ++i)
            fields[static_cast<size_t>(i)] = cell(q.query(), i);
    }
    return fields;
}

int CountRows(Database& db, const QString& table, const Where& where) {
    Rows q = db.select(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where.sql),
                       where.values);
    return q.next() ? q.value(0).toInt() : 0;
}

qint64 NextNumber(Database& db, const QString& table, const QString& field) {
    return NextNumberWhere(db, table, field, Where("1=1"));
}

qint64 NextNumberWhere(Database& db, const QString& table, const QString& field,
                       const Where& where) {
    Rows q =
        db.select(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(field, table, where.sql),
                  where.values);
    // MAX over no rows yields one null row, so an empty table starts at 1; a stored 41 gives 42,
    // and a decimal maximum such as 12.5 rounds to 13, giving 14.
    if (!q.next() || q.value(0).isNull()) return 1;
    return Money::fromVariant(q.value(0)).roundedWhole() + 1;
}

Money SumColumn(Database& db, const QString& sql, const QVariantList& values) {
    Rows q = db.select(sql, values);
    Money sum;
    // Adding through Money keeps the sum exact and throws MoneyRangeError on a huge total rather
    // than wrapping.
    while (q.next())
        sum += Money::fromVariant(q.value(0));
    return sum;
}

QString SumColumnRounded(Database& db, const QString& sql, const QVariantList& values) {
    return QString::number(SumColumn(db, sql, values).roundedWhole());
}

QStringList ListEntries(Database& db, const QString& sql, const QVariantList& values,
                        bool twoColumns, bool blankFirst) {
    QStringList entries;
    Rows q = db.select(sql, values);
    while (q.next()) {
        // The blank is added only when the first row arrives, so an empty result stays an empty
        // list.
        if (entries.isEmpty() && blankFirst) entries << QString();
        if (twoColumns)
            entries << q.value(0).toString().trimmed() + QStringLiteral("     ") +
                           q.value(1).toString().trimmed();
        else
            entries << q.value(0).toString();
    }
    return entries;
}

QStringList ReadColumn(Database& db, const QString& sql, const QVariantList& values) {
    return ListEntries(db, sql, values, false, false);
}

qint64 EntryKey(const QString& entry) {
    const QString t = entry.trimmed();
    qsizetype end = 0;
    // An optional minus and the digits after it are kept: "12     Nokia" gives 12, "-3 x" gives
    // -3, and text without leading digits leaves an empty string, which converts to 0.
    if (end < t.size() && t[end] == QLatin1Char('-')) ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    return t.left(end).toLongLong();
}

QString NewRowKey(Database& db, int length, const QString& table, const QString& secondTable,
                  QRandomGenerator* random) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString digits = QStringLiteral("0123456789");
    QRandomGenerator* rng = random ? random : QRandomGenerator::system();
    const QString other = secondTable.trimmed();
    for (;;) {
        QString key;
        key.reserve(length);
        // The first character is a letter; each later one is a digit or a letter with even odds,
        // so a length of 1 or less gives a single letter.
        key += letters[rng->bounded(26)];
        for (int i = 1; i < length; ++i) {
            if (rng->bounded(2) == 0)
                key += digits[rng->bounded(10)];
            else
                key += letters[rng->bounded(26)];
        }
        // A key found in either table is discarded and a new one drawn; the loop ends only on a
        // key that neither holds.
        if (CountRows(db, table, Where(QStringLiteral("RNDT=?"), {key})) > 0) continue;
        if (!other.isEmpty() && CountRows(db, other, Where(QStringLiteral("RNDT=?"), {key})) > 0)
            continue;
        return key;
    }
}

void HoldRows(Database& db, const QString& table, const QString& keyColumn, const QStringList& keys,
              const QString& condition) {
    if (keys.isEmpty() || db.engine() == Engine::Sqlite) return;
    // The rows are locked as the statement runs (it reads all its rows at
    // once), in key order: two saves that hold some of the same rows take them
    // in the same order, so neither waits for the other forever. NO KEY: a
    // document line that names the row (its foreign key) does not wait.
    QStringList sorted = keys;
    sorted.sort();
    sorted.removeDuplicates();
    // 2,500 keys, for example, go out as three statements of 1,000, 1,000 and 500 keys, in sorted
    // order.
    constexpr qsizetype kChunk = kKeysPerStatement;
    for (qsizetype start = 0; start < sorted.size(); start += kChunk) {
        const Where held = KeyIn(keyColumn, sorted.mid(start, kChunk));
        // The returned rows are not read; running the statement is what takes the locks.
        db.select(
            QStringLiteral(
                "SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %1 COLLATE \"C\" FOR NO KEY UPDATE")
                .arg(keyColumn, table, condition, held.sql),
            held.values);
    }
}

void HoldName(Database& db, const QString& name) {
    if (db.engine() == Engine::Sqlite) return;
    // The advisory lock class of the program's work ("Work"), apart from the
    // counters' names.
    constexpr int kWorkLockClass = 0x576F726B;
    // The two-key form of the transaction-level advisory lock is used, with the name hashed into
    // the second key; the lock is released when the transaction ends.
    db.select(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
              {kWorkLockClass, name});
}

qint64 InsertUnderFreeNumber(Database& db, const QString& table, const QString& numberColumn,
                             qint64 wanted, const QStringList& columns,
                             const QVariantList& values) {
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4) ON CONFLICT (%2) DO NOTHING")
            .arg(table, numberColumn, columns.join(QStringLiteral(", ")),
                 Dialect::marks(columns.size()));
    qint64 number = wanted > 0 ? wanted : NextNumber(db, table, numberColumn);
    // A taken number makes ON CONFLICT skip the row, so no row changes; the number is then
    // recomputed as MAX+1 and tried again: with 20 taken and 25 the highest, the row is stored
    // under 26.
    while (db.change(insert, QVariantList{number} + values) == 0)
        number = NextNumber(db, table, numberColumn);
    return number;
}

QStringList TakeDocumentLines(Database& db, const QString& lineTable, const QString& numberColumn,
                              qint64 number) {
    QStringList items;
    // RETURNING gives one key per deleted line, so an item on two lines comes back twice.
    Rows q = db.select(
        QStringLiteral("DELETE FROM %1 WHERE %2=? RETURNING RNDT").arg(lineTable, numberColumn),
        {number});
    while (q.next())
        items << q.value(0).toString();
    return items;
}

Where ImeiInStockCondition(const QString& imei) {
    return Where(QStringLiteral("(IME1=? OR IME2=? OR IME3=? OR IME4=?) AND Qty>0"),
                 {imei, imei, imei, imei});
}

bool ImeiInStock(Database& db, const QString& imei, const QString& exceptKey) {
    // Asked of Devices directly (QDevDetail lists the same rows) so that each
    // IMEI column's index answers it.
    Where where = ImeiInStockCondition(imei);
    if (!exceptKey.isEmpty()) {
        where.sql += QStringLiteral(" AND RNDT<>?");
        where.values << exceptKey;
    }
    return CountRows(db, QStringLiteral("Devices"), where) > 0;
}

void SaveQuery(Database& db, const QString& name, const QString& sql) {
    db.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
    db.run(QStringLiteral("CREATE VIEW %1 AS %2").arg(name, sql));
    if (db.engine() != Engine::Sqlite) return;
    // SQLite stores a view without checking the tables and columns it names;
    // reading it once makes a view that cannot work fail here, not in a report.
    try {
        // LIMIT 0 makes the engine resolve the view's tables and columns without reading rows.
        db.run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name));
    } catch (const DbError&) {
        // The new view is dropped so that no broken view stays; the old one is already gone by
        // then, and the error goes on to the caller.
        db.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
        throw;
    }
}

void RenameFilesInFolder(const QString& folder, const QString& find, const QString& replacement) {
    QDir dir(folder);
    if (!dir.exists()) return;
    const QString taken = dir.filePath(replacement + QStringLiteral(".jpg"));
    // The target name is cleared before the empty-find check, so it is removed even when nothing
    // is renamed.
    if (QFileInfo::exists(taken)) QFile::remove(taken);
    if (find.isEmpty()) return;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        QString renamed = name;
        renamed.replace(find, replacement, Qt::CaseSensitive);
        if (renamed != name) dir.rename(name, renamed); // a failure is left as it is
    }
}

} // namespace cellstore
