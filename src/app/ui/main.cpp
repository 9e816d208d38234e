// The program entry: work in the terminal (help, version, --init-database,
// commands) needs no display; everything else starts the windows.
#include "app/CommandLine.h"
#include "app/ConsoleCommands.h"
#include "app/ProgramIdentity.h"
#include "app/ui/GuiStart.h"
#include "app/ui/WidgetDialogs.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <memory>

using namespace cellstore;

int main(int argc, char** argv) {
    setProgramIdentity();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine =
        parseCommandLine(arguments, qEnvironmentVariable("CELLSTORE_DATABASE"));

    if (!needsWindow(commandLine)) {
        // A report written as PDF draws text, which needs a GUI application;
        // it draws off screen, so no display is needed.
        std::unique_ptr<QCoreApplication> app;
        if (drawsInTerminal(commandLine)) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runConsole(commandLine, out, err);
    }

    QApplication app(argc, argv);
    // The desktop entry and the icon an installed package brings: the
    // desktop shows the windows under them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.cellstore.Cellstore"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.cellstore.Cellstore")));
    WidgetDialogs dialogs;
    GuiStart start(commandLine, dialogs);
    QObject::connect(&start, &GuiStart::ended, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    QObject::connect(&start, &GuiStart::mainWindowShown, &app,
                     [&] { dialogs.setParentWidget(start.mainWindow()); });
    if (!start.start()) return start.exitCode();
    return app.exec();
}
