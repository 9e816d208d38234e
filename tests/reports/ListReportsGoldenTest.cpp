// The four list reports, through the report command, against stored CSV.
// Set CELLSTORE_UPDATE_GOLDEN=1 to write the references afresh.
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cellstore;

namespace {

QString goldenPath(const QString& name) {
    return QDir(QStringLiteral(CELLSTORE_GOLDEN_DIR)).filePath(name + QStringLiteral(".csv"));
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A line-by-line diff of two texts, "-" for the reference, "+" for the output.
QString lineDiff(const QString& expected, const QString& actual) {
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

class ListReportsGoldenTest : public test::EngineTest {};

TEST_P(ListReportsGoldenTest, CsvMatchesTheStoredReference) {
    test::setBusiness(db(), true);
    test::addListData(db());
    QTemporaryDir dir;
    for (const char* name : {"rptCompany", "rptModels", "rptSupplier", "rptCustomer"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".csv"));
        const auto r = test::runReport(db(), {QString::fromLatin1(name), "--csv", file});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString actual = readAll(file);
        const QString golden = goldenPath(QString::fromLatin1(name));
        if (qEnvironmentVariable("CELLSTORE_UPDATE_GOLDEN") == "1") {
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
            continue;
        }
        const QString expected = readAll(golden);
        ASSERT_FALSE(expected.isEmpty()) << "missing reference " << golden.toStdString();
        EXPECT_TRUE(actual == expected) << "differs from " << golden.toStdString() << ":\n"
                                        << lineDiff(expected, actual).toStdString();
    }
}

TEST_P(ListReportsGoldenTest, EmptyTablesGiveCaptionsAndAZeroCount) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.csv"));
    const auto r = test::runReport(db(), {"rptSupplier", "--csv", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(file), "Suppliers Report\r\n"
                             "SID,Supplier Name,Address,Contact #,CNIC #,Balance\r\n"
                             "Total:,0,,,,0\r\n");
}

CELLSTORE_INSTANTIATE_ENGINES(ListReportsGoldenTest);

} // namespace
