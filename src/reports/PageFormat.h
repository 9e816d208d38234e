#pragma once

#include "reports/ReportLayout.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <optional>

namespace cellstore {

inline constexpr double kPointsPerMm = 72.0 / 25.4;

// The paper and margins of a page format, in points (1/72 inch). A thermal
// roll has no fixed height: its page is as long as what is printed on it, up
// to `paper.height()`.
struct PageGeometry {
    QSizeF paper;
    QMarginsF margins;
    bool continuous = false;
    double contentWidth() const { return paper.width() - margins.left() - margins.right(); }
};

PageGeometry pageGeometry(PageFormat format);

// A page layout of the given paper size with no margins of its own (the
// renderer keeps its margins inside the page).
QPageLayout pageLayoutFor(const QSizeF& paperPoints);

// "A4", "Letter", "Legal", "Thermal" (any case; "80mm" also names the roll).
std::optional<PageFormat> pageFormatFromName(const QString& name);

} // namespace cellstore
