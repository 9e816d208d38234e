#include "base/Shell.h"
#include "documents/InvoiceData.h"
#include "documents/ui/DocumentScreenTest.h"
#include "documents/ui/PickListView.h"
#include "documents/ui/StockDocumentScreen.h"
#include "reports/ReportTestSupport.h"
#include "reports/ui/ReportPreview.h"
#include "support/ScreenInFront.h"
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

class InvoiceScreenTest : public DocumentScreenTest {
protected:
    void addShop(Database& d) override { addInvoiceShop(d); }
};

TEST_P(InvoiceScreenTest, TwoHandsetsAndAnAccessorySoldToANewCustomerReceivedAndPrinted) {
    context->values.PrintDirect = true;
    context->values.PrintPreviousBalance = true;
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::Invoice, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    EXPECT_EQ(screen.objectName(), "frmInvoice");
    EXPECT_EQ(screen.windowTitle(), "Invoice");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoice.pdf");
    int printed = 0;
    screen.setDirectPrinter([&](ReportDocument& document) {
        ++printed;
        return writeReportPdf(document, pdf);
    });
    ASSERT_TRUE(showInFront(screen, QSize(1280, 760)));
    const auto boxText = [&](DocBox b) { return static_cast<QLineEdit*>(screen.box(b))->text(); };
    EXPECT_EQ(screen.timeLabel()->text(), "4:40:05 PM");

    // A new customer under a new code.
    ASSERT_EQ(focused(), screen.box(B::CustomerCode));
    typeEnter("300");
    ASSERT_EQ(focused(), screen.box(B::CustomerName));
    typeEnter("Usman Ghani");
    typeEnter("Main Bazar");
    typeEnter("35202-9");
    typeEnter("0321-5");
    ASSERT_EQ(focused(), screen.box(B::Search));

    // A handset by its scanned IMEI, the price typed over the one offered.
    typeEnter(invoiceImei(1));
    ASSERT_EQ(focused(), screen.box(B::Sale));
    EXPECT_EQ(boxText(B::Qty), "1");
    EXPECT_TRUE(static_cast<QLineEdit*>(screen.box(B::Qty))->isReadOnly());
    typeEnter("1x250"); // the letter is not taken
    ASSERT_EQ(screen.grid()->rowCount(), 1);
    ASSERT_EQ(focused(), screen.box(B::Search));

    // Another by part of its name, picked from the list.
    typeEnter("3310");
    ASSERT_TRUE(screen.pickList()->isVisible());
    ASSERT_EQ(focused(), screen.pickList());
    EXPECT_EQ(screen.pickList()->rowCount(), 2);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(screen.pickList()->isVisible());
    ASSERT_EQ(focused(), screen.box(B::Sale));
    EXPECT_EQ(boxText(B::Code), "H2");
    typeEnter("1200");

    // An accessory: its quantity first.
    typeEnter("Charger");
    ASSERT_EQ(focused(), screen.box(B::Qty));
    typeEnter("2");
    typeEnter("150");
    ASSERT_EQ(screen.grid()->rowCount(), 3);
    EXPECT_EQ(screen.grid()->item(0, 2)->text(), "Charger");
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Save with the keyboard; the question is answered Yes.
    auto* save = screen.button(DocButton::Save);
    enterOn(save);
    ASSERT_EQ(dialogs.shown.last().text, "Record Saved");
    EXPECT_FALSE(save->isEnabled());
    ASSERT_EQ(focused(), screen.box(B::Received));
    EXPECT_EQ(value(db(), "SELECT CName FROM Customer WHERE CID=300").toString(), "Usman Ghani");
    EXPECT_EQ(count(db(), "Invoice", "InvNo=1"), 3);
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG'").toInt(), 1);
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=300"), Money::whole(2750));

    // The customer pays 1000.
    typeEnter("1000");
    EXPECT_EQ(dialogs.shown.last().text, "Recovery Saved.");
    EXPECT_EQ(money(db(), "SELECT Balance FROM Customer WHERE CID=300"), Money::whole(1750));
    EXPECT_EQ(focused(), screen.box(B::CustomerCode));

    // "Print" goes straight to the printer: no preview.
    auto* print = screen.button(DocButton::Print);
    print->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(printed, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ReportPreview*>(w), nullptr);
    const QString text = pdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& e :
         {QStringLiteral("Usman Ghani"), QStringLiteral("35202-9 (0321-5)"), invoiceImei(1),
          invoiceImei(3), QStringLiteral("Charger"), QStringLiteral("2,750"),
          QStringLiteral("Received Amount:"), QStringLiteral("1,750")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

// Left leaves the search box only from the start of its text; from the other
// boxes it moves at once, whatever they hold.
TEST_P(InvoiceScreenTest, LeftLeavesTheSearchBoxOnlyFromTheStartOfItsText) {
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::Invoice, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    ASSERT_TRUE(showInFront(screen));
    typeEnter("1");
    ASSERT_EQ(focused(), screen.box(B::Search));
    typeEnter("Charger");
    ASSERT_EQ(focused(), screen.box(B::Qty));
    type("12");
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), screen.box(B::ModelCode));

    screen.box(B::Search)->setFocus();
    ASSERT_EQ(focused(), screen.box(B::Search));
    type("Char");
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), screen.box(B::Search));
    press(Qt::Key_Home);
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), screen.box(B::Code));
}

