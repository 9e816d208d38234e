/*
 * Drives the sale-return screen with keys, as a counter user would, and checks focus, totals,
 * saved rows and the printed preview. Each test builds the screen with createStockDocumentScreen
 * for DocumentKind::SaleReturn over a shop that addShop has stocked, with one handset already sold
 * on invoice 1. The first test walks the customer code, search, sale and quantity boxes, saves,
 * then prints and reads the text of the preview saved as a PDF. The second breaks a table under
 * the screen and checks that the error is shown and that nothing is kept.
 */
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

class SaleReturnScreenTest : public DocumentScreenTest {
protected:
    // The sale saved here gives the return a sold handset to find; the first test later expects
    // that handset's stock row H1 to come back to a quantity of 1.
    void addShop(Database& d) override {
        addInvoiceShop(d);
        // The Black Nokia was sold to customer 1 on invoice 1.
        Counter shop(d, QStringLiteral("[ SHOP ]"));
        shop.enter(B::CustomerCode, "1");
        shop.sell(invoiceImei(1), 1200);
        shop.save();
    }
};

// A customer brings back a handset and a charger; the counter takes them
// with the keyboard alone, saves and prints the return.
TEST_P(SaleReturnScreenTest, AHandsetAndAChargerTakenBackWithTheKeyboardAndPrinted) {
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::SaleReturn, nullptr));
    // qobject_cast gives null for any other widget type, so this dereference relies on the
    // SaleReturn kind building a StockDocumentScreen.
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    EXPECT_EQ(screen.objectName(), "frmSaleRet");
    EXPECT_EQ(screen.windowTitle(), "Sale  Return");
    EXPECT_EQ(screen.button(DocButton::Report), nullptr); // no statement or account buttons
    EXPECT_EQ(screen.button(DocButton::View)->text(), "Sale Ret View");
    ASSERT_TRUE(showInFront(screen, QSize(1280, 760)));
    const auto boxText = [&](DocBox b) { return static_cast<QLineEdit*>(screen.box(b))->text(); };

    ASSERT_EQ(focused(), screen.box(B::CustomerCode));
    typeEnter("1");
    ASSERT_EQ(focused(), screen.box(B::Search));
    EXPECT_EQ(boxText(B::CustomerName), "Bilal Ahmed");

    // Finding a handset by IMEI fills Qty with 1 and skips straight to the Sale box, since one
    // IMEI is one unit.
    typeEnter(invoiceImei(2)); // the sold handset, by its second IMEI
    ASSERT_EQ(focused(), screen.box(B::Sale));
    EXPECT_EQ(boxText(B::Qty), "1");
    typeEnter("1100");
    ASSERT_EQ(screen.grid()->rowCount(), 1);

    // A name rather than an IMEI picks an item that needs a quantity, so focus goes to Qty before
    // the price.
    typeEnter("Charger");
    ASSERT_EQ(focused(), screen.box(B::Qty));
    typeEnter("1");
    typeEnter("150");
    ASSERT_EQ(screen.grid()->rowCount(), 2);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.last().text.toStdString();
    // The total is 1100 for the handset plus 150 for the charger, 1250.
    EXPECT_EQ(screen.findChild<QLineEdit*>(QStringLiteral("total"))->text(), "1250");

    auto* save = screen.button(DocButton::Save);
    enterOn(save);
    ASSERT_EQ(dialogs.shown.last().text, "Record Saved");
    EXPECT_FALSE(save->isEnabled());
    // Saving returns the handset to stock and writes one InvoiceR row per line, two here.
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='H1'").toInt(), 1);
    EXPECT_EQ(count(db(), "InvoiceR", "InvNo=1"), 2);

    // "Print" shows the return in a preview; its pages carry the lines.
    auto* print = screen.button(DocButton::Print);
    // Space clicks a focused button; the preview opens as its own top-level window, so it is
    // looked for among topLevelWidgets rather than among the screen's children.
    print->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("return.pdf");
    ASSERT_TRUE(writeReportPdf(preview->document(), pdf));
    const QString text = pdfText(pdf);
    // An empty text is taken as the extraction tool being absent, so the test skips instead of
    // failing.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& e : {QStringLiteral("SALE RETURN"), QStringLiteral("CUSTOMER Details:"),
                             QStringLiteral("Bilal Ahmed"), QStringLiteral("35202-1 (0300-1)"),
                             QStringLiteral("SR.No:"), invoiceImei(1), QStringLiteral("Charger"),
                             QStringLiteral("1,250")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

// A database error while the screen handles a key is shown, and the return
// stays on the screen as it was.
TEST_P(SaleReturnScreenTest, ADatabaseErrorIsShownAndTheReturnStays) {
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::SaleReturn, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    ASSERT_TRUE(showInFront(screen));
    // Customer 1, then one charger line with quantity 1 at 150, so the grid holds a single line to
    // save.
    typeEnter("1");
    typeEnter("Charger");
    typeEnter("1");
    typeEnter("150");
    ASSERT_EQ(screen.grid()->rowCount(), 1);
    // With InvR renamed, the save's writes to it fail on either engine; it is renamed back right
    // after the click so the counts below run against the normal schema.
    db().run("ALTER TABLE InvR RENAME TO Unreachable");
    // The scripted yes lets the save go past any question and reach the database.
    dialogs.answers = {true};
    screen.button(DocButton::Save)->click();
    db().run("ALTER TABLE Unreachable RENAME TO InvR");
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().title, "Error");
    EXPECT_EQ(dialogs.shown.last().icon, MessageIcon::Error);
    // The document stays Unsaved with its line, and neither InvoiceR nor CustAcc for LOC=2 gains a
    // row, so the failed save left no partial write.
    EXPECT_EQ(screen.document().state(), StockDocument::State::Unsaved);
    EXPECT_EQ(screen.grid()->rowCount(), 1);
    EXPECT_EQ(count(db(), "InvoiceR"), 0);
    EXPECT_EQ(count(db(), "CustAcc", "LOC=2"), 0);
}

CELLSTORE_INSTANTIATE_ENGINES(SaleReturnScreenTest);

} // namespace
