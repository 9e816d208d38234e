/*
 * Lays out and paints a Report in points, either on pages or on a continuous roll. The constructor
 * chooses table or stacked details by paper kind, builds the fonts, shares the printable width
 * among visible non-barcode fields by their width values and loads the logo. header(), band() and
 * footer() are the entry points. Every drawing method accepts a null painter, then only measures
 * and returns the height it would use, so a band can be measured before it is painted. Barcode
 * fields never get a table column: they print in a strip under each table row, or beside their
 * label in stacked rows.
 */
#include "reports/ReportCanvas.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>

namespace cellstore {

namespace {
// Space kept inside each side of a table cell.
constexpr double kPad = 2;
// The bar height converted from millimetres to points.
constexpr double kBarHeight = barcode::kBarHeightMm * kPointsPerMm;

// Painter units are points, so a font's pixel size here is its size in
// points on paper; unhinted, it measures the same on every device.
QFont reportFont(int size, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

void line(QPainter* p, double x1, double y, double x2, double width, Qt::PenStyle style) {
    // A null painter draws nothing, so measuring passes can call this freely.
    if (!p) return;
    QPen pen(Qt::black, width, style);
    p->setPen(pen);
    p->drawLine(QPointF(x1, y), QPointF(x2, y));
}
} // namespace

ReportCanvas::ReportCanvas(const Report& report, PageFormat format)
    : report_(report), page_(pageGeometry(format)) {
    const ReportLayout& layout = report.layout;
    // The roll follows the layout's thermal style and paper its page style.
    table_ = (page_.continuous ? layout.thermalStyle : layout.pageStyle) == DetailStyle::Table;
    // Roll text is one size smaller; titles sit four sizes and business names five sizes above the
    // body, so 13 and 14 on paper.
    const int base = page_.continuous ? 8 : 9;
    body_ = reportFont(base, false);
    bold_ = reportFont(base, true);
    small_ = reportFont(base - 1, false);
    title_ = reportFont(base + 4, true);
    business_ = reportFont(base + 5, true);

    double shares = 0;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const ReportField& f = layout.fields[i];
        if (!f.visible) continue;
        // Barcode fields are left out of the shares, so they take no table width.
        if (f.format == FieldFormat::Barcode) {
            barcodeFields_ << i;
            continue;
        }
        columns_.append({i, 0, f.width});
        shares += f.width;
    }
    double x = left();
    for (Column& c : columns_) {
        // Each column gets its share of the printable width: widths 2, 1 and 1 over 400 points
        // give 200, 100 and 100, placed from left(). With no shares every column has zero width.
        c.width = shares > 0 ? c.width / shares * width() : 0;
        c.x = x;
        x += c.width;
    }
    // Stacked rows put every label in one column as wide as the widest.
    for (int i = 0; i < layout.fields.size(); ++i)
        if (layout.fields[i].visible)
            stackedLabelWidth_ = std::max(stackedLabelWidth_, advance(bold_, labelOf(i)) + 6);
    // The label column is capped at 40% of the width so values keep room.
    stackedLabelWidth_ = std::min(stackedLabelWidth_, width() * 0.4);
    if (!report.heading.logoPath.isEmpty()) logo_.load(report.heading.logoPath);
}

double ReportCanvas::lineHeight(const QFont& font) const {
    // Three points of leading are added to the font's own height.
    return QFontMetricsF(font).height() + 3;
}

const QString& ReportCanvas::labelOf(int field) const {
    const ReportField& f = report_.layout.fields[field];
    return f.stackedLabel.isEmpty() ? f.caption : f.stackedLabel;
}

// Returns the height used, at least one line; wrapped text is measured in a box of unlimited
// height, the rect's own height is ignored, and single-line text is cut with an ellipsis to fit
// the width. It draws only with a painter and non-empty text.
double ReportCanvas::text(QPainter* p, const QRectF& rect, const QFont& font, Qt::Alignment align,
                          const QString& value, bool wrap) const {
    const QFontMetricsF fm(font);
    double h = lineHeight(font);
    if (wrap && !value.isEmpty()) {
        const QRectF need = fm.boundingRect(QRectF(rect.left(), rect.top(), rect.width(), 1e6),
                                            int(align | Qt::TextWordWrap), value);
        h = std::max(h, need.height() + 3);
    }
    if (p && !value.isEmpty()) {
        p->setPen(Qt::black);
        p->setFont(font);
        if (wrap)
            p->drawText(QRectF(rect.left(), rect.top(), rect.width(), h),
                        int(align | Qt::TextWordWrap), value);
        else
            p->drawText(QRectF(rect.left(), rect.top(), rect.width(), h),
                        int(align | Qt::TextSingleLine),
                        fm.elidedText(value, Qt::ElideRight, rect.width()));
    }
    return h;
}

double ReportCanvas::header(QPainter* p, int pageIndex) {
    const ReportLayout& layout = report_.layout;
    double y = page_.margins.top();
    // The first page always gets the full heading; later pages get it only with repeatHeading,
    // otherwise just the column captions.
    const bool full = pageIndex == 0 || layout.repeatHeading;
    if (full && report_.heading.shown) y = businessHeading(p, y);
    if (full) {
        const double h = lineHeight(title_);
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
        const double titleH =
            text(p, QRectF(left(), y, width(), h), title_, centred, layout.title, true);
        const QString date =
            layout.reportingDate
                ? QStringLiteral("Reporting Date :    ") +
                      QLocale::c().toString(report_.printedOn, QStringLiteral("dd-MMM-yyyy"))
                : QString();
        // On the roll the date goes centred under the title; on a page it shares the title's line,
        // right-aligned, and adds no height.
        if (page_.continuous) {
            y += titleH;
            if (!date.isEmpty())
                y += text(p, QRectF(left(), y, width(), 0), small_, centred, date, false);
        } else {
            text(p, QRectF(left(), y, width(), h), small_, Qt::AlignRight | Qt::AlignVCenter, date,
                 false);
            y += titleH;
        }
        y += 4;
    }
    // The report's own heading (a document's party, number and date) comes
    // once, on the first page, above the column captions.
    if (pageIndex == 0 && !layout.headingValues.isEmpty()) y += headingValues(p, y);
    // The caption row is as tall as its tallest caption; each caption keeps its own height so only
    // long ones wrap.
    if (table_ && !columns_.isEmpty()) {
        double h = 0;
        for (const Column& c : columns_)
            h = std::max(h, cellHeight(bold_, c, layout.fields[c.field].caption));
        for (const Column& c : columns_) {
            const ReportField& f = layout.fields[c.field];
            cell(p, bold_, c, y, h, f.align, f.caption, cellHeight(bold_, c, f.caption));
        }
        y += h;
        line(p, left(), y, left() + width(), 0.8, Qt::SolidLine);
        y += 2;
    }
    return y;
}

double ReportCanvas::businessHeading(QPainter* p, double y) {
    const ReportHeading& h = report_.heading;
    double logoW = 0, logoH = 0;
    if (!logo_.isNull()) {
        // The logo height is fixed at 40 points on the roll and 54 on a page, with the width from
        // its aspect: a 300 by 100 image at 54 high would be 162 wide, so it is capped at 100 and
        // its height becomes 33.3.
        logoH = page_.continuous ? 40 : 54;
        logoW = logoH * logo_.width() / logo_.height();
        if (logoW > 100) {
            logoW = 100;
            logoH = logoW * logo_.height() / logo_.width();
        }
    }
    double textTop = y;
    // On the roll the logo sits centred above the text; on a page it stands at the left beside it.
    if (page_.continuous && logoH > 0) {
        if (p) p->drawImage(QRectF(left() + (width() - logoW) / 2, y, logoW, logoH), logo_);
        textTop = y + logoH + 3;
    } else if (p && logoH > 0) {
        p->drawImage(QRectF(left(), y, logoW, logoH), logo_);
    }
    // Text beside a logo keeps clear of it on both sides, so it stays centred.
    const double inset = page_.continuous ? 0 : logoW + 6;
    // Only the area's left edge and width are used; each line's top comes from ty.
    const QRectF area(left() + inset, 0, width() - 2 * inset, 0);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    double ty = textTop;
    const std::pair<const QFont*, const QString*> lines[] = {
        {&business_, &h.name}, {&body_, &h.address}, {&body_, &h.phone}};
    // Blank lines are skipped and take no height.
    for (const auto& [font, value] : lines)
        if (!value->trimmed().isEmpty())
            ty += text(p, QRectF(area.left(), ty, area.width(), 0), *font, centred, *value, true);
    // On a page the heading ends below whichever is lower, the text or the logo.
    const double bottom = page_.continuous ? ty : std::max(ty, y + logoH);
    return bottom + 6;
}

double ReportCanvas::headingValues(QPainter* p, double y) {
    const QList<LabelledValue>& values = report_.layout.headingValues;
    // Pairs go two to a line on a page and one on the roll; the caption column fits the widest
    // caption plus 6, at most 45% of a pair's width.
    const int perLine = page_.continuous ? 1 : 2;
    const double cellW = width() / perLine;
    double captionW = 0;
    for (const LabelledValue& v : values)
        captionW = std::max(captionW, advance(bold_, v.caption) + 6);
    captionW = std::min(captionW, cellW * 0.45);
    const double top = y;
    for (int i = 0; i < values.size(); i += perLine) {
        double rowH = 0;
        for (int k = 0; k < perLine && i + k < values.size(); ++k) {
            const LabelledValue& v = values[i + k];
            const double x = left() + k * cellW;
            const Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
            const double capH = text(p, QRectF(x, y, captionW, 0), bold_, a, v.caption, false);
            const double valH = text(p, QRectF(x + captionW, y, cellW - captionW - kPad, 0), body_,
                                     a, v.value, true);
            // Each line is as tall as its tallest caption or wrapped value.
            rowH = std::max({rowH, capH, valH});
        }
        y += rowH;
    }
    return y - top + 6;
}

double ReportCanvas::band(QPainter* p, const ReportBand& band, double y) {
    switch (band.kind) {
    case ReportBand::GroupHeading:
        return groupHeading(p, band, y);
    case ReportBand::Detail:
        return table_ ? detailTable(p, band.row, y) : detailStacked(p, band.row, y);
    case ReportBand::GroupFooter:
    case ReportBand::ReportFooter:
        return footerBand(p, band, y);
    case ReportBand::Block:
        return block(p, report_.layout.blocks[band.block], y);
    }
    return 0;
}

double ReportCanvas::cellHeight(const QFont& font, const Column& c, const QString& value) const {
    const double w = c.width - 2 * kPad;
    const bool lines = value.contains(QLatin1Char('\n'));
    // Empty text, or text without line breaks that fits inside the padded width, takes one line
    // with no wrap measurement.
    if (value.isEmpty() || (!lines && advance(font, value) <= w)) return lineHeight(font);
    const QRectF need = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, w, 1e6), int(Qt::AlignLeft | Qt::TextWordWrap), value);
    // A word wider than the column is cut short on one line instead.
    if (need.width() > w + 0.5) return lineHeight(font);
    return std::max(lineHeight(font), need.height() + 3);
}

