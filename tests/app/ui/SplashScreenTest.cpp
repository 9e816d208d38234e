#include "app/ui/SplashScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

QString labelText(const QWidget& w, const char* name) {
    const auto* label = w.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(SplashScreenTest, ShowsProductAndVersionBorderlessAndCentred) {
    const struct {
        int major, minor, revision;
        const char* shown;
    } versions[] = {{1, 0, 5, "Version : 1.05"}, {2, 3, 11, "Version : 2.311"}};
    for (const auto& v : versions) {
        SplashScreen splash(versionLabel(v.major, v.minor, v.revision));
        EXPECT_EQ(labelText(splash, "lblVersion"), v.shown);
        EXPECT_EQ(labelText(splash, "lblProduct"), "Cellstore");
    }
    SplashScreen splash;
    EXPECT_EQ(splash.objectName(), "frmSplash");
    EXPECT_EQ(labelText(splash, "lblVersion"), versionLabel());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((splash.geometry().center() - area.center()).manhattanLength(), 2);
}

TEST(SplashScreenTest, HandsOverOnceAfterOneSecondAndCloses) {
    SplashScreen splash;
    QSignalSpy handOver(&splash, &SplashScreen::handOver);
    splash.show();
    splash.start();
    EXPECT_EQ(splash.tickCount(), 0);
    ASSERT_TRUE(handOver.wait(3000));
    EXPECT_EQ(splash.tickCount(), 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(handOver.wait(1300)); // the timer ticks once only
    EXPECT_EQ(handOver.count(), 1);
}

} // namespace
