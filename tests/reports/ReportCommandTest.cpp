/*
 * Drives the report command the way a user would, by its arguments, and checks its exit codes and
 * messages. Bad or missing arguments end with code 2 and a message naming the problem. A file that
 * cannot be written ends with code 1. A good run names its output file. Report names are matched
 * in any letter case, and the page parameter chooses the PDF's paper size.
 */
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace cellstore;

namespace {

class ReportCommandTest : public test::EngineTest {
protected:
    // The GUI application is made ready before the engine set-up, so the PDF cases below can be
    // drawn.
    void SetUp() override {
        test::ensureGuiApplication();
        EngineTest::SetUp();
    }
};

TEST_P(ReportCommandTest, RefusesArgumentsItCannotUse) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "Name the report."},
        {{"rptCompany"}, "Give one of --pdf FILE, --csv FILE or --xlsx FILE."},
        {{"rptCompany", "--pdf", "a.pdf", "--csv", "a.csv"},
         "Give one of --pdf FILE, --csv FILE or --xlsx FILE."},
        {{"rptCompany", "--csv"}, "--csv needs a value."},
        {{"rptCompany", "--param", "noequals", "--csv", "a.csv"}, "--param takes KEY=VALUE"},
        {{"rptCompany", "--colour", "red"}, "Unknown argument \"--colour\"."},
        {{"rptCompany", "rptModels", "--csv", "a.csv"}, "Unknown argument \"rptModels\"."},
        {{"rptNothing", "--csv", "a.csv"}, "There is no report named \"rptNothing\". Reports: "},
        {{"rptCompany", "--param", "page=A3", "--pdf", "a.pdf"}, "Unknown page \"A3\""},
    };
    for (const auto& c : cases) {
        const auto r = test::runReport(db(), c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says)))
            << c.args.join(' ').toStdString() << " said: " << r.err.toStdString();
        // "a.csv" is a relative path, so this confirms a refused run leaves no file in the working
        // directory.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("a.csv")));
    }
}

TEST_P(ReportCommandTest, NamesAreFoundInAnyLetterCaseAndPagesAreChosenByParameter) {
    test::addListData(db());
    QTemporaryDir dir;
    const struct {
        const char* page;
        // Widths are in points. A4 is 210 mm × 72 / 25.4 = 595.28, and the thermal 226.77 is 80 mm
        // the same way. The thermal height of -1 skips the height check.
        double width, height; // points; a roll is as long as what it prints
    } cases[] = {{"A4", 595.28, 841.89},
                 {"letter", 612, 792},
                 {"Legal", 612, 1008},
                 {"thermal", 226.77, -1}};
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.page) + ".pdf");
        const auto r = test::runReport(
            db(), {"RPTCOMPANY", "--param", QStringLiteral("page=") + c.page, "--pdf", file});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // A good run prints the path of the file it wrote.
        EXPECT_TRUE(r.out.contains(file));
        const QSizeF size = test::pdfPageSize(file);
        EXPECT_NEAR(size.width(), c.width, 0.5) << c.page;
        if (c.height > 0) {
            EXPECT_NEAR(size.height(), c.height, 0.5) << c.page;
        }
    }
}

TEST_P(ReportCommandTest, FileThatCannotBeWrittenFails) {
    // Code 1 marks a failure at writing, kept apart from code 2 for arguments the command cannot
    // use.
    const auto r = test::runReport(db(), {"rptCompany", "--csv", "/nonexistent/dir/x.csv"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("cannot be written")) << r.err.toStdString();
}

CELLSTORE_INSTANTIATE_ENGINES(ReportCommandTest);

} // namespace