void ReportCanvas::cell(QPainter* p, const QFont& font, const Column& c, double y, double rowH,
                        Qt::Alignment align, const QString& value, double ownH) const {
    // Text taller than one line is drawn wrapped from its top.
    if (!p || value.isEmpty()) return;
    const double line = lineHeight(font);
    const Qt::Alignment across = align & Qt::AlignHorizontal_Mask;
    const QRectF rect(c.x + kPad, y, c.width - 2 * kPad, ownH);
    if (ownH > line + 0.5) { // text longer than its column wraps onto further lines
        p->setPen(Qt::black);
        p->setFont(font);
        p->drawText(rect, int(across | Qt::AlignTop | Qt::TextWordWrap), value);
        return;
    }
    // The other cells of a taller row keep to its top line.
    text(p, rect, font, across | (rowH > line + 0.5 ? Qt::AlignTop : Qt::AlignVCenter), value,
         false);
}

double ReportCanvas::detailTable(QPainter* p, int row, double y) {
    double h = 0;
    QStringList values;
    QVarLengthArray<double, 16> heights;
    // Only columns for which wraps() holds may grow past one line; the row takes the tallest
    // cell's height.
    for (const Column& c : columns_) {
        values << fieldText(report_, row, c.field);
        heights.append(wraps(c) ? cellHeight(body_, c, values.last()) : lineHeight(body_));
        h = std::max(h, heights.last());
    }
    // Without a painter the row is only measured.
    for (int i = 0; p && i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        cell(p, body_, c, y, h, report_.layout.fields[c.field].align, values[i], heights[i]);
    }
    // The row's barcodes add their strip below it.
    return h + barcodeStrip(p, row, y + h);
}

