/*
 * Shows a ReportDocument in a window. ReportPage paints one page, scaled from 1/72-inch units to
 * screen pixels, and ReportPreview drives it with buttons, shortcuts, and zoom and paper lists.
 * The document is laid out lazily: showPage asks it to ensure a page exists, and a zero-interval
 * timer lays out kPagesPerStep more pages on each pass of the event loop until layoutMore reports
 * it is done, refreshing the page label each time. Choosing another paper builds a new document
 * from the same report, swaps it into the page widget and starts counting again from the first
 * page.
 */
#include "reports/ui/ReportPreview.h"

#include "base/ui/ScreenParts.h"
#include "reports/ui/ReportPrinting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

// The page on screen.
class ReportPage : public QWidget {
public:
    // The pointer is not owning. setDocument must be called before the old document is destroyed,
    // which setPageFormat does.
    ReportPage(ReportDocument& document, QWidget* parent) : QWidget(parent), document_(&document) {}
    void setDocument(ReportDocument& document) { document_ = &document; }
    // The widget's size is fixed to the scaled page so the scroll area can scroll over all of it.
    // The extra pixel on each axis absorbs rounding in toSize.
    void showPageAt(int index, double zoom) {
        index_ = index;
        zoom_ = zoom;
        const QSizeF size = document_->pageSize(index) * scale();
        setFixedSize(size.toSize() + QSize(1, 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale(), scale());
        document_->paintPage(painter, index_);
    }

private:
    // At zoom 1.0 and 96 dpi the scale is 96/72 ≈ 1.33, so a 595-unit-wide A4 page becomes about
    // 794 pixels wide.
    double scale() const { return zoom_ * logicalDpiX() / 72.0; }
    ReportDocument* document_;
    int index_ = 0;
    double zoom_ = 1.0;
};

namespace {
struct ZoomChoice {
    const char* text;
    double factor; // 0: fit the width, -1: the whole page
};
// The order is the order of zoomBox_ items. Index 4 is 100%, which the constructor selects.
constexpr ZoomChoice kZooms[] = {{"Fit Width", 0}, {"Whole Page", -1}, {"50%", 0.5},
                                 {"75%", 0.75},    {"100%", 1.0},      {"125%", 1.25},
                                 {"150%", 1.5},    {"200%", 2.0}};
// The number of pages laid out on each timer tick, so the window stays responsive while counting.
constexpr int kPagesPerStep = 20;

struct PaperChoice {
    const char* text;
    PageFormat format;
};
// The order is the order of paperBox_ items. paperChosen and setPageFormat map indexes through
// this same array.
constexpr PaperChoice kPapers[] = {{"A4", PageFormat::A4},
                                   {"Letter", PageFormat::Letter},
                                   {"Legal", PageFormat::Legal},
                                   {"80 mm Roll", PageFormat::Thermal80}};

// The button is not auto-default, so taking focus does not make it the button that Enter presses.
QPushButton* button(const char* text, QWidget* parent, QHBoxLayout* bar) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
} // namespace

ReportPreview::ReportPreview(Report report, PageFormat format, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), document_(std::make_unique<ReportDocument>(std::move(report), format)),
      dialogs_(dialogs) {
    const ReportLayout& layout = document_->report().layout;
    setObjectName(layout.name);
    setWindowTitle(layout.windowTitle.isEmpty() ? layout.title : layout.windowTitle);

    auto* bar = new QHBoxLayout;
    connect(button("First", this, bar), &QPushButton::clicked, this, &ReportPreview::firstPage);
    connect(button("Previous", this, bar), &QPushButton::clicked, this,
            &ReportPreview::previousPage);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    connect(button("Next", this, bar), &QPushButton::clicked, this, &ReportPreview::nextPage);
    connect(button("Last", this, bar), &QPushButton::clicked, this, &ReportPreview::lastPage);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    for (const ZoomChoice& z : kZooms)
        zoomBox_->addItem(QString::fromUtf8(z.text));
    bar->addWidget(zoomBox_);
    paperBox_ = new QComboBox(this);
    paperBox_->setObjectName(QStringLiteral("paper"));
    for (const PaperChoice& paper : kPapers) {
        paperBox_->addItem(QString::fromUtf8(paper.text));
        // A format that is not in the list leaves the box on its first entry, A4.
        if (paper.format == format) paperBox_->setCurrentIndex(paperBox_->count() - 1);
    }
    bar->addWidget(paperBox_);
    bar->addStretch();
    connect(button("Print...", this, bar), &QPushButton::clicked, this, &ReportPreview::print);
    connect(button("Quick Print", this, bar), &QPushButton::clicked, this,
            &ReportPreview::printDirect);
    connect(button("Save as PDF...", this, bar), &QPushButton::clicked, this,
            &ReportPreview::saveAsPdf);
    connect(button("Close", this, bar), &QPushButton::clicked, this, &QWidget::close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new ReportPage(*document_, scroll_);
    scroll_->setWidget(view_);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(scroll_, 1);

    const auto key = [this](QKeySequence seq, auto slot) {
        connect(new QShortcut(seq, this), &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    key(QKeySequence(Qt::Key_PageUp), &ReportPreview::previousPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    key(QKeySequence::Print, &ReportPreview::print);
    key(QKeySequence::Save, &ReportPreview::saveAsPdf);
    key(QKeySequence(Qt::Key_Escape), &QWidget::close);

    // With an interval of 0 the timer fires each time the event loop has no other events, so
    // counting runs between user actions.
    counter_ = new QTimer(this);
    counter_->setInterval(0);
    connect(counter_, &QTimer::timeout, this, &ReportPreview::countSomePages);
    // The index is set before the signal is connected, so this first selection does not call
    // zoomChosen.
    zoomBox_->setCurrentIndex(4); // 100%
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChosen);
    connect(paperBox_, &QComboBox::currentIndexChanged, this, &ReportPreview::paperChosen);
    resize(900, 700);
    // The first page is ensured and shown before counting starts.
    showPage(0);
    counter_->start();
}

ReportPreview::~ReportPreview() = default;

QString ReportPreview::pageText() const {
    const int known = document_->knownPages();
    return QStringLiteral("Page %1 of %2%3")
        .arg(page_ + 1)
        .arg(known)
        .arg(document_->complete() ? QString() : QStringLiteral("+"));
}

void ReportPreview::updateLabel() {
    pageLabel_->setText(pageText());
}

void ReportPreview::showPage(int index) {
    // A negative index or a page the document cannot provide is ignored. For example, Next on the
    // last page changes nothing.
    if (index < 0 || !document_->ensurePage(index)) return;
    page_ = index;
    view_->showPageAt(page_, zoom_);
    scroll_->verticalScrollBar()->setValue(0);
    updateLabel();
}

// With no pages this gives -1, which showPage ignores.
void ReportPreview::lastPage() {
    showPage(document_->pageCount() - 1);
}

// layoutMore returns true once layout is finished, and the timer then stops. The label loses its
// "+" at that point.
void ReportPreview::countSomePages() {
    if (document_->layoutMore(kPagesPerStep)) counter_->stop();
    updateLabel();
}

void ReportPreview::setZoom(double factor) {
    // Factors of zero or below are ignored. zoomChosen must therefore turn "Fit Width" and "Whole
    // Page" into a real factor first.
    if (factor <= 0) return;
    zoom_ = factor;
    view_->showPageAt(page_, zoom_);
}

// The new document is built first. The view is pointed at it before the unique_ptr destroys the
// old one. Setting paperBox_ again re-enters paperChosen, which stops at the early return because
// the format now matches.
void ReportPreview::setPageFormat(PageFormat format) {
    if (format == document_->format()) return;
    auto laidOut = std::make_unique<ReportDocument>(document_->report(), format);
    view_->setDocument(*laidOut);
    document_ = std::move(laidOut);
    for (int i = 0; i < std::ssize(kPapers); ++i)
        if (kPapers[i].format == format) paperBox_->setCurrentIndex(i);
    showPage(0);
    // Counting starts again because the timer may have stopped on the old document.
    counter_->start();
}

void ReportPreview::paperChosen(int index) {
    if (index >= 0 && index < std::ssize(kPapers)) setPageFormat(kPapers[index].format);
}

// For example, with a viewport 804 pixels wide, the room is 800 pixels. An A4 page at 96 dpi is
// about 793 pixels wide, which gives a factor of about 1.01. "Whole Page" takes the smaller of the
// width and height ratios. The 4 pixels leave a margin.
void ReportPreview::zoomChosen(int index) {
    const double factor = kZooms[index].factor;
    if (factor > 0) return setZoom(factor);
    const QSizeF page = document_->pageSize(page_) * (logicalDpiX() / 72.0);
    const QSize room = scroll_->viewport()->size() - QSize(4, 4);
    const double byWidth = room.width() / page.width();
    setZoom(factor == 0 ? byWidth : std::min(byWidth, room.height() / page.height()));
}

// An empty file name means the dialog was cancelled. It returns false without a message.
bool ReportPreview::saveAsPdf() {
    const QString file = dialogs_.saveFile(
        QStringLiteral("Save as PDF"), document_->report().layout.title + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return false;
    if (!writeReportPdf(*document_, file)) {
        dialogs_.message(QStringLiteral("The file %1 cannot be written.").arg(file),
                         QStringLiteral("Save as PDF"), MessageIcon::Error);
        return false;
    }
    updateLabel();
    return true;
}

bool ReportPreview::print() {
    const bool done = printReport(*document_, PrintMode::Dialog, dialogs_, this);
    // printReport may lay out every page, through pageCount in dialog mode, so the label is read
    // again.
    updateLabel();
    return done;
}

bool ReportPreview::printDirect() {
    const bool done = printReport(*document_, PrintMode::Direct, dialogs_, this);
    updateLabel();
    return done;
}

// The window has a parent but is a top level of its own, and deletes itself on close. The returned
// pointer is valid only until the window is closed.
ReportPreview* showReportPreview(Report report, PageFormat format, Dialogs& dialogs,
                                 QWidget* parent) {
    auto* preview = new ReportPreview(std::move(report), format, dialogs, parent);
    preview->setWindowFlag(Qt::Window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // A page and a half of A4 across at most, on the main window's screen.
    widgets::placeWindow(preview, parent, QSize(1000, 1100));
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

} // namespace cellstore
