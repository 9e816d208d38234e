#pragma once

#include "app/CommandLine.h"
#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "database/Database.h"

#include <QObject>

#include <functional>
#include <memory>

namespace cellstore {

class MainWindow;
class SplashScreen;

// The program's start with windows: the splash screen opens the database;
// a second later the main window takes over, once the program has shown it
// may write its database and data folders.
class GuiStart : public QObject {
    Q_OBJECT
public:
    using RightsCheck = std::function<bool(const DatabaseLocation&)>;

    GuiStart(const CommandLine& commandLine, Dialogs& dialogs, QObject* parent = nullptr);
    ~GuiStart() override;

    // Replaces the rights check (canWriteDataPlaces).
    void setRightsCheck(RightsCheck check) { rightsCheck_ = std::move(check); }

    // Shows the splash screen and opens the database. Returns false when the
    // program must end at once (the reason was shown); exitCode() gives the code.
    bool start();
    int exitCode() const { return exitCode_; }

    SplashScreen* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    AppContext* context() const { return context_.get(); }

signals:
    void mainWindowShown();
    // The program must end with this code (the reason was shown).
    void ended(int exitCode);

private:
    void handOver();
    void fail(int exitCode, const QString& text, const QString& title);

    CommandLine commandLine_;
    Dialogs& dialogs_;
    RightsCheck rightsCheck_;
    SystemClock clock_;
    DatabaseLocation location_;
    std::unique_ptr<SplashScreen> splash_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<MainWindow> mainWindow_;
    int exitCode_ = 0;
};

} // namespace cellstore
