// The sale and purchase reports: criteria, the lists and the report totals.
#include "reports/SaleReports.h"
#include "reports/PeriodReportForm.h"
#include "reports/ReportCsv.h"
#include "reports/ReportShop.h"
#include "support/TestDatabase.h"

using namespace cellstore;
using namespace cellstore::test;

namespace {

// The clock is fixed at 5 March 2021, 10:00, which sets the default period. The scripted dialogs
// record each message shown and hand out queued file names.
class SaleReportsTest : public EngineTest {
protected:
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(10, 0))};
    ScriptedDialogs dialogs;
    ProgramValues values;

    // mayReport is passed as the form's reports right; the form is opened before it is returned.
    std::unique_ptr<PeriodReportForm> saleForm(bool mayReport = true) {
        auto f = std::make_unique<PeriodReportForm>(db(), dialogs, clock,
                                                    PeriodReportForm::Family::Sale, mayReport);
        f->open();
        return f;
    }
    // The list's column `column` down its rows; amounts as plain numbers.
    static QStringList column(GridQueryModel& list, int column, bool amount = false) {
        list.fetchAll();
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r) {
            const QVariant v = list.data(list.index(r, column), Qt::EditRole);
            out << (amount ? Money::fromVariant(v).toString() : v.toString());
        }
        return out;
    }
    static QString lastLine(const Report& r) {
        // Trimming drops the final CRLF, so the last element is the totals row rather than an
        // empty string.
        return reportCsv(r).trimmed().split(QStringLiteral("\r\n")).last();
    }
};

TEST_P(SaleReportsTest, SaleAndReturnNetsTheReturnedLine) {
    // Invoice 7 (2 March) and return 3 (4 March) both fall inside the default period of 1 to 5
    // March.
    addHeader(db(), "InvM", "InvNo", "CID", 7, QDate(2021, 3, 2), 1);
    addHeader(db(), "InvR", "InvNo", "CID", 3, QDate(2021, 3, 4), 1);
    db().run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')"));
    db().run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)"));
    db().run(QStringLiteral("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')"));
    db().run(QStringLiteral(
        "INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (1, 'Bilal', 0, 0)"));
    addDeviceRow(db(), "A9", 1, "Cover", 1, 1, 1, "", "", 1300, 1500);
    // A sale of 2 at 1500 with 400 profit, one of them brought back.
    db().run(QStringLiteral("INSERT INTO Invoice (InvNo, SNO, RNDT, Cost, Sale, Qty, Net, Profit) "
                            "VALUES (7, 1, 'A9', 1300, 1500, 2, 3000, 400)"));
    db().run(QStringLiteral("INSERT INTO InvoiceR (InvNo, SNO, RNDT, Cost, Sale, Qty, Net, "
                            "Profit) VALUES (3, 1, 'A9', 1300, 1500, 1, 1500, 200)"));

    auto form = saleForm();
    PeriodReportForm& f = *form;
    EXPECT_EQ(f.kind(), SaleKind::SaleAndReturn);
    ASSERT_TRUE(f.showList());
    // Qty and Net, the return (number 3) first.
    EXPECT_EQ(column(f.list(), 7, true), (QStringList{"-1", "2"}));
    EXPECT_EQ(column(f.list(), 8, true), (QStringList{"-1500", "3000"}));

    const auto report = f.report(false, values);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout.name, "rptSaleRep");
    EXPECT_EQ(report->layout.title, "Sale Return Report");
    // Profit nets 400 - 200 = 200 and net nets 3000 - 1500 = 1500, each with two decimals.
    EXPECT_EQ(lastLine(*report), "TOTALS:,,,,,,,200.00,1500.00,");
    const auto thermal = f.report(true, values);
    ASSERT_TRUE(thermal);
    EXPECT_EQ(thermal->layout.name, "rptSaleRepTh");
    // The thermal layout formats with thousands separators, so 1500 becomes "1,500" and is quoted
    // in the CSV for its comma.
    EXPECT_EQ(lastLine(*thermal), "TOTALS:,,,200,,\"1,500\"");
}

