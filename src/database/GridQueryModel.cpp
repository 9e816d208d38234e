/*
 * Shows a query's rows in a grid that is read one page at a time. setQuery() clears everything and
 * reads the first page together with the column captions. fetchMore() appends later pages by
 * running the statement again at a larger OFFSET, and atEnd_ records whether the last page came
 * back short. data() and headerData() put a numbering column 0 in front of the query's columns, so
 * query column i sits at grid column i + 1. totalRowCount() counts the whole result once, by a
 * COUNT(*) wrapper unless every row is already held.
 */
#include "database/GridQueryModel.h"

#include "database/schema/Tables.h"

#include <QDate>
#include <QFont>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cellstore {

namespace {
const QString kNumberCaption = QStringLiteral("S.NO");

// Trailing semicolons must go because the statement is wrapped as a subquery or gets LIMIT
// appended; "SELECT 1 ;;" becomes "SELECT 1".
QString withoutTrailingSemicolons(QString sql) {
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

// PostgreSQL folds unquoted names to lower case and SQLite keeps them as
// typed; on both the grid shows an alias as the statement spells it and a
// column as its table defines it.
QString captionAsWritten(const QString& field, const QString& sql) {
    // The field name is escaped so that a character such as $ is matched as itself.
    const QString name = QRegularExpression::escape(field);
    // An alias written "as Name" or "as \"Name\"" wins first; the lookahead stops "Total" from
    // matching the start of "Totals".
    const QRegularExpression alias(QStringLiteral("\\bas\\s+\"?(%1)\"?(?![\\w$])").arg(name),
                                   QRegularExpression::CaseInsensitiveOption);
    if (const auto m = alias.match(sql); m.hasMatch()) return m.captured(1);
    // Next comes the spelling of the first schema column with that name, ignoring case. After
    // that, any word of the statement spelled that way is used, and last of all the driver's own
    // field name.
    for (const auto& table : schema::tables())
        for (const auto& column : table.columns)
            if (column.name.compare(field, Qt::CaseInsensitive) == 0) return column.name;
    const QRegularExpression word(QStringLiteral("(?<![\\w$])(%1)(?![\\w$])").arg(name),
                                  QRegularExpression::CaseInsensitiveOption);
    if (const auto m = word.match(sql); m.hasMatch()) return m.captured(1);
    return field;
}

// "150.0000" -> "150", "12.5000" -> "12.5".
QString trimmedDecimal(QString text) {
    // Text without a point is left whole, so "1500" is not cut to "15".
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Date values are formatted as dd-MMM-yyyy, exact-decimal text is trimmed, and every other value
// passes through unchanged.
QVariant shownValue(const QVariant& value, bool exactDecimal) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd-MMM-yyyy"));
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // SQLite keeps dates as ISO text.
        static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        // Text shaped like yyyy-mm-dd that is not a real day stays as it was typed.
        if (isoDate.match(text).hasMatch()) {
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (date.isValid()) return date.toString(QStringLiteral("dd-MMM-yyyy"));
        }
        if (exactDecimal) return trimmedDecimal(text);
    }
    return value;
}
} // namespace

GridQueryModel::GridQueryModel(Database& db, QObject* parent)
    : QAbstractTableModel(parent), db_(db) {}

bool GridQueryModel::setQuery(const QString& sql, const QVariantList& values) {
    beginResetModel();
    sql_ = withoutTrailingSemicolons(sql);
    values_ = values;
    columns_.clear();
    exactDecimal_.clear();
    rows_.clear();
    total_.reset();
    lastError_.clear();
    QList<QVariantList> page;
    // The first page goes into a local list, so a failure leaves rows_ empty.
    const bool ok = readPage(0, page, /*readHeader=*/true);
    if (ok) {
        rows_ = std::move(page);
    } else {
        // The header may already be filled when the failure came later, so it is cleared to leave
        // the "S.NO" column alone. total_ is set to 0 so totalRowCount() runs no count.
        columns_.clear();
        exactDecimal_.clear();
        atEnd_ = true;
        total_ = 0;
    }
    endResetModel();
    return ok;
}