double ReportCanvas::barcodeStrip(QPainter* p, int row, double y) {
    // Codes flow left to right; one that would pass the right edge starts a new strip line unless
    // it is first on its line. used stays 0 when no field encodes, so the row gets no strip.
    const double stripH = kBarHeight + lineHeight(small_) + 2;
    double x = left(), used = 0;
    for (int field : barcodeFields_) {
        const auto code = Code39::encode(fieldText(report_, row, field));
        if (!code) continue;
        const double labelW = advance(body_, labelOf(field)) + 4;
        const double codeW = barcode::widthPoints(*code);
        if (used == 0) used = stripH;
        if (x > left() && x + labelW + codeW > left() + width()) {
            x = left();
            used += stripH;
        }
        // This places the code in the current strip line: on the second line its top is y + stripH
        // + 1.
        const double top = y + used - stripH + 1;
        if (p) {
            text(p, QRectF(x, top, labelW, kBarHeight), body_, Qt::AlignLeft | Qt::AlignVCenter,
                 labelOf(field), false);
            const double drawn = drawCode39(*p, QRectF(x + labelW, top, codeW, kBarHeight), *code);
            text(p, QRectF(x + labelW, top + kBarHeight, drawn, 0), small_, Qt::AlignHCenter,
                 code->data(), false);
        }
        // 12 points separate neighbouring codes.
        x += labelW + codeW + 12;
    }
    return used;
}

