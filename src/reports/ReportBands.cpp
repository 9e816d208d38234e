/*
 * Turns a report's rows into the ordered bands the canvas prints and works out the footer figures.
 * buildBands walks the rows once, comparing each with the row before to find the outermost group
 * whose key changed. Groups from that level inward are closed with footers, innermost first, and
 * reopened with headings, outermost first, before the row's detail. Footers carry their figures
 * already as text, and the report footer and the visible blocks follow the last row; only the
 * first three group levels take part.
 */
#include "reports/ReportBands.h"

#include "database/Money.h"

#include <algorithm>

namespace cellstore {

namespace {

QVariant cell(const Report& report, int row, int column) {
    const QVariantList& r = report.rows[row];
    // A column outside the row gives an invalid QVariant, which formatValue shows as empty; the
    // row index itself must be in range.
    return column >= 0 && column < r.size() ? r[column] : QVariant();
}

// The footer's figures over the rows first..last (inclusive).
QStringList figuresOf(const Report& report, const ReportFooter& footer, int first, int last) {
    QStringList texts;
    for (const FooterFigure& f : footer.figures) {
        if (f.what == Aggregate::Count) {
            // Count counts detail rows: rows 3 to 7 give 5.
            texts << QString::number(last - first + 1);
            continue;
        }
        Money sum;
        // Sums read the figure's source column, but the format comes from its display column; a
        // display column outside the fields falls back to Text and the plain Money text.
        for (int r = first; r <= last; ++r)
            sum += Money::fromVariant(cell(report, r, f.source));
        const FieldFormat format = f.column >= 0 && f.column < report.layout.fields.size()
                                       ? report.layout.fields[f.column].format
                                       : FieldFormat::Text;
        const bool asNumber = format == FieldFormat::Number || format == FieldFormat::Decimal;
        texts << (asNumber ? moneyText(sum, format) : sum.toString());
    }
    return texts;
}

// The first group level whose key differs between two rows; `levels` when none does.
int firstChangedLevel(const Report& report, int a, int b) {
    const auto& groups = report.layout.groups;
    for (int level = 0; level < groups.size(); ++level)
        if (cell(report, a, groups[level].keyColumn) != cell(report, b, groups[level].keyColumn))
            return level;
    // Levels past the third are compared too; buildBands clamps the result to its own level count.
    return static_cast<int>(groups.size());
}

} // namespace

QString fieldText(const Report& report, int row, int field) {
    const FieldFormat format = field < report.layout.fields.size()
                                   ? report.layout.fields[field].format
                                   : FieldFormat::Text;
    return formatValue(cell(report, row, field), format);
}

QString footerCaption(const Report& report, const ReportBand& band) {
    const ReportLayout& layout = report.layout;
    const ReportFooter& footer =
        band.kind == ReportBand::GroupFooter ? layout.groups[band.level].footer : layout.footer;
    // The report footer, and a group footer without a caption column, show the caption alone.
    if (band.kind != ReportBand::GroupFooter || footer.captionColumn < 0) return footer.caption;
    // For a group footer band.row is the group's first row, so the caption takes that row's value.
    return footer.caption + fieldText(report, band.row, footer.captionColumn);
}

QList<ReportBand> buildBands(const Report& report) {
    const ReportLayout& layout = report.layout;
    // Groups after the third are ignored.
    const int levels = std::min(3, static_cast<int>(layout.groups.size()));
    const int rowCount = static_cast<int>(report.rows.size());
    QList<ReportBand> bands;
    bands.reserve(rowCount + 8);

    // groupStart[level] holds the first row of the group now open at each level.
    QList<int> groupStart(levels, 0);
    auto closeGroups = [&](int fromLevel, int lastRow) {
        // Innermost first, so a level-2 footer comes before the level-1 footer it sits in; a level
        // whose footer is hidden still ends but adds no band.
        for (int level = levels - 1; level >= fromLevel; --level) {
            const ReportFooter& footer = layout.groups[level].footer;
            if (!footer.shown()) continue;
            bands.append({ReportBand::GroupFooter, level, groupStart[level], 0,
                          figuresOf(report, footer, groupStart[level], lastRow)});
        }
    };
    for (int r = 0; r < rowCount; ++r) {
        int opened = 0;
        if (r > 0) {
            // With two group keys, a row that differs from the one before only in the second key
            // gives 1: the level-1 footer closes over rows groupStart[1] to r-1 and a level-1
            // heading opens at r. With no key changed, opened equals levels and nothing closes or
            // opens.
            opened = std::min(levels, firstChangedLevel(report, r - 1, r));
            if (opened < levels) closeGroups(opened, r - 1);
        }
        // On the first row `opened` stays 0, so every level gets a heading.
        for (int level = opened; level < levels; ++level) {
            groupStart[level] = r;
            bands.append({ReportBand::GroupHeading, level, r, 0, {}});
        }
        bands.append({ReportBand::Detail, 0, r, 0, {}});
    }
    // After the last row every still-open group closes; with no rows there is nothing to close.
    if (rowCount > 0) closeGroups(0, rowCount - 1);
    if (layout.footer.shown())
        bands.append(
            {ReportBand::ReportFooter, 0, 0, 0, figuresOf(report, layout.footer, 0, rowCount - 1)});
    // Visible blocks come after all data, in layout order.
    for (int b = 0; b < layout.blocks.size(); ++b)
        if (layout.blocks[b].visible) bands.append({ReportBand::Block, 0, 0, b, {}});
    return bands;
}

} // namespace cellstore
