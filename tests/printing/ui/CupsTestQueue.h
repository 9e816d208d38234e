#pragma once

// A real CUPS queue for tests: the cups-pdf virtual printer, which writes
// every job as a PDF file into ~/PDF. The scheduler is started when it is not
// running. Tests skip when CUPS cannot run here.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QThread>

namespace cellstore::test {

inline bool runQuietly(const QString& program, const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(5000) || !p.waitForFinished(30000)) return false;
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline const QString kTestQueue = QStringLiteral("CellstoreTestPDF");

// Empty when the queue is ready; otherwise why it is not.
inline QString prepareTestQueue() {
    QString out;
    if (!runQuietly(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) ||
        out.contains(QLatin1String("not running"))) {
        QDir().mkpath(QStringLiteral("/run/cups"));
        // Another test may be starting it at the same moment; what counts is
        // that one answers.
        const bool started = runQuietly(QStringLiteral("cupsd"), {});
        for (int i = 0; i < 50; ++i) {
            runQuietly(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out);
            if (out.contains(QLatin1String("is running"))) break;
            QThread::msleep(100);
        }
        if (!out.contains(QLatin1String("is running")))
            return started ? QStringLiteral("the CUPS scheduler does not answer")
                           : QStringLiteral("the CUPS scheduler cannot be started");
    }
    const bool exists = runQuietly(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &out) &&
                        out.split(QLatin1Char('\n')).contains(kTestQueue);
    if (!exists) {
        QString models;
        runQuietly(QStringLiteral("lpinfo"), {QStringLiteral("-m")}, &models);
        QString driver;
        for (const QString& line : models.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("CUPS-PDF"), Qt::CaseInsensitive)) {
                driver = line.section(QLatin1Char(' '), 0, 0);
                if (line.contains(QLatin1String("_opt"))) break;
            }
        if (driver.isEmpty()) return QStringLiteral("the cups-pdf driver is not installed");
        if (!runQuietly(QStringLiteral("lpadmin"),
                        {"-p", kTestQueue, "-v", "cups-pdf:/", "-E", "-m", driver}))
            return QStringLiteral("the test queue cannot be added");
    }
    // Ghostscript's conversion to PostScript turns the embedded fonts into
    // fonts without their Unicode text, so the text of cups-pdf's file could
    // not be read back; cairo's conversion keeps it.
    if (!runQuietly(QStringLiteral("lpadmin"),
                    {"-p", kTestQueue, "-o", "pdftops-renderer-default=pdftocairo"}))
        return QStringLiteral("the test queue cannot be set up");
    return {};
}

} // namespace cellstore::test
