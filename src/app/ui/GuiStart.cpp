#include "app/ui/GuiStart.h"

#include "app/ConsoleCommands.h"
#include "app/Startup.h"
#include "app/ui/AllScreens.h"
#include "app/ui/SplashScreen.h"
#include "base/ui/DbGuard.h"
#include "database/NetworkFileSystem.h"
#include "database/Recalc.h"
#include "shell/Workstation.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace cellstore {

namespace {
const QString kDatabaseTitle = QStringLiteral("Database");
}

GuiStart::GuiStart(const CommandLine& commandLine, Dialogs& dialogs, QObject* parent)
    : QObject(parent), commandLine_(commandLine), dialogs_(dialogs),
      rightsCheck_(canWriteDataPlaces) {}

GuiStart::~GuiStart() = default;

bool GuiStart::start() {
    const bool isDefault = !commandLine_.database.has_value();
    location_ = isDefault ? DatabaseLocation::defaultLocation() : *commandLine_.database;

    splash_ = std::make_unique<SplashScreen>();
    splash_->setStatus(QStringLiteral("Opening the database ..."));
    splash_->show();
    QApplication::processEvents(); // paint it before the database keeps us busy

    OpenedDatabase opened;
    try {
        opened = openShopDatabase(location_, isDefault, isDefault);
    } catch (const StartupError& e) {
        splash_->close();
        fail(kExitFailed, e.text(), kDatabaseTitle);
        return false;
    }
    db_ = std::move(opened.db);
    try {
        // The ledgers' table-wide housekeeping, once per start rather than in
        // every save. Not done now, it is done at the next start: the program
        // goes on.
        SettleCounterAccounts(*db_);
    } catch (const DbError&) {
    }
    if (!opened.networkFileSystem.isEmpty()) {
        splash_->hide(); // the splash would stand in front of the message
        dialogs_.message(networkFileSystemWarning(location_.filePath, opened.networkFileSystem),
                         kDatabaseTitle, MessageIcon::Warning);
        splash_->show();
    }

    context_.reset(new AppContext{.db = *db_,
                                  .dialogs = dialogs_,
                                  .clock = clock_,
                                  .compName = ThisCompName(),
                                  .values = {},
                                  .session = {}});
    // Told once the event in hand is done, not in the middle of its work.
    db_->setRestoredNotice(
        [this] { QTimer::singleShot(0, this, [this] { tellIfConnectionRestored(*context_); }); });
    splash_->setStatus(QString());
    connect(splash_.get(), &SplashScreen::handOver, this, &GuiStart::handOver);
    splash_->start();
    return true;
}

void GuiStart::handOver() {
    if (!rightsCheck_(location_)) {
        fail(kExitNoRights, QStringLiteral("Run the software as Adminstrator."),
             QStringLiteral("Admin??"));
        return;
    }
    try {
        mainWindow_ = std::make_unique<MainWindow>(*context_, registerAllScreens);
        // Fill the screen also where no window manager honours "maximised".
        if (const QScreen* display = mainWindow_->screen())
            mainWindow_->setGeometry(display->availableGeometry());
        mainWindow_->showMaximized();
    } catch (const DbError& e) {
        mainWindow_.reset();
        fail(kExitFailed, e.text(), kDatabaseTitle);
        return;
    }
    emit mainWindowShown();
}

void GuiStart::fail(int exitCode, const QString& text, const QString& title) {
    exitCode_ = exitCode;
    dialogs_.message(text, title, MessageIcon::Error);
    emit ended(exitCode);
}

} // namespace cellstore
