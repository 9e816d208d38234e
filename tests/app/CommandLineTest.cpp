#include "app/CommandLine.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

struct Case {
    const char* name;
    QStringList arguments;
    QString environment = {}; // CELLSTORE_DATABASE
    QString database = {};    // describe() of the chosen database; empty: the default
    bool init = false;
    bool version = false;
    bool help = false;
    QStringList command = {};
    bool error = false;
    bool sampleShop = false;
};

QString abs(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsTheArguments) {
    const Case& c = GetParam();
    const CommandLine cl = parseCommandLine(c.arguments, c.environment);
    EXPECT_EQ(!cl.error.isEmpty(), c.error) << cl.error.toStdString();
    if (c.error) return;
    if (c.database.isEmpty()) {
        EXPECT_FALSE(cl.database.has_value());
    } else {
        ASSERT_TRUE(cl.database.has_value());
        EXPECT_EQ(cl.database->describe(), c.database);
    }
    EXPECT_EQ(cl.initDatabase, c.init);
    EXPECT_EQ(cl.showVersion, c.version);
    EXPECT_EQ(cl.showHelp, c.help);
    EXPECT_EQ(cl.command, c.command);
    EXPECT_EQ(cl.sampleShop, c.sampleShop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        Case{"Nothing", {}, {}, {}},
        Case{"EnvironmentNamesTheDatabase", {}, "/srv/shop.db", "/srv/shop.db"},
        Case{"BlankEnvironmentMeansDefault", {}, "   ", {}},
        Case{"OptionWinsOverEnvironment", {"--database", "/a/b.db"}, "/srv/shop.db", "/a/b.db"},
        Case{"OptionWithEquals", {"--database=/a/c.db"}, {}, "/a/c.db"},
        Case{"RelativeFileIsMadeAbsolute", {"-d", "shop.db"}, {}, abs("shop.db")},
        Case{"PostgresAddressHidesPassword",
             {"--database", "postgresql://clerk:s3cret@db.local:5433/shop"},
             {},
             "postgresql://clerk@db.local:5433/shop"},
        Case{"PostgresFromEnvironment",
             {},
             "postgres://clerk@h/shop",
             "postgresql://clerk@h:5432/shop"},
        Case{"DatabaseWithoutValue", {"--database"}, {}, {}, false, false, false, {}, true},
        Case{"PostgresWithoutName",
             {"--database", "postgresql://h:5432"},
             {},
             {},
             false,
             false,
             false,
             {},
             true},
        Case{"BadEnvironmentAddress", {}, "postgresql://h", {}, false, false, false, {}, true},
        Case{"InitDatabase", {"--init-database", "--database", "/x.db"}, {}, "/x.db", true},
        Case{"Version", {"--version"}, {}, {}, false, true},
        Case{"ShortVersion", {"-v"}, {}, {}, false, true},
        Case{"Help", {"-h"}, {}, {}, false, false, true},
        Case{"ReportCommandKeepsItsOptions",
             {"--database", "/x.db", "report", "Sales", "--pdf", "s.pdf", "--database", "y"},
             {},
             "/x.db",
             false,
             false,
             false,
             {"report", "Sales", "--pdf", "s.pdf", "--database", "y"}},
        Case{"QtOptionsAreLeftToQt", {"-platform", "offscreen", "-style=fusion"}, {}, {}},
        Case{"UnknownOption", {"--colour"}, {}, {}, false, false, false, {}, true},
        Case{"SampleShopFillsTheNewDatabase",
             {"--sample-shop", "--init-database", "-d", "/x.db"},
             {},
             "/x.db",
             true,
             false,
             false,
             {},
             false,
             true},
        // Filling a shop is never a side effect of starting the program.
        Case{"SampleShopOnlyWithInit", {"--sample-shop"}, {}, {}, false, false, false, {}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLineUsage, NamesEveryOption) {
    const QString usage = usageText();
    for (const char* option :
         {"--database", "--init-database", "--sample-shop", "--version", "--help", "report"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
}

} // namespace