double ReportCanvas::detailStacked(QPainter* p, int row, double y) {
    const ReportLayout& layout = report_.layout;
    // Labels fill a fixed column; values wrap in the remaining width.
    const double labelW = stackedLabelWidth_;
    const double top = y;
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const ReportField& f = layout.fields[i];
        if (!f.visible) continue;
        const QString value = fieldText(report_, row, i);
        if (f.format == FieldFormat::Barcode) {
            const auto code = Code39::encode(value);
            if (!code) continue;
            const double labelH =
                text(p, QRectF(left(), y, labelW, 0), bold_, a, labelOf(i), false);
            double codeX = left() + labelW;
            const double codeW = barcode::widthPoints(*code);
            if (codeX + codeW > left() + width()) { // too narrow beside its label
                y += labelH;
                codeX = left();
            }
            if (p) {
                const double drawn = drawCode39(*p, QRectF(codeX, y + 1, codeW, kBarHeight), *code);
                text(p, QRectF(codeX, y + 1 + kBarHeight, drawn, 0), small_, Qt::AlignHCenter,
                     code->data(), false);
            }
            // A barcode takes the bar, a small text line under it and 2 points.
            y += kBarHeight + lineHeight(small_) + 2;
            continue;
        }
        const double labelH = text(p, QRectF(left(), y, labelW, 0), bold_, a, labelOf(i), false);
        const double valueH =
            text(p, QRectF(left() + labelW, y, width() - labelW, 0), body_, a, value, true);
        y += std::max(labelH, valueH);
    }
    // A dashed rule 2 points below the last field separates records; the returned height includes
    // 5 points for it.
    line(p, left(), y + 2, left() + width(), 0.5, Qt::DashLine);
    return y + 5 - top;
}

double ReportCanvas::groupHeading(QPainter* p, const ReportBand& band, double y) {
    const ReportGroup& g = report_.layout.groups[band.level];
    // The heading reads headingColumn, else the key column, from the group's first row, indented
    // 10 points per level.
    const int column = g.headingColumn >= 0 ? g.headingColumn : g.keyColumn;
    const QString value = g.caption + fieldText(report_, band.row, column);
    const double indent = band.level * 10;
    return 3 + text(p, QRectF(left() + indent, y + 3, width() - indent, 0), bold_,
                    Qt::AlignLeft | Qt::AlignVCenter, value, false);
}

