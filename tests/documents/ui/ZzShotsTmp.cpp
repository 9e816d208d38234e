/*
 * Renders images of the purchase screen at several steps, and of two purchase reports, into PNG
 * files, on SQLite only. It builds an AppContext by hand with scripted dialogs, a fixed clock, all
 * rights and two IMEIs per handset. It then drives the screen by typing into whichever widget has
 * focus. After each step it grabs the window to a file, and it asserts little beyond the window
 * becoming active.
 */
#include "documents/PurchaseData.h"
#include "documents/ui/PurchaseScreen.h"
#include "documents/ui/PickListView.h"
#include "support/TestDatabase.h"
#include <QApplication>
#include <QTest>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QPainter>
#include "documents/PurchaseReports.h"
#include "reports/ReportDocument.h"
using namespace cellstore;
using namespace cellstore::test;
using B = PurchaseBox;
namespace {
class ZzShots : public EngineTest {};
TEST_P(ZzShots, Shots) {
    // Other engines skip, so the images are written once per run.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP();
    addPurchaseMasters(db());
    db().run("INSERT INTO Company (CMP, CName) VALUES (3, 'Nokia Oyj')");
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(16, 40, 5))};
    AppContext ctx{db(), dialogs, clock, "[ PC1 ]", {}, {}, nullptr};
    // Two IMEIs per handset matches the loop below, which types the IMEIs in pairs.
    ctx.values.MaxImeiCount = 2;
    ctx.session.rights = Rights::all();
    std::unique_ptr<QWidget> w(createPurchaseScreen(ctx, nullptr));
    auto& s = *static_cast<PurchaseScreen*>(w.get());
    s.resize(1366, 700);
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    // The short waits let queued events, such as the first cursor placement and the pick lists,
    // run before each grab.
    QTest::qWait(50);
    auto& c = s.card();
    s.grab().save("/tmp/h7shots/1-open.png");
    auto type=[&](QString t){ QTest::keyClicks(QApplication::focusWidget(), t); };
    auto key=[&](Qt::Key k){ QTest::keyClick(QApplication::focusWidget(), k); };
    auto te=[&](QString t){ type(t); key(Qt::Key_Return); };
    te("ali");
    QTest::qWait(20);
    s.grab().save("/tmp/h7shots/2-supplierlist.png");
    // Down and Return take an entry from the supplier list that typing ali opened.
    key(Qt::Key_Down); key(Qt::Key_Return);
    te("nok");
    QTest::qWait(20);
    s.grab().save("/tmp/h7shots/3-smalllist.png");
    key(Qt::Key_Return);
    te("1"); te("100"); te("150");
    // Six handsets, with IMEIs 2 and 3 for the first up to 12 and 13 for the sixth.
    for (int i = 1; i <= 6; ++i) { te(imei(2*i)); te(imei(2*i+1)); }
    s.grab().save("/tmp/h7shots/4-lines.png");
    s.grid()->setCurrentCell(2, 0);
    // A click and then a double click on row 2, column 2 aim to open that line for editing; the
    // line printed below shows editingLine and state after them.
    QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, {}, s.grid()->visualItemRect(s.grid()->item(2,2)).center());
    QTest::mouseDClick(s.grid()->viewport(), Qt::LeftButton, {}, s.grid()->visualItemRect(s.grid()->item(2,2)).center());
    QTest::qWait(20);
    fprintf(stderr, "editing=%d state=%d\n", (int)c.editingLine(), (int)c.state());
    s.grab().save("/tmp/h7shots/5-editing.png");
    dialogs.answers = {true};
    s.button(PurchaseButton::Save)->click();
    QTest::qWait(20);
    s.grab().save("/tmp/h7shots/6-saved.png");
    // The business details are set only now, so they reach the reports built below but not the
    // screen grabs already taken.
    ctx.values.BusinessName = "Cell Point"; ctx.values.BusinessAddress = "Hall Road, Lahore"; ctx.values.BusinessPhone = "042-111";
    c.type(B::Payment, "250"); c.key(B::Payment, PurchaseCard::Key::Enter);
    for (int which = 0; which < 2; ++which) {
        // Pass 0 paints the purchase card of document 1, and pass 1 the statement of supplier 1.
        Report r = which == 0 ? PurchaseCardReport(db(), PurchaseCardHeading(db(), 1), ctx.values)
                              : SupplierStatementReport(db(), 1, true, ctx.values);
        ReportDocument doc(r, PageFormat::A4);
        QSizeF size = doc.pageSize(0);
        doc.ensurePage(0);
        // The image is 1.5 times the page in each direction, and the painter is scaled by the same
        // factor, so the page fills it.
        QImage img(int(size.width()*1.5), int(size.height()*1.5), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img); p.scale(1.5, 1.5);
        doc.paintPage(p, 0);
        p.end();
        img.save(which == 0 ? "/tmp/h7shots/7-card.png" : "/tmp/h7shots/8-statement.png");
    }
}
CELLSTORE_INSTANTIATE_ENGINES(ZzShots);
}
