#pragma once

#include "database/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cellstore {

// Writes many rows into one table with multi-row VALUES statements, kept
// prepared by the data layer, so each batch costs one round trip
// (PostgreSQL) or one statement step (SQLite) instead of one per row.
class BulkInsert {
public:
    BulkInsert(Database& db, QString table, QStringList columns);
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, its values in the order of the columns.
    void add(const QVariantList& row);
    // Writes the rows still waiting. Call before the transaction commits.
    void finish();

private:
    QString statement(int rows) const;
    void write();

    Database& db_;
    QString table_;
    QStringList columns_;
    int batchRows_;
    QVariantList pending_;
    int pendingRows_ = 0;
};

// After a bulk load into `tables`: on PostgreSQL their planner statistics are
// brought up to date at once rather than when autovacuum comes by (only the
// named tables: the shop's role may not analyze the server's shared
// catalogues). SQLite plans without them.
void RefreshStatistics(Database& db, const QStringList& tables);

} // namespace cellstore
