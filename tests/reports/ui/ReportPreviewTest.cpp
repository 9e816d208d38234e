/*
 * Exercises the report preview window, the printer check and the report-style chooser. A preview
 * is built from a report, a paper format and scripted dialogs. It shows its first page at once
 * while the remaining pages are counted in the background. It also pages through the report,
 * zooms, lays the report out again when the paper changes, and saves PDFs to the paths the dialogs
 * supply. The chooser tests drive a modal dialog through a zero-delay timer that finds the visible
 * dialog and then clicks it or rejects it.
 */
#include "reports/ui/ReportPreview.h"
#include "reports/ListReports.h"
#include "reports/ui/ReportPrinting.h"
#include "reports/ui/ReportStyleChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

// Row i holds the number i and the name "Maker i", in the columns of the company report layout.
Report companies(int rows) {
    Report r;
    r.layout = companyReportLayout();
    for (int i = 1; i <= rows; ++i)
        r.rows.append({i, QStringLiteral("Maker %1").arg(i)});
    return r;
}

// With 12,000 rows the window must open within a second, knowing only one page. The plus in "1 of
// 1+" marks an unfinished count, and it is replaced once complete() turns true, which must happen
// within 20 s.
TEST(ReportPreview, OpensOnTheFirstPageBeforeCountingTheRest) {
    ScriptedDialogs dialogs;
    QElapsedTimer timer;
    timer.start();
    ReportPreview preview(companies(12000), PageFormat::A4, dialogs);
    const qint64 openMs = timer.elapsed();
    EXPECT_EQ(preview.objectName(), "rptCompany");
    EXPECT_EQ(preview.windowTitle(), "Company Report");
    EXPECT_EQ(preview.document().knownPages(), 1);
    EXPECT_EQ(preview.pageText(), "Page 1 of 1+");
    EXPECT_LT(openMs, 1000);
    // The rest is counted in the background.
    QTRY_VERIFY_WITH_TIMEOUT(preview.document().complete(), 20000);
    const int pages = preview.document().knownPages();
    EXPECT_GE(pages, 200);
    EXPECT_EQ(preview.pageText(), QStringLiteral("Page 1 of %1").arg(pages));
}

TEST(ReportPreview, PagesThroughAndZooms) {
    ScriptedDialogs dialogs;
    ReportPreview preview(companies(300), PageFormat::A4, dialogs);
    // currentPage counts from 0 while pageText counts from 1; stepping past either end leaves the
    // page where it is.
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.previousPage();
    preview.previousPage(); // stays on the first page
    EXPECT_EQ(preview.currentPage(), 0);
    preview.lastPage();
    const int last = preview.document().knownPages() - 1;
    EXPECT_EQ(preview.currentPage(), last);
    preview.nextPage(); // stays on the last page
    EXPECT_EQ(preview.currentPage(), last);
    EXPECT_EQ(preview.pageText(), QStringLiteral("Page %1 of %1").arg(last + 1));

    auto* page = preview.findChild<QScrollArea*>()->widget();
    preview.setZoom(1.0);
    const int atFull = page->width();
    preview.setZoom(2.0);
    // The page widget's width scales with the zoom; 2 pixels of slack allow for rounding.
    EXPECT_NEAR(page->width(), 2 * atFull, 2);
    preview.setZoom(0); // refused
    EXPECT_EQ(preview.zoom(), 2.0);
}

TEST(ReportPreview, ChoosingThePaperLaysTheReportOutAgain) {
    ScriptedDialogs dialogs;
    ReportPreview preview(companies(300), PageFormat::A4, dialogs);
    auto* paper = preview.findChild<QComboBox*>("paper");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->currentText(), "A4");
    const int a4Pages = preview.document().pageCount();
    preview.nextPage();
    paper->setCurrentText("Legal"); // longer paper, fewer pages
    EXPECT_EQ(preview.document().format(), PageFormat::Legal);
    // Changing the paper lays the report out again and returns to the first page.
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_LT(preview.document().pageCount(), a4Pages);
    paper->setCurrentText("80 mm Roll");
    EXPECT_EQ(preview.document().pageCount(), 1);
    // 226.77 is 80 mm expressed in points, 80 / 25.4 × 72. The rows themselves are left untouched.
    EXPECT_NEAR(preview.document().pageSize(0).width(), 226.77, 0.01);
    EXPECT_EQ(preview.document().report().rows.size(), 300);
}

TEST(ReportPreview, SavesAsPdfWhereTheDialogSays) {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Each save takes the next path in order. The first file is written and exceeds 1000 bytes,
    // the empty path acts as a cancel with no message, and the unwritable path gives a single
    // error.
    dialogs.files = {dir.filePath("list.pdf"), QString(), "/nonexistent/dir/x.pdf"};
    ReportPreview preview(companies(10), PageFormat::Letter, dialogs);
    EXPECT_TRUE(preview.saveAsPdf());
    EXPECT_GT(QFileInfo(dir.filePath("list.pdf")).size(), 1000);
    EXPECT_FALSE(preview.saveAsPdf()); // cancelled
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(preview.saveAsPdf());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
}

TEST(ReportPrinting, SaysWhyItCannotPrint) {
    const struct {
        QStringList installed;
        QString defaultPrinter;
        PrintMode mode;
        const char* says; // "" when it can print
    } cases[] = {
        {{}, {}, PrintMode::Dialog, "No printer is installed"},
        {{}, {}, PrintMode::Direct, "No printer is installed"},
        {{"Laser"}, {}, PrintMode::Direct, "no default printer"},
        {{"Laser"}, {}, PrintMode::Dialog, ""},
        {{"Laser"}, "Laser", PrintMode::Direct, ""},
    };
    for (const auto& c : cases) {
        const QString reason = cannotPrintReason(c.installed, c.defaultPrinter, c.mode);
        // An empty expected text means no reason at all. Dialog mode needs only an installed
        // printer, while Direct mode also needs a default one.
        if (*c.says == 0)
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.says))) << reason.toStdString();
    }
}

// Answers the chooser as a user would, once it is shown.
ReportStyle answerChooser(const std::function<void(QDialog*)>& act) {
    // A zero-delay timer fires only once control reaches an event loop, which happens while
    // chooseReportStyle waits on the shown chooser, so act runs on the live dialog.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmRepStyle" && w->isVisible()) act(static_cast<QDialog*>(w));
    });
    return chooseReportStyle(nullptr);
}

TEST(ReportStyleChooser, ReturnsTheChosenStyleOrNine) {
    std::unique_ptr<QDialog> dialog(createReportStyleChooser(nullptr));
    EXPECT_EQ(dialog->windowTitle(), "Report Stype");
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("Option1")->isChecked());
    EXPECT_EQ(dialog->findChild<QPushButton*>("Command333")->text(), "View Report");
    const auto press = [](const char* name) {
        return [name](QDialog* d) { d->findChild<QPushButton*>(name)->click(); };
    };
    // Option1 is ticked by default, so View Report alone gives the full-page style. Option2 gives
    // the thermal style, and both the other button and a reject give no style.
    EXPECT_EQ(answerChooser(press("Command333")), FullPageReport);
    EXPECT_EQ(answerChooser([](QDialog* d) {
                  d->findChild<QRadioButton*>("Option2")->setChecked(true);
                  d->findChild<QPushButton*>("Command333")->click();
              }),
              ThermalReport);
    EXPECT_EQ(answerChooser(press("Command555")), NoReportStyle);
    EXPECT_EQ(answerChooser([](QDialog* d) { d->reject(); }), NoReportStyle);
}

} // namespace
