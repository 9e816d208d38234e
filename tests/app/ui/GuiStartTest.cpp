#include "app/ui/GuiStart.h"
#include "app/ConsoleCommands.h"
#include "app/Startup.h"
#include "app/ui/SplashScreen.h"
#include "shell/ui/MainWindow.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

CommandLine withDatabase(const QString& path) {
    return parseCommandLine({"--database", path}, {});
}

class GuiStartTest : public ::testing::Test {
protected:
    static void makeDatabase(const QString& path) {
        openShopDatabase(*DatabaseLocation::parse(path), false, /*create=*/true);
    }
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

TEST_F(GuiStartTest, MissingDatabaseIsNamedAndNothingIsCreated) {
    const QString path = dir_.filePath("shop/Cellstore.db");
    GuiStart start(withDatabase(path), dialogs_);
    EXPECT_FALSE(start.start());
    EXPECT_EQ(start.exitCode(), kExitFailed);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QDir::toNativeSeparators(path)))
        << dialogs_.shown[0].text.toStdString();
    EXPECT_FALSE(start.splash()->isVisible());
    EXPECT_EQ(start.mainWindow(), nullptr);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(GuiStartTest, SplashHandsOverToTheMaximisedMainWindow) {
    const QString path = dir_.filePath("x.db");
    makeDatabase(path);
    GuiStart start(withDatabase(path), dialogs_);
    QSignalSpy shown(&start, &GuiStart::mainWindowShown);
    ASSERT_TRUE(start.start());
    EXPECT_TRUE(start.splash()->isVisible());
    EXPECT_EQ(start.mainWindow(), nullptr);
    ASSERT_TRUE(shown.wait(3000));
    ASSERT_NE(start.mainWindow(), nullptr);
    EXPECT_EQ(start.mainWindow()->objectName(), "frmMDI");
    EXPECT_TRUE(start.mainWindow()->isVisible());
    EXPECT_TRUE(start.mainWindow()->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(start.splash()->isVisible());
    EXPECT_TRUE(start.context()->compName.startsWith("[ "));
    EXPECT_TRUE(start.context()->compName.endsWith(" ]"));
    EXPECT_TRUE(dialogs_.shown.isEmpty());
}

TEST_F(GuiStartTest, WithoutWriteRightsTheProgramEnds) {
    const QString path = dir_.filePath("x.db");
    makeDatabase(path);
    GuiStart start(withDatabase(path), dialogs_);
    start.setRightsCheck([](const DatabaseLocation&) { return false; });
    QSignalSpy ended(&start, &GuiStart::ended);
    ASSERT_TRUE(start.start());
    ASSERT_TRUE(ended.wait(3000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), kExitNoRights);
    EXPECT_EQ(start.exitCode(), kExitNoRights);
    EXPECT_EQ(start.mainWindow(), nullptr);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "Run the software as Adminstrator.");
    EXPECT_EQ(dialogs_.shown[0].title, "Admin??");
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
}

} // namespace