// In the main window the invoice moves the cursor only while it is in front:
// bringing another screen forward leaves the cursor with that screen, and
// coming back puts it where the invoice wants it.
TEST_P(InvoiceScreenTest, AScreenBroughtInFrontKeepsTheCursor) {
    auto* screen = qobject_cast<StockDocumentScreen*>(
        createStockDocumentScreen(*context, DocumentKind::Invoice, nullptr));
    ScreenInFront windows(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == screen->box(B::CustomerCode); }));

    ASSERT_TRUE(windows.bringOther());
    EXPECT_EQ(focused(), windows.other);

    // Coming back, the cursor is where the invoice wants it.
    windows.bringScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == screen->box(B::CustomerCode); }, 500));
}

// "Time:" follows the clock every second until the invoice is saved; "Invoice
// View" asks the main window for the view by its name.
TEST_P(InvoiceScreenTest, TheClockTicksUntilTheSaveAndInvoiceViewOpensTheView) {
    RecordingShell shell;
    context->shell = &shell;
    std::unique_ptr<QWidget> made(
        createStockDocumentScreen(*context, DocumentKind::Invoice, nullptr));
    auto& screen = *qobject_cast<StockDocumentScreen*>(made.get());
    screen.show();
    ASSERT_EQ(screen.timeLabel()->text(), "4:40:05 PM");
    clock.set(QDateTime(QDate(2021, 3, 5), QTime(16, 40, 6)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.timeLabel()->text() == "4:40:06 PM"; }, 1500));

    StockDocument& invoice = screen.document();
    invoice.type(B::CustomerCode, "1");
    invoice.key(B::CustomerCode, StockDocument::Key::Enter);
    invoice.type(B::Search, "Charger");
    invoice.key(B::Search, StockDocument::Key::Enter);
    invoice.type(B::Qty, "1");
    invoice.key(B::Qty, StockDocument::Key::Enter);
    invoice.key(B::Sale, StockDocument::Key::Enter);
    dialogs.answers = {true};
    screen.button(DocButton::Save)->click();
    ASSERT_EQ(dialogs.shown.last().text, "Record Saved");
    clock.set(QDateTime(QDate(2021, 3, 5), QTime(16, 50, 0)));
    QTest::qWait(1200);
    EXPECT_EQ(screen.timeLabel()->text(), "4:40:06 PM");

    screen.button(DocButton::View)->click();
    EXPECT_EQ(shell.opened, QStringList{"frmInvVw"});
    context->shell = nullptr;
}

CELLSTORE_INSTANTIATE_ENGINES(InvoiceScreenTest);

} // namespace
