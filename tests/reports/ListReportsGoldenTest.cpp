// The four list reports, through the report command, against stored CSV.
// Set CELLSTORE_UPDATE_GOLDEN=1 to write the references afresh.
#include "reports/Golden.h"
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

using namespace cellstore;

namespace {

// Runs each case once per database engine, as instantiated at the end of the file.
class ListReportsGoldenTest : public test::EngineTest {};

// The business details and list data are added first, so the references include them. Each report
// is written through the report command into a temporary file, then compared with the reference of
// the same name.
TEST_P(ListReportsGoldenTest, CsvMatchesTheStoredReference) {
    test::setBusiness(db(), true);
    test::addListData(db());
    QTemporaryDir dir;
    for (const char* name : {"rptCompany", "rptModels", "rptSupplier", "rptCustomer"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".csv"));
        const auto r = test::runReport(db(), {QString::fromLatin1(name), "--csv", file});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        test::expectGolden(QString::fromLatin1(name), test::readAll(file));
    }
}

// No list data is added, so the supplier report holds only its title, its captions and a totals
// line with a count of 0 and a balance of 0, each line ending in CRLF.
TEST_P(ListReportsGoldenTest, EmptyTablesGiveCaptionsAndAZeroCount) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.csv"));
    const auto r = test::runReport(db(), {"rptSupplier", "--csv", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(test::readAll(file), "Suppliers Report\r\n"
                                   "SID,Supplier Name,Address,Contact #,CNIC #,Balance\r\n"
                                   "Total:,0,,,,0\r\n");
}

CELLSTORE_INSTANTIATE_ENGINES(ListReportsGoldenTest);

} // namespace
