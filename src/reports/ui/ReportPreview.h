#pragma once

#include "base/Dialogs.h"
#include "reports/ReportDocument.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;

namespace cellstore {

class ReportPage;

// The preview window of a report: page through it, zoom, choose the paper
// (A4, Letter, Legal or the 80 mm roll), print (with the print dialog or at
// once on the default printer) and save it as PDF. It shows the first page as
// soon as that page is laid out and counts the remaining pages in the
// background.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(Report report, PageFormat format, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReportPreview() override;

    ReportDocument& document() { return *document_; }
    int currentPage() const { return page_; }
    double zoom() const { return zoom_; }
    // "Page 2 of 7" ("Page 2 of 7+" while pages are still being counted).
    QString pageText() const;

public slots:
    void showPage(int index);
    void nextPage() { showPage(page_ + 1); }
    void previousPage() { showPage(page_ - 1); }
    void firstPage() { showPage(0); }
    void lastPage();
    void setZoom(double factor);           // 1.0 shows the page at its printed size
    void setPageFormat(PageFormat format); // lays the report out afresh, from page 1
    bool saveAsPdf();                      // asks for the file
    bool print();                          // with the print dialog
    bool printDirect();                    // on the default printer, no dialog

private:
    void countSomePages();
    void zoomChosen(int index);
    void paperChosen(int index);
    void updateLabel();

    std::unique_ptr<ReportDocument> document_;
    Dialogs& dialogs_;
    ReportPage* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QTimer* counter_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
};

// Shows a report in a preview window in front of the other windows. The
// window deletes itself when closed.
ReportPreview* showReportPreview(Report report, PageFormat format, Dialogs& dialogs,
                                 QWidget* parent = nullptr);

} // namespace cellstore
