#pragma once

#include "database/Database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace cellstore {

// The rows of a query as a grid: column 0 holds the running number 1, 2, 3 ...
// under the header "S.NO", columns 1.. the query's columns under their names.
// An empty (null) value is shown as 0.
//
// Rows are read page by page (LIMIT/OFFSET) as the grid asks for them, so a
// query over hundreds of thousands of rows opens at once. Each page is read
// and closed before the call returns: no result set stays open on the shared
// connection. Each page runs the query again, so a query whose result can
// be longer than one page orders by a unique key (rows that tie in the order
// may otherwise come back on two pages or on none).
class GridQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 500;

    explicit GridQueryModel(Database& db, QObject* parent = nullptr);

    // Runs the query and reads its first page. When the query fails the grid
    // holds the header "S.NO" alone, lastError() tells why and false is returned.
    bool setQuery(const QString& sql, const QVariantList& values = {});
    const QString& lastError() const { return lastError_; }
    Database& database() const { return db_; }

    // How many rows the whole query yields; counted once, when first asked.
    qint64 totalRowCount();
    // Reads every remaining page.
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the text the grid shows (dates as dd-MMM-yyyy); EditRole:
    // the value itself. Both give 0 for an empty value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    // Reads up to kPageSize rows from `offset` into `into`; false on failure.
    bool readPage(qsizetype offset, QList<QVariantList>& into, bool readHeader);
    QString pageSql(qsizetype offset) const;

    Database& db_;
    QString sql_;
    QVariantList values_;
    QStringList columns_;
    QList<bool> exactDecimal_; // columns whose numbers arrive as exact decimal text
    QList<QVariantList> rows_;
    bool atEnd_ = true;
    std::optional<qint64> total_;
    QString lastError_;
};

} // namespace cellstore