TEST_P(SaleReportsTest, CriteriaNarrowTheLinesAndNameThemselvesInTheHeading) {
    addReportShop(db());
    auto form = saleForm();
    PeriodReportForm& f = *form;
    // Opening on Sale+Return presets the numbers from the sale returns (one).
    EXPECT_EQ(f.criteria().fromNo, 1);
    EXPECT_EQ(f.criteria().toNo, 1);
    EXPECT_TRUE(f.criteria().byDate);
    // The period runs from the first of the clock's month to the clock's date.
    EXPECT_EQ(f.criteria().from, QDate(2021, 3, 1));
    EXPECT_EQ(f.criteria().to, QDate(2021, 3, 5));

    const struct {
        const char* name;
        std::function<void(PeriodCriteria&)> set;
        SaleKind kind;
        QStringList names; // PName down the list
        const char* line2; // the heading's second line
    } cases[] = {
        {"everything",
         [](PeriodCriteria&) {},
         SaleKind::SaleAndReturn,
         {"Fast Charger", "Galaxy S21 Black", "Galaxy S21 Black", "Redmi 9 Grey"},
         "Company : All,     Invoice # All"},
        {"accessories only",
         [](PeriodCriteria& c) {
             c.byItemType = true;
             // Entry 1 of itemTypeEntries() is named "Accessory" in the expected heading.
             c.itemType = itemTypeEntries()[1];
         },
         SaleKind::Sale,
         {"Fast Charger"},
         "Company : All,     Invoice # All ,    Item Type : Accessory"},
        // The same number range holds for invoices and returns.
        {"number 1 of both",
         [](PeriodCriteria& c) {
             c.byNumber = true;
             // Invoice 1 and return 1 are both taken. Invoice 2's Redmi drops out, while Galaxy
             // S21 appears twice, once sold and once returned.
             c.fromNo = c.toNo = 1;
         },
         SaleKind::SaleAndReturn,
         {"Fast Charger", "Galaxy S21 Black", "Galaxy S21 Black"},
         "Company : All,     From Inv# :1 To : 1"},
        // A key of five digits is read whole.
        {"company 10012",
         [](PeriodCriteria& c) {
             c.byCompany = true;
             // The key is read whole from the text before the spaces, so 10012 picks out Xiaomi's
             // Redmi.
             c.company = QStringLiteral("10012     Xiaomi");
         },
         SaleKind::Sale,
         {"Redmi 9 Grey"},
         "Company : 10012     Xiaomi,     Invoice # All"},
        // An empty company choice is unticked.
        {"empty company",
         [](PeriodCriteria& c) {
             c.byCompany = true;
             // With no company text, the company criterion acts as if unticked, leaving just the
             // one returned Galaxy.
             c.company.clear();
         },
         SaleKind::Return,
         {"Galaxy S21 Black"},
         "Company : All,     Invoice # All"},
        {"day 4 only",
         [](PeriodCriteria& c) { c.from = c.to = QDate(2021, 3, 4); },
         SaleKind::Sale,
         {"Redmi 9 Grey"},
         "Company : All,     Invoice # All"},
        {"customer 1",
         [](PeriodCriteria& c) {
             c.byParty = true;
             // Customer 1 holds only invoice 1, which has the Fast Charger and the Galaxy S21.
             c.party = QStringLiteral("1     Bilal");
         },
         SaleKind::Sale,
         {"Fast Charger", "Galaxy S21 Black"},
         "Company : All,     Invoice # All"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.choose(c.kind);
        c.set(f.criteria());
        ASSERT_TRUE(f.showList());
        // Column 5 holds PName. The names are sorted because the list's order is not part of what
        // is checked.
        QStringList names = column(f.list(), 5);
        names.sort();
        EXPECT_EQ(names, c.names);
        const auto r = f.report(false, values);
        ASSERT_TRUE(r);
        // Entry 1 of headingValues is the heading's second line, where the criteria name
        // themselves.
        EXPECT_EQ(r->layout.headingValues.value(1).value, QString::fromUtf8(c.line2));
    }
    // Unticking the item type takes it out of the heading again.
    f.choose(SaleKind::Sale);
    f.criteria().byItemType = false;
    EXPECT_FALSE(f.report(false, values)->layout.headingValues[1].value.contains("Item Type"));
    // No criteria case brings up a dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_P(SaleReportsTest, PurchaseReportListsEveryCardWithoutADateAndTotalsThem) {
    addReportShop(db());
    PeriodReportForm f(db(), dialogs, clock, PeriodReportForm::Family::Purchase, true);
    f.open();
    // Purchase reports open without a date criterion, so every card is listed.
    EXPECT_FALSE(f.criteria().byDate);
    EXPECT_EQ(f.criteria().toNo, 2); // the last purchase card
    ASSERT_TRUE(f.showList());
    EXPECT_EQ(f.list().rowCount(), 5);
    auto r = f.report(false, values);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->layout.title, "Purchase Report");
    // 136000 is the sum of both cards' nets.
    EXPECT_EQ(lastLine(*r), "TOTALS:,,,,,,,136000.00");
    EXPECT_EQ(r->layout.headingValues[0].value, "Date : All,     Supplier : All");

    f.choose(SaleKind::Return);
    // Switching to returns presets the upper number from the purchase returns, of which there is
    // one.
    EXPECT_EQ(f.criteria().toNo, 1);
    f.criteria().byParty = true;
    f.criteria().party = QStringLiteral("1     Ali Traders");
    r = f.report(false, values);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->layout.title, "Purchase Return Report");
    // Only one purchase return exists, and it is from supplier 1.
    EXPECT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->layout.headingValues[0].value, "Date : All,     Supplire : 1     Ali Traders");
}

