/*
 * Drives the purchase card screen with the keyboard and mouse as a user would. The tests type a
 * card of two handsets and an accessory, save and pay it, print it through the preview, take lines
 * back and delete them, and close with an unsaved card. They also follow the cursor between
 * screens, send the account and view buttons through a recording shell, and import a shipment
 * file. Each test builds its own screen on the purchase masters, with two IMEIs allowed per
 * handset. Scripted dialogs supply the Yes or No answers and file paths, and record every message
 * for the checks.
 */
#include "documents/ui/PurchaseScreen.h"
#include "base/Shell.h"
#include "documents/PurchaseData.h"
#include "documents/PurchaseSave.h"
#include "documents/ui/DocumentScreenTest.h"
#include "reports/ui/ReportPreview.h"
#include "support/ScreenInFront.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace cellstore;
using namespace cellstore::test;
using B = PurchaseBox;

namespace {

class PurchaseScreenTest : public DocumentScreenTest {
protected:
    void addShop(Database& d) override { addPurchaseMasters(d); }
    void SetUp() override {
        DocumentScreenTest::SetUp();
        // context is null when the base SetUp failed or skipped. Two IMEIs per handset means the
        // second IMEI's Enter finishes a line.
        if (context) context->values.MaxImeiCount = 2;
    }
};

TEST_P(PurchaseScreenTest, ACardOfTwoHandsetsAndAnAccessoryTypedSavedAndPrinted) {
    std::unique_ptr<QWidget> made(createPurchaseScreen(*context, nullptr));
    auto& screen = *qobject_cast<PurchaseScreen*>(made.get());
    EXPECT_EQ(screen.objectName(), "frmStockIn");
    EXPECT_EQ(screen.windowTitle(), "Purchase");
    ASSERT_TRUE(showInFront(screen, QSize(1280, 760)));
    const auto boxText = [&](PurchaseBox b) {
        return static_cast<QLineEdit*>(screen.box(b))->text();
    };

    ASSERT_EQ(focused(), screen.box(B::SupplierCode));
    typeEnter("1");
    EXPECT_EQ(boxText(B::SupplierName), "Ali Traders");
    EXPECT_EQ(focused(), screen.box(B::ItemType));
    // Enter keeps the item type already selected and moves on to the item name.
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), screen.box(B::ItemName));
    typeEnter("Nokia 3310"); // over the selected "Mobile Device"
    ASSERT_EQ(focused(), screen.box(B::Category));
    press(Qt::Key_Down); // "1     Phones", after "2     Chargers"
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), screen.box(B::CompanyCode));
    typeEnter("1");
    // Two codes of 1 are entered before the cursor reaches Cost.
    typeEnter("1");
    ASSERT_EQ(focused(), screen.box(B::Cost));
    typeEnter("1x00"); // the letter is not taken
    typeEnter("150");
    ASSERT_EQ(focused(), screen.box(B::Ime1));
    // The key shown before the first IMEI; once the line is written, the box must offer a
    // different key for the next handset.
    const QString firstKey = boxText(B::Code);
    typeEnter(imei(1));
    ASSERT_EQ(focused(), screen.box(B::Ime2));
    typeEnter(imei(2));
    // Two IMEIs meet the setting, so the second Enter writes the line and returns the cursor to
    // Ime1.
    EXPECT_EQ(screen.grid()->rowCount(), 1);
    ASSERT_EQ(focused(), screen.box(B::Ime1));
    EXPECT_NE(boxText(B::Code), firstKey);
    typeEnter(imei(3));
    typeEnter(imei(4));
    ASSERT_EQ(screen.grid()->rowCount(), 2);

    // Up begins a new item; Down chooses the accessory.
    press(Qt::Key_Up);
    ASSERT_EQ(focused(), screen.box(B::ItemType));
    press(Qt::Key_Down);
    ASSERT_EQ(focused(), screen.box(B::Code));
    typeEnter("CHG-1");
    ASSERT_EQ(focused(), screen.box(B::ItemName));
    typeEnter("Charger");
    ASSERT_EQ(focused(), screen.box(B::Category));
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    typeEnter("1");
    typeEnter("1");
    ASSERT_EQ(focused(), screen.box(B::Qty));
    typeEnter("3");
    typeEnter("10");
    typeEnter("15");
    ASSERT_EQ(screen.grid()->rowCount(), 3);
    EXPECT_EQ(screen.grid()->item(0, 2)->text(), "Charger");
    // After an accessory line, the cursor goes back to Code for the next item.
    EXPECT_EQ(focused(), screen.box(B::Code));
    EXPECT_EQ(static_cast<QLineEdit*>(screen.box(B::Payment))->text(), "0");

    // Tab to "Save" and press Enter; the question is answered Yes.
    auto* save = screen.button(PurchaseButton::Save);
    enterOn(save);
    EXPECT_EQ(dialogs.shown.last().text, "Do you want to save this purchase?");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(focused(), screen.box(B::Payment));
    // Three lines, one per grid row, are written under card 1.
    EXPECT_EQ(value(db(), "SELECT COUNT(*) FROM Purchase WHERE Crd=1").toInt(), 3);
    EXPECT_EQ(value(db(), "SELECT Qty FROM Devices WHERE RNDT='CHG-1'").toInt(), 3);
    // The first handset is stored under the key shown before its IMEIs.
    EXPECT_EQ(value(db(), "SELECT ITM FROM Devices WHERE RNDT=?", {firstKey}).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(value(db(), "SELECT Balance FROM Supplier WHERE SID=1")),
              Money::whole(230));
    EXPECT_EQ(value(db(), "SELECT USRID FROM PurchM WHERE CRD=1").toInt(), 2);

    // A payment typed into the box replaces what was paid.
    typeEnter("200");
    EXPECT_EQ(Money::fromVariant(value(db(), "SELECT Balance FROM Supplier WHERE SID=1")),
              Money::whole(30));

    // "Print" shows the card in the preview, which writes it as PDF.
    auto* print = screen.button(PurchaseButton::Print);
    print->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    const Report& report = preview->document().report();
    EXPECT_EQ(report.layout.name, "rptStockIn");
    ASSERT_EQ(report.rows.size(), 3);
    EXPECT_EQ(report.rows[0][3].toString(), imei(1));
    // The heading's last value is the time from the fixed clock.
    EXPECT_EQ(report.layout.headingValues.last().value, "4:40:05 PM"); // "Time:"
    QTemporaryDir dir;
    const QString pdf = dir.filePath("card.pdf");
    ASSERT_TRUE(writeReportPdf(preview->document(), pdf));
    // More than 1000 bytes shows a real PDF was written, without needing a text extractor.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_P(PurchaseScreenTest, LinesAreTakenBackDeletedAndTheScreenAsksBeforeClosing) {
    // A handset already in stock with imei(9), so typing that IMEI later is refused.
    db().run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, Qty) VALUES "
             "('OLD', 0, 'Old', 1, 1, 1, ?, 1)",
             {imei(9)});
    PurchaseScreen screen(*context, PurchaseRights{true, true, true});
    ASSERT_TRUE(showInFront(screen, QSize(1280, 760)));
    typeEnter("1");
    press(Qt::Key_Return);
    typeEnter("Nokia 3310");
    press(Qt::Key_Return);
    typeEnter("1");
    typeEnter("1");
    typeEnter("100");
    typeEnter("150");
    // Two handsets: imei(2) with imei(3), then imei(4) with imei(5).
    for (int i = 1; i <= 2; ++i) {
        typeEnter(imei(2 * i));
        typeEnter(imei(2 * i + 1));
    }
    QTableWidget* grid = screen.grid();
    ASSERT_EQ(grid->rowCount(), 2);

    // A stocked IMEI is refused as the user leaves its box.
    type(imei(9));
    press(Qt::Key_Tab);
    // A short wait lets the check run on leaving the box and show its message before the asserts.
    QTest::qWait(10);
    EXPECT_EQ(dialogs.shown.last().title, "Present");
    EXPECT_EQ(focused(), screen.box(B::Ime1));

    // Double-click takes line 1 (the bottom row) back into the boxes, in yellow.
    const QPoint at = grid->visualItemRect(grid->item(1, 2)).center();
    // A single click selects the row before the double-click takes it back.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(screen.card().editingLine());
    EXPECT_EQ(static_cast<QLineEdit*>(screen.box(B::Ime1))->text(), imei(2));
    EXPECT_TRUE(screen.box(B::Cost)->property("editingLine").toBool());
    EXPECT_EQ(focused(), screen.box(B::Cost));

    // Delete on the grid asks, then removes the selected line.
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentCell(0, 0);
    // Yes is queued for the delete question.
    dialogs.answers = {true};
    press(Qt::Key_Delete);
    EXPECT_EQ(dialogs.shown.last().title, "Delete");
    EXPECT_EQ(grid->rowCount(), 1);

    dialogs.answers = {false};
    // No to the close question keeps the unsaved screen open; the Yes that follows lets it close.
    EXPECT_FALSE(screen.close());
    EXPECT_EQ(dialogs.shown.last().text, "This record is not saved. Do you want to close it?");
    dialogs.answers = {true};
    EXPECT_TRUE(screen.close());
}

