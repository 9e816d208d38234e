#pragma once

#include "reports/Report.h"

#include <QList>
#include <QStringList>

namespace cellstore {

// One horizontal slice of a report below the page heading, in print order.
struct ReportBand {
    enum Kind { GroupHeading, Detail, GroupFooter, ReportFooter, Block };
    Kind kind = Detail;
    int level = 0;       // group level (GroupHeading, GroupFooter)
    int row = 0;         // detail row; the group's first row (GroupHeading)
    int block = 0;       // index into the layout's blocks (Block)
    QStringList figures; // footer figures, in the order of the footer's figures
};

// The bands of a report: per row the group headings that
// start there, the detail, the group footers that end there; the report
// footer; the visible blocks. Sums are exact; counts count detail rows.
QList<ReportBand> buildBands(const Report& report);

// The caption of a footer band: the footer's caption, for a group footer
// followed by its caption column's value in the group's first row.
QString footerCaption(const Report& report, const ReportBand& band);

// The value a detail box shows: the row's column at the box's position.
QString fieldText(const Report& report, int row, int field);

} // namespace cellstore
