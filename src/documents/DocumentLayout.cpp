/*
 * Builds the shared layout for the printed lines of a stock document: eight columns where only the
 * price caption varies by kind, a totals footer, no reporting date, and stacked details on the
 * thermal roll.
 */
#include "documents/DocumentLayout.h"

#include "reports/Report.h"

namespace cellstore {

ReportLayout DocumentLinesLayout(const char* name, const char* title, const char* priceCaption) {
    ReportLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.title = QString::fromLatin1(title);
    layout.fields = {reportField("S.No", 0.6, Qt::AlignCenter),
                     reportField("Device Name", 1.7),
                     reportField("Device Model", 1.4),
                     reportField("IME1", 1.9),
                     reportField("IME2", 1.9),
                     reportField("Qty", 0.5, Qt::AlignCenter),
                     reportField(priceCaption, 0.9, Qt::AlignRight, FieldFormat::Number),
                     reportField("Item Net", 1.0, Qt::AlignRight, FieldFormat::Number)};
    layout.footer.caption = QStringLiteral("TOTAL:            Items:");
    // Indices 5 and 7 are the Qty and Item Net positions in the fields above, so reordering the
    // fields means updating these figures too.
    layout.footer.figures = {
        {Aggregate::Count, 2, 0}, {Aggregate::Sum, 5, 5}, {Aggregate::Sum, 7, 7}};
    layout.reportingDate = false;
    layout.thermalStyle = DetailStyle::Stacked;
    return layout;
}

} // namespace cellstore