// In the main window the card leaves the cursor to a screen brought in front
// of it, and takes it back to its own box when it comes back.
TEST_P(PurchaseScreenTest, TheCursorFollowsTheScreenInFront) {
    auto* screen = qobject_cast<PurchaseScreen*>(createPurchaseScreen(*context, nullptr));
    ScreenInFront windows(screen);
    // Focus arrives once the window is active, so the test waits for it rather than checking at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == screen->box(B::SupplierCode); }));

    ASSERT_TRUE(windows.bringOther());
    EXPECT_EQ(focused(), windows.other);
    windows.bringScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == screen->box(B::SupplierCode); }, 500));
}

TEST_P(PurchaseScreenTest, TheAccountButtonsAndEditCardGoThroughTheMainWindow) {
    {
        // A card saved under another workstation's name, so this screen's buffer holds none of its
        // lines until EditCard loads them.
        LineBuffer buffer(db(), DocumentKind::Purchase, "[ ELSEWHERE ]");
        buffer.store(handsetLine(1, "K1", imei(1)));
        DocumentHeader h;
        h.number = 1;
        h.date = QDate(2021, 3, 1);
        h.party = 1;
        h.name = "Ali Traders";
        h.address = "Hall Road";
        h.cnic = "35202-1";
        h.contact = "0300-1";
        SavePurchase(db(), h, buffer, QDateTime(h.date, QTime(9, 0)));
    }
    RecordingShell shell;
    context->shell = &shell;
    PurchaseScreen screen(*context, PurchaseRights{true, true, true});
    screen.resize(1280, 760);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    // "Acc" and "Purchase View" open their screens by name.
    QTest::mouseClick(screen.button(PurchaseButton::Acc), Qt::LeftButton);
    QTest::mouseClick(screen.button(PurchaseButton::PurchaseView), Qt::LeftButton);
    EXPECT_EQ(shell.opened, (QStringList{"frmSuppAcc", "frmStockInVw"}));

    // The purchase view's "Edit Invoice": the screen comes up with the card loaded.
    EditCard(*context, 1);
    EXPECT_EQ(shell.opened.last(), "frmStockIn");
    EXPECT_EQ(screen.card().cardNumber(), 1);
    EXPECT_EQ(screen.grid()->rowCount(), 1);
    EXPECT_EQ(static_cast<QLineEdit*>(screen.box(B::SupplierName))->text(), "Ali Traders");

    // "Rep" shows the statement of the supplier on the card.
    QTest::mouseClick(screen.button(PurchaseButton::Rep), Qt::LeftButton);
    ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().report().layout.name, "rptSuppAcc");
    EXPECT_EQ(preview->document().report().rows.size(), 1);
    EXPECT_EQ(preview->windowTitle(), "Supplier Account Details");

    // Without the "Supplier Accounts" report right both are off.
    PurchaseScreen limited(*context, PurchaseRights{true, true, false});
    EXPECT_FALSE(limited.button(PurchaseButton::Acc)->isEnabled());
    EXPECT_FALSE(limited.button(PurchaseButton::Rep)->isEnabled());
    // Cleared before the shell on the stack goes out of scope.
    context->shell = nullptr;
}

