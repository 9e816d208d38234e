// Code 39 bar codes: encoded with zint, drawn as bars, read back by a scanner
// program from images at thermal and laser printer resolutions.
#include "reports/Barcode39.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

const QString kImei = QStringLiteral("356938035643809");

TEST(Code39, EncodesWhatCode39CarriesAndRefusesTheRest) {
    const auto code = Code39::encode(kImei);
    ASSERT_TRUE(code);
    // 17 characters (start, 15 digits, stop) of 12 units, 16 gaps of one.
    EXPECT_EQ(code->modules(), 17 * 12 + 16);
    EXPECT_EQ(code->bars().size(), 17 * 5);
    EXPECT_EQ(code->bars().front().start, 0);
    for (const char* bad : {"", "abc*", "IMEI#1"})
        EXPECT_FALSE(Code39::encode(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(Code39::encode(QStringLiteral("AB-12 $/+%.")));
}

// An invoice-like report: one handset line with its IMEI as a bar code, and an
// accessory line without one.
Report invoiceLike() {
    Report r;
    r.layout.name = QStringLiteral("rptInvThermal1");
    r.layout.title = QStringLiteral("SALE INVOICE");
    r.layout.reportingDate = false;
    r.layout.fields = {{"Device Name", 3, Qt::AlignLeft, FieldFormat::Text, true, "Name:"},
                       {"IME1", 2, Qt::AlignLeft, FieldFormat::Text, true, {}},
                       {"IME1:", 1, Qt::AlignLeft, FieldFormat::Barcode, true, {}},
                       {"Qty", 1, Qt::AlignRight, FieldFormat::Number, true, "Qty:"}};
    r.rows = {{"Galaxy S21", kImei, "*" + kImei + "*", 1}, {"Charger", "", "", 2}};
    return r;
}

// Renders page 1 into an image at `dpi` and returns what zbarimg reads.
QString scan(const Report& report, PageFormat format, int dpi, QImage* kept = nullptr) {
    test::ensureGuiApplication();
    ReportDocument doc(report, format);
    doc.ensurePage(0);
    const QSizeF paper = doc.pageSize(0);
    QImage image(QSize(qRound(paper.width() * dpi / 72.0), qRound(paper.height() * dpi / 72.0)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportDocument::beginPage(painter);
        doc.paintPage(painter, 0);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.png"));
    image.save(file);
    if (kept) *kept = image;
    return test::toolOutput(QStringLiteral("zbarimg"), {"--quiet", "--raw", file}).trimmed();
}

TEST(Code39, ScansBackFromThermalAndLaserResolutions) {
    const struct {
        PageFormat format;
        int dpi;
    } cases[] = {{PageFormat::Thermal80, 203},
                 {PageFormat::Thermal80, 600},
                 {PageFormat::A4, 203},
                 {PageFormat::A4, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        // One symbol only: the accessory line has no bar code.
        EXPECT_EQ(scan(invoiceLike(), c.format, c.dpi), kImei);
    }
}

TEST(Code39, NarrowBarIsTwoDotsAt203Dpi) {
    QImage image;
    ASSERT_EQ(scan(invoiceLike(), PageFormat::Thermal80, 203, &image), kImei);
    // The narrowest dark run along the row through the bars' middle.
    int best = -1, narrowest = 1 << 20, widest = 0;
    for (int y = 0; y < image.height() && best < 0; ++y) {
        int runs = 0;
        for (int x = 1; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128 && qGray(image.pixel(x - 1, y)) >= 128) ++runs;
        if (runs >= 17 * 5) best = y + 10; // well inside the bars
    }
    ASSERT_GE(best, 0);
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, best)) < 128) {
            ++run;
        } else if (run > 0) {
            narrowest = std::min(narrowest, run);
            widest = std::max(widest, run);
            run = 0;
        }
    }
    EXPECT_EQ(narrowest, 2);
    EXPECT_EQ(widest, 4);
}

} // namespace
