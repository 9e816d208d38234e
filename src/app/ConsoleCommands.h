#pragma once

#include "app/CommandLine.h"

#include <QTextStream>

namespace cellstore {

// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,   // the database cannot be opened, created or upgraded; a command failed
    kExitUsage = 2,    // the arguments cannot be read
    kExitNoRights = 3, // the program may not write its database or data folders
};

// True when the arguments ask for the windows of the program; false when they
// ask for something done in the terminal (help, version, --init-database, a
// command word, or arguments that cannot be read).
bool needsWindow(const CommandLine& commandLine);

// True when the terminal work draws (a report written as PDF) and so needs a
// GUI application, one that draws off screen.
bool drawsInTerminal(const CommandLine& commandLine);

// Does what the arguments ask in the terminal, without a window or display.
// Returns the exit code.
int runConsole(const CommandLine& commandLine, QTextStream& out, QTextStream& err);

} // namespace cellstore
