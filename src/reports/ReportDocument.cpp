/*
 * Lays out report pages lazily. layoutOne adds one page at a time, measuring each band with a null
 * painter through the canvas and caching its height. A page records its band range and vertical
 * extent. paintPage replays that range with a real painter scaled to points, so the preview,
 * printer and PDF share one layout. `next` is the first unplaced band, and `done` is set once all
 * are placed.
 */
#include "reports/ReportDocument.h"

#include "reports/ReportCanvas.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace cellstore {

struct ReportDocument::Impl {
    struct Page {
        int first = 0, last = 0; // bands first..last-1
        double top = 0;          // where the bands start
        double bottom = 0;       // where they end
    };

    // The initializers run in member declaration order: report, format, canvas, bands, heights.
    // `report` here names the member, so the canvas refers to the moved-in copy. A height of -1
    // means not yet measured.
    Impl(Report r, PageFormat f)
        : report(std::move(r)), format(f), canvas(report, f), bands(buildBands(report)),
          heights(static_cast<size_t>(bands.size()), -1.0) {}

    double heightOf(int band) {
        double& h = heights[static_cast<size_t>(band)];
        // Measured once with no painter; layout and painting both reuse the cached value.
        if (h < 0) h = canvas.band(nullptr, bands[band], 0);
        return h;
    }

    // Lays out one more page; false when every page is known.
    bool layoutOne() {
        if (done) return false;
        const PageGeometry& geo = canvas.page();
        Page page;
        page.first = next;
        // The page index is passed because the heading can differ by page.
        page.top = canvas.header(nullptr, static_cast<int>(pages.size()));
        // The lowest y a band may reach: above the bottom margin and the footer's room.
        const double limit = geo.paper.height() - geo.margins.bottom() - canvas.footerHeight();
        double y = page.top;
        const int count = static_cast<int>(bands.size());
        while (next < count) {
            // A group heading stays with what follows it.
            double need = heightOf(next);
            // `need` adds every following band while the current one is a group heading. For
            // example, heading, heading, detail gives h0+h1+h2. Only the first band is placed now;
            // the rest are checked again on later iterations.
            for (int k = next; k + 1 < count && bands[k].kind == ReportBand::GroupHeading; ++k)
                need += heightOf(k + 1);
            // A page always takes at least one band, even one taller than the room, so layout
            // always advances.
            if (y + need > limit && next > page.first) break;
            y += heightOf(next);
            ++next;
        }
        page.last = next;
        page.bottom = y;
        pages.append(page);
        // A report with no bands still gets one page with just the heading.
        done = next >= count;
        return true;
    }

    Report report;
    PageFormat format;
    ReportCanvas canvas;
    QList<ReportBand> bands;
    std::vector<double> heights;
    QList<Page> pages;
    int next = 0;
    bool done = false;
};

ReportDocument::ReportDocument(Report report, PageFormat format)
    : d(std::make_unique<Impl>(std::move(report), format)) {}

ReportDocument::~ReportDocument() = default;

const Report& ReportDocument::report() const {
    return d->report;
}
PageFormat ReportDocument::format() const {
    return d->format;
}
bool ReportDocument::complete() const {
    return d->done;
}
int ReportDocument::knownPages() const {
    return static_cast<int>(d->pages.size());
}

bool ReportDocument::ensurePage(int index) {
    while (knownPages() <= index)
        if (!d->layoutOne()) return false;
    // A negative index skips the loop and returns false.
    return index >= 0;
}

bool ReportDocument::layoutMore(int pages) {
    // The empty body stops early once layoutOne reports no more pages.
    for (int i = 0; i < pages && d->layoutOne(); ++i) {
    }
    return d->done;
}

int ReportDocument::pageCount() {
    while (d->layoutOne()) {
    }
    return knownPages();
}

QSizeF ReportDocument::pageSize(int index) const {
    const PageGeometry& geo = d->canvas.page();
    // Sheets and unknown pages use the paper size. A roll is as long as its last band's bottom
    // plus the bottom margin, but at least its width plus 12. For example, width 200, bottom 150
    // and margin 10 give 160, so the length is 212.
    if (!geo.continuous || index < 0 || index >= d->pages.size()) return geo.paper;
    // A roll is cut after what is printed, never shorter than it is wide.
    const double length = d->pages[index].bottom + geo.margins.bottom();
    return QSizeF(geo.paper.width(), std::max(length, geo.paper.width() + 12));
}

void ReportDocument::paintPage(QPainter& painter, int index) {
    if (!ensurePage(index)) return;
    const Impl::Page page = d->pages[index];
    const QSizeF paper = pageSize(index);
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    d->canvas.header(&painter, index);
    double y = page.top;
    for (int b = page.first; b < page.last; ++b) {
        d->canvas.band(&painter, d->bands[b], y);
        // Uses the same cached heights as layout, so bands land where layout placed them.
        y += d->heightOf(b);
    }
    d->canvas.footer(painter, index, paper);
    painter.restore();
}

void ReportDocument::beginPage(QPainter& painter) {
    const QPaintDevice* device = painter.device();
    // Logical DPI divided by 72 makes one painter unit one point on this device.
    painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
}

void paintAllPages(ReportDocument& document, QPagedPaintDevice& device, QPainter& painter, int from,
                   int to) {
    const int pages = document.pageCount();
    // A negative `to` or one past the end means the last page; `from` is clamped to 0.
    const int last = to < 0 || to >= pages ? pages - 1 : to;
    const bool continuous = pageGeometry(document.format()).continuous;
    for (int i = std::max(0, from); i <= last; ++i) {
        // The first page uses the device's current page. For a roll, each later page's layout is
        // set before newPage so each piece gets its own length.
        if (i > std::max(0, from)) {
            if (continuous) device.setPageLayout(pageLayoutFor(document.pageSize(i)));
            device.newPage();
        }
        painter.save();
        ReportDocument::beginPage(painter);
        document.paintPage(painter, i);
        painter.restore();
    }
}

bool writeReportPdf(ReportDocument& document, const QString& fileName) {
    // Laid out first so pageSize(0) gives a roll its real length; an unknown page returns only the
    // paper size.
    document.ensurePage(0);
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Cellstore"));
    writer.setTitle(document.report().layout.title);
    writer.setPageLayout(pageLayoutFor(document.pageSize(0)));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paintAllPages(document, writer, painter);
    return painter.end();
}

} // namespace cellstore
