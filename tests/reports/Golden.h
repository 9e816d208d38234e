#pragma once

// Comparing a report's CSV with its reference file in tests/reports/golden.
// Set CELLSTORE_UPDATE_GOLDEN=1 to write the references afresh.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace cellstore::test {

inline QString goldenPath(const QString& name) {
    return QDir(QStringLiteral(CELLSTORE_GOLDEN_DIR)).filePath(name + QStringLiteral(".csv"));
}

inline QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A line-by-line diff of two texts, "-" for the reference, "+" for the output.
inline QString lineDiff(const QString& expected, const QString& actual) {
    const QStringList a = expected.split(QStringLiteral("\r\n"));
    const QStringList b = actual.split(QStringLiteral("\r\n"));
    QString out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<none>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<none>");
        if (x != y) out += QStringLiteral("line %1\n- %2\n+ %3\n").arg(i + 1).arg(x, y);
    }
    return out;
}

// Compares `actual` with the reference `name`.csv (or writes it afresh).
inline void expectGolden(const QString& name, const QString& actual) {
    const QString golden = goldenPath(name);
    if (qEnvironmentVariable("CELLSTORE_UPDATE_GOLDEN") == "1") {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
        return;
    }
    const QString expected = readAll(golden);
    ASSERT_FALSE(expected.isEmpty()) << "missing reference " << golden.toStdString();
    EXPECT_TRUE(actual == expected) << "differs from " << golden.toStdString() << ":\n"
                                    << lineDiff(expected, actual).toStdString();
}

} // namespace cellstore::test
