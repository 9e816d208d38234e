/*
 * Does the program's terminal work: it decides whether the arguments need a window, and otherwise
 * runs what they ask and returns an exit code. runConsole checks, in order, an argument error,
 * help, version, --init-database and a command word. The last two go through a Target, which pairs
 * the chosen location with whether it is the default. Database work opens the shop database
 * through openShopDatabase and warns on err about a network file system before the maintenance or
 * report command gets the database.
 */
#include "app/ConsoleCommands.h"

#include "app/DataUpdate.h"
#include "app/ProgramIdentity.h"
#include "app/Startup.h"
#include "base/Clock.h"
#include "database/NetworkFileSystem.h"
#include "maintenance/MaintenanceCommands.h"
#include "maintenance/SampleShop.h"
#include "reports/ReportCommand.h"

#include <QDir>

namespace cellstore {

namespace {
const QString kReportCommand = QStringLiteral("report");
const QString kBackupCommand = QStringLiteral("backup");
const QString kCheckCommand = QStringLiteral("check");
const QString kRestoreCommand = QStringLiteral("restore");

struct Target {
    DatabaseLocation location;
    bool isDefault = false;
};

// With no --database and no environment value, the default location is used and marked as such,
// which lets openShopDatabase create it when missing.
Target targetOf(const CommandLine& commandLine) {
    if (commandLine.database) return {*commandLine.database, false};
    return {DatabaseLocation::defaultLocation(), true};
}

void warnAboutNetworkFileSystem(const Target& target, const OpenedDatabase& opened,
                                QTextStream& err) {
    if (opened.networkFileSystem.isEmpty()) return;
    err << networkFileSystemWarning(target.location.filePath, opened.networkFileSystem) << '\n';
    // Flushed at once so the warning shows before the command's own output.
    err.flush();
}

int fillSampleShop(Database& db, const QString& where, QTextStream& out, QTextStream& err) {
    try {
        const SampleShopOutcome sample = FillSampleShop(db, SystemClock());
        (sample.filled ? out : err) << where << ": " << sample.text << '\n';
        return sample.filled ? kExitOk : kExitFailed;
    } catch (const DbError& e) {
        err << QStringLiteral("The sample shop cannot be written into %1: %2").arg(where, e.text())
            << '\n';
    }
    return kExitFailed;
}

int initDatabase(const Target& target, bool sampleShop, QTextStream& out, QTextStream& err) {
    const QString where = QDir::toNativeSeparators(target.location.describe());
    try {
        // Opened with create set, so a missing named file is created here, unlike under a command
        // word.
        OpenedDatabase opened = openShopDatabase(target.location, target.isDefault, true);
        warnAboutNetworkFileSystem(target, opened, err);
        const bool updated = UpgradeCheck(*opened.db);
        out << where << ": " << opened.schema.summary()
            << (updated ? QStringLiteral("; data update done") : QString()) << '\n';
        if (!sampleShop) return kExitOk;
        // The summary is flushed before the sample shop is written, so it shows first even when
        // the filling takes long or fails.
        out.flush();
        return fillSampleShop(*opened.db, where, out, err);
    } catch (const StartupError& e) {
        err << e.text() << '\n';
    } catch (const DbError& e) {
        err << QStringLiteral("The database %1 cannot be upgraded: %2").arg(where, e.text())
            << '\n';
    }
    return kExitFailed;
}

int runCommandWord(const CommandLine& commandLine, const Target& target, QTextStream& out,
                   QTextStream& err) {
    // Reached only with a non-empty command, so first() always has a word.
    const QString& word = commandLine.command.first();
    const QStringList arguments = commandLine.command.mid(1);
    const SystemClock clock;
    // An unknown word is refused with exit code 2 before any database is opened.
    if (word != kReportCommand && word != kBackupCommand && word != kCheckCommand &&
        word != kRestoreCommand) {
        err << QStringLiteral("Unknown command %1.").arg(word) << "\n\n" << usageText();
        return kExitUsage;
    }
    // A copy goes back without opening the database it replaces, which may be
    // the damaged one.
    if (word == kRestoreCommand)
        return runRestoreCommand(target.location, clock, arguments, out, err);
    // "report --list" needs no database and is answered before one is opened.
    if (word == kReportCommand && isReportList(arguments)) return listReports(out);
    std::unique_ptr<Database> db;
    try {
        // Opened without create: a named file that does not exist ends the command with exit 1.
        OpenedDatabase opened = openShopDatabase(target.location, target.isDefault, false);
        warnAboutNetworkFileSystem(target, opened, err);
        db = std::move(opened.db);
    } catch (const StartupError& e) {
        err << e.text() << '\n';
        return kExitFailed;
    }
    if (word == kBackupCommand) return runBackupCommand(*db, clock, arguments, out, err);
    if (word == kCheckCommand) return runCheckCommand(*db, arguments, out, err);
    return runReportCommand(*db, clock, arguments, out, err);
}
} // namespace

bool needsWindow(const CommandLine& commandLine) {
    return commandLine.error.isEmpty() && !commandLine.showHelp && !commandLine.showVersion &&
           !commandLine.initDatabase && commandLine.command.isEmpty();
}

bool drawsInTerminal(const CommandLine& commandLine) {
    // Any "--pdf" among the command's arguments counts, wherever it stands.
    return !needsWindow(commandLine) && commandLine.error.isEmpty() &&
           !commandLine.command.isEmpty() && commandLine.command.first() == kReportCommand &&
           commandLine.command.contains(QStringLiteral("--pdf"));
}

int runConsole(const CommandLine& commandLine, QTextStream& out, QTextStream& err) {
    // Precedence: an argument error beats --help, which beats --version, so "--help --version"
    // prints only the usage.
    if (!commandLine.error.isEmpty()) {
        err << commandLine.error << "\n\n" << usageText();
        return kExitUsage;
    }
    if (commandLine.showHelp) {
        out << usageText();
        return kExitOk;
    }
    if (commandLine.showVersion) {
        out << versionLine() << '\n';
        return kExitOk;
    }
    const Target target = targetOf(commandLine);
    if (commandLine.initDatabase) return initDatabase(target, commandLine.sampleShop, out, err);
    if (!commandLine.command.isEmpty()) return runCommandWord(commandLine, target, out, err);
    // Reached only when nothing was asked; returns 0 without touching a database.
    return kExitOk;
}

} // namespace cellstore