// "Import IMEIs..." asks for a shipment file, and its handsets appear in the
// grid; a file that cannot be read is said. Without the Save right the button is off.
TEST_P(PurchaseScreenTest, TheImportButtonTakesAShipmentFile) {
    PurchaseScreen screen(*context, PurchaseRights{true, true, true});
    screen.resize(1280, 760);
    screen.show();
    auto* import = screen.findChild<QPushButton*>(QStringLiteral("cmdImport"));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isEnabled());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shipment.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("IMEI1;Company;Model;Cost;Sale\n" + imei(1) + ";Nokia;3310;100;150\n" + imei(2) +
                 ";Samsung;A10;200;250\n")
                    .toUtf8());
    }
    // Two paths are queued: the first click gets the file just written, the second a path that was
    // never created.
    dialogs.files = {path, dir.filePath(QStringLiteral("missing.csv"))};
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(screen.grid()->rowCount(), 2) << dialogs.shown.last().text.toStdString();
    // The Samsung row, written last, is row 0 because the newest line is shown on top.
    EXPECT_EQ(screen.grid()->item(0, 5)->text(), "Samsung"); // newest on top
    EXPECT_EQ(dialogs.shown.last().text, "2 handsets added, 0 refused.");
    EXPECT_EQ(dialogs.shown.last().title, "Import");

    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.last().text.startsWith("The file "))
        << dialogs.shown.last().text.toStdString();
    EXPECT_EQ(dialogs.shown.last().icon, MessageIcon::Error);
    // The failed read adds nothing, so the grid keeps its two rows.
    EXPECT_EQ(screen.grid()->rowCount(), 2);

    PurchaseScreen limited(*context, PurchaseRights{false, true, true});
    // With the first right off, the import button is disabled.
    EXPECT_FALSE(limited.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
}

CELLSTORE_INSTANTIATE_ENGINES(PurchaseScreenTest);

} // namespace
