/*
 * Writes a report as CSV by walking the same bands the printed report uses, one add() line per
 * band, with every cell passed through quoted(). Only visible fields become columns. `shown` maps
 * a CSV column position to a field index and is used both for detail cells and for placing footer
 * figures.
 */
#include "reports/ReportCsv.h"

#include "reports/ReportBands.h"

#include <QRegularExpression>

namespace cellstore {

namespace {
// Quotes a cell containing a quote, comma, CR or LF, or one with leading or trailing spaces, so
// readers keep the spaces. Inner quotes are doubled: a"b becomes "a""b". An empty value stays
// unquoted.
QString quoted(const QString& value) {
    static const QRegularExpression special(QStringLiteral("[\",\\r\\n]"));
    if (!value.contains(special) && value.trimmed() == value) return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

void add(QString& out, const QStringList& cells) {
    QStringList q;
    for (const QString& c : cells)
        q << quoted(c);
    out += q.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
} // namespace

QString reportCsv(const Report& report) {
    const ReportLayout& layout = report.layout;
    QList<int> shown; // the boxes printed as columns
    for (int i = 0; i < layout.fields.size(); ++i)
        if (layout.fields[i].visible) shown << i;
    // Figure text band.figures[i] goes under the shown position of footer.figures[i].column. With
    // shown {0,2,3}, a figure for column 3 lands in cell 2. Figures for hidden columns are
    // dropped, and pairs beyond the shorter list are ignored.
    auto cellsFor = [&](const ReportFooter& footer, const ReportBand& band) {
        const QString caption = footerCaption(report, band);
        QStringList cells(shown.size());
        for (int i = 0; i < footer.figures.size() && i < band.figures.size(); ++i) {
            const qsizetype at = shown.indexOf(footer.figures[i].column);
            if (at >= 0) cells[at] = band.figures[i];
        }
        // The caption fills the first cell when it is empty; otherwise it is prepended, making the
        // line one cell longer. With no shown columns, the caption is the only cell.
        if (!cells.isEmpty() && cells[0].isEmpty())
            cells[0] = caption;
        else
            cells.prepend(caption);
        return cells;
    };

    QString out;
    add(out, {layout.title});
    for (const LabelledValue& v : layout.headingValues)
        add(out, {v.caption, v.value});
    QStringList captions;
    for (int i : shown)
        captions << layout.fields[i].caption;
    add(out, captions);
    for (const ReportBand& band : buildBands(report)) {
        switch (band.kind) {
        case ReportBand::GroupHeading: {
            const ReportGroup& g = layout.groups[band.level];
            // A negative heading column means the key column is shown.
            const int column = g.headingColumn >= 0 ? g.headingColumn : g.keyColumn;
            add(out, {g.caption + fieldText(report, band.row, column)});
            break;
        }
        case ReportBand::Detail: {
            QStringList cells;
            for (int i : shown)
                cells << fieldText(report, band.row, i);
            add(out, cells);
            break;
        }
        case ReportBand::GroupFooter:
            add(out, cellsFor(layout.groups[band.level].footer, band));
            break;
        case ReportBand::ReportFooter:
            add(out, cellsFor(layout.footer, band));
            break;
        case ReportBand::Block:
            // Each block line becomes a two-cell caption,value line.
            for (const LabelledValue& v : layout.blocks[band.block].lines)
                add(out, {v.caption, v.value});
            break;
        }
    }
    return out;
}

} // namespace cellstore
