#pragma once

#include "database/DatabaseLocation.h"

#include <QString>
#include <QStringList>

namespace cellstore {

// Logical column types of the schema; each engine names them its own way.
enum class ColumnType {
    Whole,  // 32-bit integer
    Short,  // small integer (also the byte and yes/no columns)
    Money,  // exact amount with four decimals
    Date,   // calendar date
    Time,   // time of day
    Text,   // text of any length
    Text20, // text of at most 20 characters (item keys, IMEIs)
    Blob,   // bytes (the logo picture)
    RowId,  // the hidden row identity of tables that have no key of their own
};

// Every difference between SQLite and PostgreSQL that the program's SQL meets.
class Dialect {
public:
    explicit Dialect(Engine engine) : engine_(engine) {}
    Engine engine() const { return engine_; }

    QString typeName(ColumnType type) const;
    QString beginWrite() const;

    // "col = ?" ignoring letter case (also for letters outside Latin).
    QString equalsIgnoringCase(const QString& column) const;
    // "col like ?" ignoring letter case. Bind a pattern made by
    // containsPattern() or prefixPattern(): the text's own %, _ and \ are
    // matched as themselves (escaped with \).
    QString likeIgnoringCase(const QString& column) const;
    // Condition: the item name of Devices contains the bound text, ignoring case.
    // Served by a trigram index on both engines, so it needs no full scan.
    QString deviceNameContains() const;
    // The bound pattern for deviceNameContains() and likeIgnoringCase(): any
    // text that contains `text` as typed.
    static QString containsPattern(const QString& text);
    // The pattern for likeIgnoringCase(): any text that starts with `text`.
    static QString prefixPattern(const QString& text);
    // `text` with the pattern characters %, _ and the escape \ escaped.
    static QString escapeLike(const QString& text);

    // "?,?,?": the marks of `n` bound values.
    static QString marks(qsizetype n);
    // "insert ... on conflict (key) do update set ..." (both engines speak it).
    static QString upsert(const QString& table, const QStringList& keyColumns,
                          const QStringList& otherColumns);

    // The statement as this engine must see it. On PostgreSQL the column name
    // CTID (category) would fold to the system column ctid, so it is quoted;
    // texts in quotes are left as they are.
    QString adapt(const QString& sql) const;

    // "col1 IS NOT col2" (null-safe inequality).
    QString distinct(const QString& a, const QString& b) const;

private:
    Engine engine_;
};

} // namespace cellstore
