// The customer and supplier statements, asked for by name as the report
// command and the accounts screens ask for them.
#include "reports/AccountStatement.h"
#include "database/Recalc.h"
#include "reports/ReportTestSupport.h"
#include "support/TestDatabase.h"

using namespace cellstore;

namespace {

// Runs once per database engine through the instantiation at the end of the file, so the inserts,
// recalculation and statements below are checked against each engine.
class AccountStatementTest : public test::EngineTest {};

// Each ledger under its own heading, captions and report-heading switch:
// the customer's switch is on, the supplier's off.
TEST_P(AccountStatementTest, EachLedgerPrintsItsOwnHeadingCaptionsAndSwitch) {
    test::addListData(db());
    // The cases below expect the customer statement to show its report heading and the supplier
    // statement to hide it, matching these two switches.
    db().run("UPDATE Info SET Vallu2='1' WHERE NBR=5");
    db().run("UPDATE Info SET Vallu2='0' WHERE NBR=4");
    // Entered newest first: the statement reads them oldest first.
    for (const char* table : {"CustAcc", "SuppAcc"}) {
        // The two ledgers share the same columns except for the party key (CID or SID) and the
        // column for money taken in (AmtRec or AmtPaid).
        const bool customer = QLatin1String(table) == QLatin1String("CustAcc");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (SNO, %2, Dat, RefNo, Details, BillTot, AmtDue, %3, "
                           "LOC) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1)")
                .arg(QLatin1String(table), customer ? "CID" : "SID",
                     customer ? "AmtRec" : "AmtPaid");
        // Row SNO 2 goes in before SNO 1, so the statement reading SNO 1 first shows that it does
        // not keep insertion order.
        db().run(sql, {2, QDate(2021, 3, 9), 8, "Second", 300, 300, 50});
        db().run(sql, {1, QDate(2021, 3, 5), 7, "First", 1000.5, 1000.5, 400});
    }
    // Both ledgers are recalculated for party 1 before any statement is built, since the inserts
    // above give no running balance of their own.
    RecalcCustomerLedger(db(), 1, 1);
    RecalcSupplierLedger(db(), 1, 1);

    const struct {
        const char* name;
        const char* key;
        const char* partyLine;
        const char* windowTitle;
        const char* due;
        const char* received;
        bool heading;
    } cases[] = {
        {"rptCustAcc", "CID", "1/Ali Traders", "Customer Account Details", "Due", "Rec", true},
        {"rptSuppAcc", "SID", "Ali Traders", "Supplier Account Details", "Amt Due", "Amt Paid",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRequest request;
        // The key is the one the ledger's rows were inserted under, and party 1 is the only party
        // with rows.
        request.params[QString::fromLatin1(c.key)] = QStringLiteral("1");
        const ReportBuilder* build = ReportRegistry::shop().find(QString::fromLatin1(c.name));
        ASSERT_NE(build, nullptr);
        const Report r = (*build)(db(), request);
        EXPECT_EQ(r.layout.name, c.name);
        EXPECT_EQ(r.layout.windowTitle, c.windowTitle);
        EXPECT_EQ(r.heading.shown, c.heading);
        // Heading values 0 and 2 are read below, so at least three must be present.
        ASSERT_GE(r.layout.headingValues.size(), 3);
        EXPECT_EQ(r.layout.headingValues[0].value, c.partyLine);
        EXPECT_EQ(r.layout.headingValues[2].value, "Hall Road, Lahore");
        EXPECT_EQ(r.layout.fields[4].caption, c.due);
        EXPECT_EQ(r.layout.fields[5].caption, c.received);
        ASSERT_EQ(r.rows.size(), 2);
        EXPECT_EQ(r.rows[0][2].toString(), "First");
        // This is the running balance: 1000.50 billed less 400 received is 600.50, then 300 billed
        // less 50 received gives 850.50.
        EXPECT_EQ(r.rows[0][6].toString(), "600.50");
        EXPECT_EQ(r.rows[1][6].toString(), "850.50");
        ASSERT_EQ(r.layout.blocks.size(), 1);
        // The single summary block repeats the closing balance, the same figure as the last row.
        EXPECT_EQ(r.layout.blocks[0].lines[0].value, "850.50");
    }
}

CELLSTORE_INSTANTIATE_ENGINES(AccountStatementTest);

} // namespace
