#pragma once

#include "reports/PageFormat.h"
#include "reports/Report.h"

#include <QSizeF>

#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace cellstore {

// A report laid out on pages, page by page as they are asked for: showing the
// first page of a long report lays out only that page. The same painting
// serves the preview, the printer and PDF.
class ReportDocument {
public:
    ReportDocument(Report report, PageFormat format);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const Report& report() const;
    PageFormat format() const;

    // Lays out pages until page `index` (from 0) is known; false when the
    // report has fewer pages.
    bool ensurePage(int index);
    // Lays out up to `pages` further pages; true once every page is known.
    bool layoutMore(int pages);
    bool complete() const;
    int knownPages() const;
    int pageCount(); // lays out every page

    // The paper of a known page, in points.
    QSizeF pageSize(int index) const;
    // Paints a page. The painter's unit is the point, its origin the paper's
    // top-left corner (see beginPage()).
    void paintPage(QPainter& painter, int index);

    // Scales a painter on `device` so that one unit is one point.
    static void beginPage(QPainter& painter);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Paints pages `from`..`to` (from 0; `to` -1 for the last) onto a printer or
// PDF device whose painter is `painter` (already begun on `device`): a new
// device page per report page, the page size following the report's pages (a
// thermal roll is as long as its content).
void paintAllPages(ReportDocument& document, QPagedPaintDevice& device, QPainter& painter,
                   int from = 0, int to = -1);

// Writes the report as a PDF file. False when the file cannot be written.
bool writeReportPdf(ReportDocument& document, const QString& fileName);

} // namespace cellstore
