/*
 * Talks to CUPS by running its command-line tools through QProcess with argument lists. It waits
 * up to 15 seconds for each tool to start and up to 15 more for it to finish. run gathers the
 * output, the trimmed error text and whether the exit was normal with code 0, and makes up a
 * message when the tool gave none. The CupsPrinters methods parse that output and report failure
 * as an empty result or false.
 */
#include "printing/SystemPrinters.h"

#include <QProcess>

namespace cellstore {

namespace {
constexpr int kWaitMs = 15000;

struct Run {
    bool ok = false;
    QString output, error;
};

// Runs a program with an argument list (no shell between).
Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run r;
    if (!process.waitForStarted(kWaitMs)) {
        r.error = QStringLiteral("%1 cannot be started (is CUPS installed?)").arg(program);
        return r;
    }
    if (!process.waitForFinished(kWaitMs)) {
        // A tool that hangs is killed and waited for, so the QProcess is not destroyed while it
        // still runs.
        process.kill();
        process.waitForFinished();
        r.error = QStringLiteral("%1 did not answer").arg(program);
        return r;
    }
    r.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    r.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    r.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!r.ok && r.error.isEmpty())
        r.error = QStringLiteral("%1 failed (exit code %2)").arg(program).arg(process.exitCode());
    return r;
}
} // namespace

QStringList CupsPrinters::installed() {
    const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    if (!r.ok) return {};
    QStringList names;
    for (const QString& line : r.output.split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

bool CupsPrinters::makeDefault(const QString& name, QString* error) {
    // lpoptions would read a name starting with '-' as an option, so such names are refused along
    // with blank ones.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('-'))) {
        if (error) *error = QStringLiteral("\"%1\" is not a printer name.").arg(name);
        return false;
    }
    const Run r = run(QStringLiteral("lpoptions"), {QStringLiteral("-d"), name});
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

QString CupsPrinters::currentDefault() {
    const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    if (!r.ok) return {};
    // "system default destination: NAME"
    const qsizetype colon = r.output.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : r.output.mid(colon + 1).trimmed();
}

} // namespace cellstore
