#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <Qt>

#include <functional>

namespace cellstore {

// A grid as a spreadsheet sees it: the column headers, each column's
// alignment, and the rows' values (numbers stay numbers, anything else is
// written as its text).
struct SheetGrid {
    QStringList headers;
    QList<Qt::Alignment> align; // per column; missing ones are general
    QList<QVariantList> rows;
};

// Progress while writing: cells written so far, of `total` (rows x columns).
using ExportProgress = std::function<void(int done, int total)>;

// Writes `grid` as a workbook of one sheet into `path`: row 1 the headers in
// bold with a thin border, then one row per grid row with hairline borders,
// each column as wide as its longest text and aligned like the grid's.
// Returns an empty text on success, otherwise what went wrong.
QString WriteSheet(const QString& path, const SheetGrid& grid, const ExportProgress& progress = {});

} // namespace cellstore
