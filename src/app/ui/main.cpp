// The program entry: work in the terminal (help, version, --init-database,
// commands) needs no display; everything else starts the windows.
#include "app/CommandLine.h"
#include "app/ConsoleCommands.h"
#include "app/ProgramIdentity.h"
#include "app/ui/GuiStart.h"
#include "app/ui/WidgetDialogs.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QTextStream>

using namespace cellstore;

int main(int argc, char** argv) {
    setProgramIdentity();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine =
        parseCommandLine(arguments, qEnvironmentVariable("CELLSTORE_DATABASE"));

    if (!needsWindow(commandLine)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runConsole(commandLine, out, err);
    }

    QApplication app(argc, argv);
    WidgetDialogs dialogs;
    GuiStart start(commandLine, dialogs);
    QObject::connect(&start, &GuiStart::ended, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    QObject::connect(&start, &GuiStart::mainWindowShown, &app,
                     [&] { dialogs.setParentWidget(start.mainWindow()); });
    if (!start.start()) return start.exitCode();
    return app.exec();
}