QString GridQueryModel::pageSql(qsizetype offset) const {
    // One row more than a page tells whether another page follows.
    const QString limit =
        QStringLiteral(" LIMIT %1 OFFSET %2").arg(kPageSize + 1).arg(static_cast<qint64>(offset));
    static const QRegularExpression hasLimit(QStringLiteral("\\blimit\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A statement that already has a LIMIT is wrapped as a subquery, so the paging LIMIT applies
    // to its result instead of clashing with it.
    if (hasLimit.match(sql_).hasMatch())
        return QStringLiteral("SELECT * FROM (%1) AS grid_rows").arg(sql_) + limit;
    return sql_ + limit;
}

bool GridQueryModel::readPage(qsizetype offset, QList<QVariantList>& into, bool readHeader) {
    try {
        QSqlQuery q = db_.run(pageSql(offset), values_);
        const QSqlRecord record = q.record();
        const int n = record.count();
        if (readHeader) {
            for (int i = 0; i < n; ++i) {
                const QSqlField field = record.field(i);
                columns_ << captionAsWritten(field.name(), sql_);
                // A column the driver types as Double is marked; later its text values are trimmed
                // and aligned right like numbers.
                exactDecimal_ << (field.metaType().id() == QMetaType::Double);
            }
        }
        qsizetype read = 0;
        while (q.next()) {
            // The extra row still counts in `read`, so 501 rows read leave atEnd_ false.
            if (++read > kPageSize) break;
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            into << row;
        }
        // The result is released before returning, so no result set stays open on the shared
        // connection.
        q.finish();
        atEnd_ = read <= kPageSize;
        return true;
    } catch (const DbError& e) {
        lastError_ = e.text();
        atEnd_ = true;
        return false;
    }
}

qint64 GridQueryModel::totalRowCount() {
    if (!total_) {
        if (atEnd_) {
            // Once every row is held, the count is simply rows_.size(), with no statement run.
            total_ = rows_.size();
        } else {
            try {
                QSqlQuery q = db_.run(
                    QStringLiteral("SELECT COUNT(*) FROM (%1) AS grid_count").arg(sql_), values_);
                total_ = q.next() ? q.value(0).toLongLong() : rows_.size();
            } catch (const DbError& e) {
                lastError_ = e.text();
                // total_ stays unset, so the next call tries the count again.
                return rows_.size();
            }
        }
    }
    return *total_;
}

void GridQueryModel::fetchAll() {
    while (canFetchMore())
        fetchMore();
}

int GridQueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridQueryModel::columnCount(const QModelIndex& parent) const {
    // Plus one for the numbering column; a failed query still gives one column.
    return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
}

QVariant GridQueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const int column = index.column();
    const QVariantList& row = rows_[index.row()];
    // Grid columns run from 1 to row.size() for the values, so only a larger index is out of
    // range.
    if (column > row.size()) return {};
    const QVariant value = column == 0 ? QVariant() : row[column - 1];
    if (role == Qt::TextAlignmentRole) {
        // Numbers to the right, text to the left.
        const bool number =
            column == 0 || value.isNull() || isNumber(value) ||
            (exactDecimal_.value(column - 1) && value.typeId() == QMetaType::QString);
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (column == 0) return index.row() + 1;
    if (value.isNull()) return 0;
    return role == Qt::DisplayRole ? shownValue(value, exactDecimal_.value(column - 1)) : value;
}

QVariant GridQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section columns_.size() is the last query column because of the shift, hence > and not >=.
    if (section < 0 || section > columns_.size()) return {};
    if (role == Qt::DisplayRole) return section == 0 ? kNumberCaption : columns_[section - 1];
    if (role == Qt::FontRole && section == 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

bool GridQueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_;
}

void GridQueryModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || atEnd_) return;
    QList<QVariantList> page;
    // A failed or empty read leaves the rows as they were. readPage has then set atEnd_, so
    // canFetchMore() stops asking for more.
    if (!readPage(rows_.size(), page, /*readHeader=*/false) || page.isEmpty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.append(std::move(page));
    endInsertRows();
}

} // namespace cellstore
