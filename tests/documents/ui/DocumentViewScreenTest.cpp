/*
 * Checks the invoice view screen with the keyboard. The fixture saves two invoices, a charger then
 * a cover. The test pages between them, drops a letter typed into the number box and reports an
 * IMEI found in no sale. It ends by asking the main window, through a recording shell, for the
 * invoice screen.
 */
#include "documents/ui/DocumentViewScreen.h"
#include "documents/InvoiceData.h"
#include "documents/ui/DocumentScreenTest.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace cellstore;
using namespace cellstore::test;
using B = DocBox;
using F = DocumentView::Field;

namespace {

class DocumentViewScreenTest : public DocumentScreenTest {
protected:
    void addShop(Database& d) override {
        addInvoiceShop(d);
        // Each pass saves an invoice of its own, so Charger is number 1 and Cover number 2. The
        // view opens on number 2.
        for (const char* what : {"Charger", "Cover"}) {
            Counter shop(d, QStringLiteral("[ SHOP ]"));
            shop.enter(B::CustomerCode, "1");
            shop.sell(QString::fromLatin1(what), 1200, 1);
            shop.save();
        }
    }
};

// The invoice view pages with its keys, finds an invoice by IMEI and hands
// the invoice shown to the invoice screen.
TEST_P(DocumentViewScreenTest, PagingFindingAndEditingWithTheKeyboard) {
    RecordingShell shell;
    // The recorder collects the screen names the view asks the main window for, so the Edit
    // Invoice request can be checked.
    context->shell = &shell;
    std::unique_ptr<QWidget> made(
        createDocumentViewScreen(*context, DocumentKind::Invoice, nullptr));
    auto& screen = *qobject_cast<DocumentViewScreen*>(made.get());
    EXPECT_EQ(screen.objectName(), "frmInvVw");
    EXPECT_EQ(screen.windowTitle(), "Invoice  View");
    ASSERT_TRUE(showInFront(screen));
    EXPECT_EQ(screen.box(F::Number)->text(), "2");
    EXPECT_EQ(screen.grid()->item(0, 1)->text(), "Cover");
    EXPECT_EQ(screen.totalLabel()->text(), "1200");

    screen.numberBox()->setFocus();
    // Down steps back to invoice 1 and Up returns to invoice 2, each time reloading the grid.
    press(Qt::Key_Down);
    EXPECT_EQ(screen.box(F::Number)->text(), "1");
    EXPECT_EQ(screen.grid()->item(0, 1)->text(), "Charger");
    press(Qt::Key_Up);
    EXPECT_EQ(screen.box(F::Number)->text(), "2");
    screen.numberBox()->selectAll();
    typeEnter("1x"); // the letter is not taken
    EXPECT_EQ(screen.numberBox()->text(), "1");
    EXPECT_EQ(screen.box(F::Number)->text(), "1");

    screen.imeiBox()->setFocus();
    // Fifteen zeros match no sold handset. The message is shown and the cursor stays in the IMEI
    // box for another try.
    typeEnter("000000000000000");
    EXPECT_EQ(dialogs.shown.last().text, "Record not found in sale.");
    EXPECT_EQ(focused(), screen.imeiBox());

    auto* edit = screen.button(QStringLiteral("Edit Invoice"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_TRUE(shell.opened.contains("frmInvoice"));
}

CELLSTORE_INSTANTIATE_ENGINES(DocumentViewScreenTest);

} // namespace
