#pragma once

#include "database/Dialect.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cellstore::schema {

struct ColumnDef {
    QString name;
    ColumnType type;
    QString extra; // "NOT NULL", "DEFAULT 0", ... (the same on both engines)
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList constraints; // PRIMARY KEY / FOREIGN KEY clauses (the same on both engines)
};

// Every table of the shop's database, in an order in which each table comes
// after the tables its foreign keys name.
const std::vector<TableDef>& tables();
const TableDef* findTable(const QString& name);

// CREATE TABLE IF NOT EXISTS for one table on one engine.
QString createTableSql(const TableDef& table, const Dialect& dialect);
// The column's definition for ALTER TABLE ... ADD COLUMN.
QString columnSql(const ColumnDef& column, const Dialect& dialect);

// Index definitions: CREATE INDEX IF NOT EXISTS statements.
QStringList indexStatements(const Dialect& dialect);

} // namespace cellstore::schema