double ReportCanvas::footerBand(QPainter* p, const ReportBand& band, double y) {
    const ReportLayout& layout = report_.layout;
    const ReportFooter& footer =
        band.kind == ReportBand::ReportFooter ? layout.footer : layout.groups[band.level].footer;
    const double indent = band.kind == ReportBand::GroupFooter ? band.level * 10 : 0;
    const double h = lineHeight(bold_);
    // The report footer's rule is heavier than a group footer's.
    const double lineWidth = band.kind == ReportBand::ReportFooter ? 0.8 : 0.4;
    line(p, left() + indent, y + 1, left() + width(), lineWidth, Qt::SolidLine);
    y += 3;
    // In a table the caption sits at the left and each figure under the column showing its field;
    // a figure whose field has no column is not drawn.
    if (table_) {
        text(p, QRectF(left() + indent + kPad, y, width(), h), bold_,
             Qt::AlignLeft | Qt::AlignVCenter, footerCaption(report_, band), false);
        // The loop stops at the shorter of the footer's figures and the band's texts.
        for (int i = 0; i < footer.figures.size() && i < band.figures.size(); ++i) {
            const int field = footer.figures[i].column;
            for (const Column& c : columns_)
                if (c.field == field)
                    text(p, QRectF(c.x + kPad, y, c.width - 2 * kPad, h), bold_,
                         layout.fields[field].align | Qt::AlignVCenter, band.figures[i], false);
        }
        return h + 5;
    }
    // On the roll a count stands beside the caption ("Total:  5"); a sum
    // follows the label of its box.
    const double top = y;
    QString caption = footerCaption(report_, band);
    // Counts are joined to the caption, two spaces apart.
    for (int i = 0; i < footer.figures.size() && i < band.figures.size(); ++i)
        if (footer.figures[i].what == Aggregate::Count)
            caption += (caption.isEmpty() ? QString() : QStringLiteral("  ")) + band.figures[i];
    if (!caption.isEmpty())
        y += text(p, QRectF(left(), y, width(), 0), bold_, Qt::AlignLeft, caption, false);
    for (int i = 0; i < footer.figures.size() && i < band.figures.size(); ++i) {
        if (footer.figures[i].what == Aggregate::Count) continue;
        const int field = footer.figures[i].column;
        // Each sum takes its own line after its field's label; the label is empty when the field
        // is out of range.
        const QString label =
            field >= 0 && field < layout.fields.size() ? labelOf(field) : QString();
        const double labelW = advance(bold_, label) + 6;
        text(p, QRectF(left(), y, labelW, 0), bold_, Qt::AlignLeft, label, false);
        y += text(p, QRectF(left() + labelW, y, width() - labelW, 0), bold_, Qt::AlignLeft,
                  band.figures[i], false);
    }
    return y - top + 5;
}

double ReportCanvas::block(QPainter* p, const ReportBlock& block, double y) {
    const double gap = 6, pad = block.framed ? 4 : 0;
    // On paper a framed block takes the right half of the width; unframed blocks, and every block
    // on the roll, span the full width.
    const bool half = block.framed && !page_.continuous;
    const double x = half ? left() + width() / 2 : left();
    const double w = half ? width() / 2 : width();
    double captionW = 0;
    for (const LabelledValue& v : block.lines)
        captionW = std::max(captionW, advance(bold_, v.caption) + 6);
    // The caption column is at most half of the block.
    captionW = std::min(captionW, w * 0.5);
    double ly = y + gap + pad;
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
    // Figures in a framed block (the balance block) line up on the right.
    const Qt::Alignment va = block.framed ? (Qt::AlignRight | Qt::AlignTop) : a;
    for (const LabelledValue& v : block.lines) {
        const double capH = text(p, QRectF(x + pad, ly, captionW, 0), bold_, a, v.caption, false);
        const double valH = text(p, QRectF(x + pad + captionW, ly, w - captionW - 2 * pad, 0),
                                 body_, va, v.value, true);
        ly += std::max(capH, valH);
    }
    const double bottom = ly + pad;
    // The frame is drawn after the lines are measured, from below the gap to the bottom, padding
    // included.
    if (p && block.framed) {
        p->setPen(QPen(Qt::black, 0.6));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(x, y + gap, w, bottom - y - gap));
    }
    return bottom - y + 2;
}

double ReportCanvas::footerHeight() const {
    // Pages reserve the page-number line plus 6 points; the roll reserves nothing.
    return page_.continuous ? 0 : lineHeight(small_) + 6;
}

void ReportCanvas::footer(QPainter& painter, int pageIndex, const QSizeF& paper) {
    // The roll has no page footer.
    if (page_.continuous) return;
    const double h = lineHeight(small_);
    // The page number sits on the bottom margin with a rule 2 points above it; pageIndex counts
    // from 0, so the first page shows "Page 1".
    const double y = paper.height() - page_.margins.bottom() - h;
    line(&painter, left(), y - 2, left() + width(), 0.4, Qt::SolidLine);
    text(&painter, QRectF(left(), y, width(), h), small_, Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("Page %1").arg(pageIndex + 1), false);
}

} // namespace cellstore
