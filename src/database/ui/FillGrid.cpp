/*
 * Loads a query's rows into a QTableView through a GridQueryModel that the grid owns, then gives
 * the grid its fixed row height and column widths; gridModel finds that model again.
 */
#include "database/ui/FillGrid.h"

#include "database/GridQueryModel.h"

#include <QHeaderView>
#include <QTableView>

namespace cellstore {

GridQueryModel* gridModel(QTableView* grid) {
    return qobject_cast<GridQueryModel*>(grid->model());
}

bool FillGrid(QTableView* grid, Database& db, const QString& sql, const QVariantList& values) {
    GridQueryModel* model = gridModel(grid);
    // The existing model is reused only when the grid owns it and it reads the same Database;
    // otherwise a new model parented to the grid replaces it.
    if (!model || model->parent() != grid || &model->database() != &db) {
        model = new GridQueryModel(db, grid);
        QAbstractItemModel* old = grid->model();
        grid->setModel(model);
        // Only an old model owned by the grid is deleted, deferred to the event loop; models owned
        // elsewhere stay with their owners.
        if (old && old->parent() == grid) old->deleteLater();
    }
    const bool ok = model->setQuery(sql, values);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setDefaultSectionSize(grid::kColumnWidth);
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnWidth(c, grid::kColumnWidth);
    grid->setColumnHidden(0, true);
    if (model->columnCount() > 1) grid->setColumnWidth(1, grid::kFirstColumnWidth);
    grid->scrollToTop();
    return ok;
}

} // namespace cellstore
