/*
 * Finds and starts a calculator program. The first of the given names that QStandardPaths finds on
 * the PATH is started detached. A missing program and a failed start both lead to the same warning
 * and a false result.
 */
#include "shell/Calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace cellstore {

QString FindCalculator(const QStringList& programs) {
    for (const QString& p : programs) {
        const QString path = QStandardPaths::findExecutable(p);
        if (!path.isEmpty()) return path;
    }
    return {};
}

bool StartCalculator(Dialogs& dialogs, const QStringList& programs) {
    const QString path = FindCalculator(programs);
    // The program is started with no arguments.
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
    dialogs.message(QStringLiteral("Calculater missing"), QStringLiteral("Calculater Missing"),
                    MessageIcon::Warning);
    return false;
}

} // namespace cellstore