TEST_P(SaleReportsTest, WithoutTheReportsRightNothingIsMade) {
    addReportShop(db());
    auto form = saleForm(false);
    PeriodReportForm& f = *form;
    EXPECT_FALSE(f.canReport());
    EXPECT_FALSE(f.report(false, values));
    // A file name is queued, so any refusal to save comes from the missing right rather than a
    // cancelled file dialog.
    dialogs.files << QStringLiteral("/tmp/never.xlsx");
    EXPECT_FALSE(f.saveAsXlsx(values));
}

TEST_P(SaleReportsTest, AReportTheDatabaseRefusesIsExplainedAndNothingIsMade) {
    addReportShop(db());
    auto form = saleForm();
    PeriodReportForm purchases(db(), dialogs, clock, PeriodReportForm::Family::Purchase, true);
    purchases.open();
    // Dropping the views the sale and purchase queries read makes both reports fail in the
    // database.
    db().run(QStringLiteral("DROP VIEW QInvoice"));
    db().run(QStringLiteral("DROP VIEW QStockIn"));
    EXPECT_FALSE(form->report(false, values));
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The sale form's failure shows one information message about the printer page size.
    EXPECT_EQ(dialogs.shown[0].text, "Set Printer page to A4 and then Try.");
    EXPECT_EQ(dialogs.shown[0].title, "Printer Page Size");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    // The list keeps its header alone.
    EXPECT_FALSE(form->showList());
    // A failed list holds no rows.
    EXPECT_EQ(form->list().rowCount(), 0);
    EXPECT_FALSE(purchases.report(false, values));
    ASSERT_EQ(dialogs.shown.size(), 2);
    // The purchase form's failure is titled "Error" instead.
    EXPECT_EQ(dialogs.shown[1].title, "Error");
}

// This registers SaleReportsTest once for each database engine.
CELLSTORE_INSTANTIATE_ENGINES(SaleReportsTest);

} // namespace
