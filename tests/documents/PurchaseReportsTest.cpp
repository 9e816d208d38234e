/*
 * Tests the purchase card print and the supplier account statement built from one saved purchase.
 * Each test starts from the purchase masters and purchase card 1 of supplier 1, which holds one
 * handset and four chargers and has 30.5 paid. The tests read the card's heading and rows, the
 * statement row and its closing balance, and call both reports through the shop's registry by name
 * and parameters.
 */
#include "documents/PurchaseReports.h"
#include "documents/PurchaseData.h"
#include "documents/PurchaseSave.h"
#include "reports/AccountStatement.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

class PurchaseReportsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stops here if the engine setup failed or skipped, so no masters or card are written.
        if (HasFatalFailure() || IsSkipped()) return;
        addPurchaseMasters(db());
        LineBuffer buffer(db(), DocumentKind::Purchase, "[ A ]");
        buffer.store(handsetLine(1, "K1", imei(1)));
        buffer.store(accessoryLine(2, "CHG", 4));
        DocumentHeader h;
        h.number = 1;
        h.date = QDate(2021, 3, 5);
        h.party = 1;
        h.name = "Ali Traders";
        h.address = "Hall Road";
        h.cnic = "35202-1";
        h.contact = "0300-1";
        h.paid = Money::fromUnits(305000); // 30.5
        // The fixed 16:40:05 save time is what the heading later shows as "4:40:05 PM".
        SavePurchase(db(), h, buffer, QDateTime(h.date, QTime(16, 40, 5)));
    }
};

TEST_P(PurchaseReportsTest, TheCardPrintsItsLinesUnderItsHeading) {
    const PurchaseCardPrint heading = PurchaseCardHeading(db(), 1);
    EXPECT_EQ(heading.cnicContact, "35202-1 (0300-1)");
    EXPECT_EQ(heading.date, "05-Mar-2021");
    EXPECT_EQ(heading.time, "4:40:05 PM");
    EXPECT_TRUE(heading.heading); // Info row 2 is on in a new database
    const Report report = PurchaseCardReport(db(), heading, {});
    EXPECT_EQ(report.layout.fields.size(), 8);
    ASSERT_EQ(report.rows.size(), 2);
    EXPECT_EQ(report.rows[0][1].toString(), "Nokia 3310");
    EXPECT_EQ(report.rows[0][3].toString(), imei(1));
    EXPECT_EQ(report.rows[1][5].toInt(), 4);
    // The charger line total is 4 pieces at cost 10, which is 40.
    EXPECT_EQ(Money::fromVariant(report.rows[1][7]), Money::whole(40));
}

TEST_P(PurchaseReportsTest, TheSupplierStatementShowsTwoDecimalsAndTheClosingBalance) {
    const Report report = AccountStatementReport(db(), Ledger::Supplier, 1, false, {});
    EXPECT_FALSE(report.heading.shown);
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(report.rows[0][2].toString(), "Purchase card  # :1");
    // The bill is the handset's cost of 100 plus the four chargers at 10, which is 140.00. Less
    // the 30.50 paid, that leaves 109.50.
    EXPECT_EQ(report.rows[0][3].toString(), "140.00");
    EXPECT_EQ(report.rows[0][5].toString(), "30.50");
    EXPECT_EQ(report.rows[0][6].toString(), "109.50");
    EXPECT_EQ(report.layout.blocks[0].lines[0].value, "109.50");
    EXPECT_EQ(report.layout.headingValues[0].value, "Ali Traders");
}

TEST_P(PurchaseReportsTest, BothReportsCanBeAskedForByName) {
    // The shop's registry, which the report command and the previews ask.
    const ReportRegistry& registry = ReportRegistry::shop();
    ReportRequest request;
    request.params["CRD"] = "1";
    EXPECT_EQ((*registry.find("rptStockIn"))(db(), request).rows.size(), 2);
    request.params = {{"SID", "1"}};
    EXPECT_EQ((*registry.find("rptsuppacc"))(db(), request).rows.size(), 1);
    request.params.clear();
    // Both spellings of the statement name are dereferenced, so each must be found. Called without
    // an SID, the statement throws ReportParamError.
    EXPECT_THROW((*registry.find("rptSuppAcc"))(db(), request), ReportParamError);
}

CELLSTORE_INSTANTIATE_ENGINES(PurchaseReportsTest);

} // namespace
