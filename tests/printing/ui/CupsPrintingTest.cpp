// Printing through a real CUPS queue (cups-pdf) and switching the system's
// default printer as CUPS's own tools do.
#include "printing/SystemPrinters.h"
#include "printing/ui/CupsTestQueue.h"
#include "reports/ListReports.h"
#include "reports/ui/ReportPrinting.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

// Works against a real CUPS queue; each test is skipped when prepareTestQueue says the queue
// cannot be made ready.
class CupsPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString why = test::prepareTestQueue();
        // GTEST_SKIP in SetUp skips the test body, with the reason in the output.
        if (!why.isEmpty()) GTEST_SKIP() << "CUPS cannot run here: " << why.toStdString();
    }
};

TEST_F(CupsPrintingTest, ListsTheQueueAndMakesItTheSystemDefault) {
    CupsPrinters cups;
    EXPECT_TRUE(cups.installed().contains(test::kTestQueue));
    QString error;
    ASSERT_TRUE(cups.makeDefault(test::kTestQueue, &error)) << error.toStdString();
    EXPECT_EQ(cups.currentDefault(), test::kTestQueue);
    // An unknown queue fails, and the error text is filled.
    EXPECT_FALSE(cups.makeDefault(QStringLiteral("NoSuchQueue-xyz"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A name that starts with a dash must fail too.
    EXPECT_FALSE(cups.makeDefault(QStringLiteral("-h"), &error));
}

TEST_F(CupsPrintingTest, ReportPrintedOnTheQueueComesOutAsItsPdf) {
    ASSERT_FALSE(QPrinterInfo::printerInfo(test::kTestQueue).isNull());
    Report report;
    report.layout = companyReportLayout();
    // The current milliseconds in the title make the PDF's name unique, so a file from an earlier
    // run is not matched.
    report.layout.title = QStringLiteral("CupsJob%1").arg(QDateTime::currentMSecsSinceEpoch());
    report.rows = {{1, "Nokia"}, {2, "Samsung"}};
    ReportDocument doc(report, PageFormat::A4);
    QString error;
    ASSERT_TRUE(printReportOn(doc, test::kTestQueue, &error)) << error.toStdString();

    // cups-pdf names its file after the job title, in the user's ~/PDF.
    const QString folder = QDir::home().filePath(QStringLiteral("PDF"));
    QString produced;
    QElapsedTimer waited;
    waited.start();
    // cups-pdf writes the file some time after the job is accepted, so the folder is polled every
    // 200 ms for up to 60 seconds.
    while (produced.isEmpty() && waited.elapsed() < 60000) {
        QDirIterator it(folder, {QStringLiteral("*") + report.layout.title + QStringLiteral("*")},
                        QDir::Files);
        if (it.hasNext())
            produced = it.next();
        else
            QThread::msleep(200);
    }
    ASSERT_FALSE(produced.isEmpty()) << "no PDF from cups-pdf in " << folder.toStdString();
    QThread::msleep(300); // let the backend finish writing
    QProcess text;
    // With "-" as the output, pdftotext writes the text to standard output; -layout keeps the
    // table's columns on their lines.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), produced, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The PDF is removed before the checks, so a failing check does not leave it behind.
    QFile::remove(produced);
    // Column headings, both rows and the total line must all appear in the text.
    for (const char* expected : {"SNO", "Company Name", "Nokia", "Samsung", "Total:"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << out.toStdString();
    EXPECT_TRUE(out.contains(report.layout.title));
}

} // namespace
