// The purchase return screen as the counter uses it: a handset and some
// chargers sent back to their supplier with the keyboard, saved and printed.
#include "documents/InvoiceData.h"
#include "documents/ui/DocumentScreenTest.h"
#include "documents/ui/StockDocumentScreen.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"
#include "reports/ui/ReportPreview.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;

namespace {

// Supplier 1 gets an address, CNIC and contact, so the printed return has supplier details such as
// "35202-9 (0300-9)" to show.
class PurchaseReturnScreenTest : public DocumentScreenTest {
protected:
    void addShop(Database& d) override {
        addInvoiceShop(d);
        d.run("UPDATE Supplier SET Address='Hall Road', CNIC='35202-9', Contact='0300-9' WHERE "
              "SID=1");
    }
};

TEST_P(PurchaseReturnScreenTest, AHandsetAndChargersSentBackWithTheKeyboardAndPrinted) {
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::PurchaseReturn, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    EXPECT_EQ(screen.objectName(), "frmStockRet");
    EXPECT_EQ(screen.windowTitle(), "Stock Return");
    EXPECT_EQ(screen.button(DocButton::View)->text(), "Stock Ret View");
    QStringList captions;
    // Gathers every label caption, so the return's own wording is checked without knowing where
    // each label sits.
    for (QLabel* l : screen.findChildren<QLabel*>())
        captions << l->text();
    for (const char* c : {"STOCK RETURN", "Supplier", "PR No.", "C.Price"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
    ASSERT_TRUE(showInFront(screen, QSize(1280, 760)));
    const auto boxText = [&](DocBox b) { return static_cast<QLineEdit*>(screen.box(b))->text(); };

    ASSERT_EQ(focused(), screen.box(B::CustomerCode));
    typeEnter("1");
    ASSERT_EQ(focused(), screen.box(B::Search));
    EXPECT_EQ(boxText(B::CustomerName), "Ali Traders");

    typeEnter(invoiceImei(2)); // the Black Nokia, by its second IMEI
    ASSERT_EQ(focused(), screen.box(B::Sale));
    // For a return, the price box is filled with the handset's cost, 1000; typing 950 replaces it.
    EXPECT_EQ(boxText(B::Sale), "1000"); // what it cost
    typeEnter("950");
    typeEnter("Charger");
    ASSERT_EQ(focused(), screen.box(B::Qty));
    typeEnter("2");
    typeEnter("100");
    ASSERT_EQ(screen.grid()->rowCount(), 2);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.last().text.toStdString();
    // Total worked: 950 for the handset plus 2 × 100 for the chargers is 1150.
    EXPECT_EQ(screen.findChild<QLineEdit*>(QStringLiteral("total"))->text(), "1150");

    auto* save = screen.button(DocButton::Save);
    enterOn(save);
    ASSERT_EQ(dialogs.shown.last().text, "Record Saved");
    // H1 is the handset returned, and its first IMEI appears on the printout below; its quantity
    // drops to 0, and the charger stock is left at 1.
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='H1'").toInt(), 0);
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG'").toInt(), 1);

    // Print opens a preview here; the test finds it among the top-level windows and writes its
    // document to PDF.
    screen.button(DocButton::Print)->click();
    ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("return.pdf");
    ASSERT_TRUE(writeReportPdf(preview->document(), pdf));
    const QString text = pdfText(pdf);
    // The text checks need pdftotext; without it the test is skipped after the save and stock
    // checks have already run.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& e : {QStringLiteral("PURCHASE RETURN"), QStringLiteral("Supplier Details:"),
                             QStringLiteral("Ali Traders"), QStringLiteral("35202-9 (0300-9)"),
                             QStringLiteral("PR #"), invoiceImei(1), QStringLiteral("Charger"),
                             QStringLiteral("950"), QStringLiteral("1,150")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

// The program was stopped with a return half typed: the screen, opened
// again, offers the lines back and shows them once the user says Yes.
TEST_P(PurchaseReturnScreenTest, LinesLeftByAStoppedCounterAreOfferedBackOnOpening) {
    {
        // The Counter, in its own scope, types lines into the buffer under this workstation's name
        // and never saves, leaving them as a stopped program would.
        Counter stopped(db(), context->compName, DocumentKind::PurchaseReturn);
        stopped.enter(B::CustomerCode, "1");
        stopped.sell("Charger", 100, 2);
        stopped.sell("Cover", 1000, 1);
    }
    // One Yes is queued for the restore question the screen asks while it is being created.
    dialogs.answers = {true};
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::PurchaseReturn, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    ASSERT_FALSE(dialogs.shown.isEmpty());
    // Two lines, one per sell call, dated by the fixed clock.
    EXPECT_EQ(dialogs.shown.first().text,
              "2 unsaved lines from 05-Mar-2021 4:40 PM were found. Restore them?");
    EXPECT_EQ(screen.grid()->rowCount(), 2);
    // Restored lines leave the document unsaved, so it still needs a save.
    EXPECT_EQ(screen.document().state(), StockDocument::State::Unsaved);
}

// TEST_P tests run only once the fixture is instantiated.
CELLSTORE_INSTANTIATE_ENGINES(PurchaseReturnScreenTest);

} // namespace
