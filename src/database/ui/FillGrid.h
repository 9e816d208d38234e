#pragma once

#include "database/Database.h"

#include <QString>
#include <QVariantList>

class QTableView;

namespace cellstore {

class GridQueryModel;

// Shows the rows of a query in a grid: the running number in the hidden
// column 0, then the query's columns (column 1 narrow, the others 100 pixels
// wide) under their names. Rows are read as the grid scrolls to them. When
// the query fails the grid keeps its header alone and false is returned
// (the error text in the model's lastError()).
//
// The model belongs to the grid; a later call replaces it.
bool FillGrid(QTableView* grid, Database& db, const QString& sql, const QVariantList& values = {});

// The model FillGrid gave the grid, or nullptr.
GridQueryModel* gridModel(QTableView* grid);

namespace grid {
inline constexpr int kFirstColumnWidth = 40; // 600 twips
inline constexpr int kColumnWidth = 100;     // 1500 twips
} // namespace grid

} // namespace cellstore
