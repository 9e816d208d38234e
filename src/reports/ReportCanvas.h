#pragma once

#include "reports/Barcode39.h"
#include "reports/PageFormat.h"
#include "reports/ReportBands.h"

#include <QFont>
#include <QImage>

class QPainter;

namespace cellstore {

// Draws the parts of a report: the page heading, the bands and the page
// footer. Each drawing function also measures: with no painter it only
// returns the height the part takes. Units are points.
class ReportCanvas {
public:
    ReportCanvas(const Report& report, PageFormat format);

    const PageGeometry& page() const { return page_; }
    // The page heading from the paper's top; returns where the bands start.
    double header(QPainter* painter, int pageIndex);
    // Room kept at the bottom for the page number.
    double footerHeight() const;
    void footer(QPainter& painter, int pageIndex, const QSizeF& paper);
    double band(QPainter* painter, const ReportBand& band, double y);

private:
    struct Column {
        int field = 0;
        double x = 0, width = 0;
    };
    double left() const { return page_.margins.left(); }
    double width() const { return page_.contentWidth(); }
    double lineHeight(const QFont& font) const;
    double text(QPainter* p, const QRectF& rect, const QFont& font, Qt::Alignment align,
                const QString& value, bool wrap) const;
    // The height of a table cell: one line, or more when its text wraps.
    double cellHeight(const QFont& font, const Column& c, const QString& value) const;
    // Draws a cell of a row `rowH` high whose own text takes `ownH`.
    void cell(QPainter* p, const QFont& font, const Column& c, double y, double rowH,
              Qt::Alignment align, const QString& value, double ownH) const;
    // Only text wraps; a number too wide for its column is cut short.
    bool wraps(const Column& c) const {
        return report_.layout.fields[c.field].format == FieldFormat::Text;
    }
    double businessHeading(QPainter* p, double y);
    double headingValues(QPainter* p, double y);
    double detailTable(QPainter* p, int row, double y);
    double detailStacked(QPainter* p, int row, double y);
    double barcodeStrip(QPainter* p, int row, double y);
    double footerBand(QPainter* p, const ReportBand& band, double y);
    double groupHeading(QPainter* p, const ReportBand& band, double y);
    double block(QPainter* p, const ReportBlock& block, double y);
    const QString& labelOf(int field) const;

    const Report& report_;
    PageGeometry page_;
    bool table_ = true;
    QFont body_, bold_, title_, business_, small_;
    QList<Column> columns_;
    QList<int> barcodeFields_;
    double stackedLabelWidth_ = 0; // the label column of stacked rows
    QImage logo_;
};

} // namespace cellstore
