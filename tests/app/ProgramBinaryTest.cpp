// The built program, started as a user would start it from a terminal.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

Result runProgram(const QStringList& arguments) {
    QProcess p;
    // Terminal work must not need a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "CELLSTORE_DATABASE"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CELLSTORE_BINARY), arguments);
    Result r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(ProgramBinaryTest, InitDatabasePrintsOneLineWithoutADisplay) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.db");
    const Result r = runProgram({"--init-database", "--database", path});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count('\n'), 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith(path + ": created a new database")) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo(path).size() > 0);
}

TEST(ProgramBinaryTest, MissingDatabaseIsNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.db");
    const Result r =
        runProgram({"--database", path, "report", "Sales", "--csv", dir.filePath("s.csv")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(ProgramBinaryTest, ReportWrittenAsPdfWithoutADisplay) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.db");
    ASSERT_EQ(runProgram({"--init-database", "--database", path}).code, 0);
    const QString pdf = dir.filePath("companies.pdf");
    const Result r = runProgram({"--database", path, "report", "rptCompany", "--pdf", pdf});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST(ProgramBinaryTest, VersionAndBadOption) {
    const Result version = runProgram({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("Cellstore ")) << version.out.toStdString();
    EXPECT_TRUE(version.out.contains("Version : ")) << version.out.toStdString();
    const Result bad = runProgram({"--colour"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("--colour"));
}

} // namespace
