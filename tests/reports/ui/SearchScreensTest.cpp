// The wiring of "Search" and "Search by Name": keys, rights and messages.
#include "base/Shell.h"
#include "base/ui/ScreenRegistry.h"
#include "masters/ui/ScreenTestContext.h"
#include "reports/TraceShop.h"
#include "reports/ui/DeviceSearchScreen.h"
#include "reports/ui/ReportScreens.h"
#include "reports/ui/SaleSearchScreen.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// The main window as a screen sees it: the screens asked for.
class OpenedScreens final : public Shell {
public:
    // Only openScreen keeps anything: it records each screen name asked for, so a test can see
    // what a button tried to open. The other shell calls do nothing.
    void openScreen(const QString& name, const QString& = {}) override { opened << name; }
    void closeScreen(const QString&) override {}
    void closeAllScreens() override {}
    void navigate(const NavItem&) override {}
    void setCaption(const QString&) override {}
    void enableMenu() override {}
    void disableMenu() override {}
    void exitProgram() override {}
    QStringList opened;
};

// Fixture with one phone carrying an IMEI and one accessory. The phone and 3 accessories are
// bought on one day and the phone is sold the next day, so a search sees a balance of 0 for the
// phone and 3 bought accessories.
class SearchScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addTraceMasters(db());
        addTraceItem(db(), "H1", 0, 1, 1, 1, {traceImei(1)});
        addTraceItem(db(), "A1", 1, 1, 3, 2);
        addTraceDocument(db(), SearchTab::Purchase, 1, QDate(2021, 3, 1), QTime(9, 0), 1,
                         {{"H1", 1, traceImei(1), {}}, {"A1", 3, {}, {}}});
        // The warranty line checked below ends a year after this sale's date.
        addTraceDocument(db(), SearchTab::Sale, 1, QDate(2021, 3, 2), QTime(9, 0), 1,
                         {{"H1", 1, traceImei(1), {}}});
    }
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
};

// Enter in the IMEI box searches. The status labels show the bought count, the balance and the
// warranty. The Other option enables the type box, and Search by Name opens its screen through the
// shell.
TEST_P(SearchScreensTest, EnterInTheImeiBoxSearchesAndTheStatusShowsTheBalance) {
    ScreenContext s(db());
    OpenedScreens shell;
    // The shell is set so that the Search by Name button has somewhere to send its request.
    s.context.shell = &shell;
    std::unique_ptr<QWidget> screen(createDeviceSearchScreen(s.context, nullptr));
    ASSERT_TRUE(showActive(*screen));
    EXPECT_EQ(screen->objectName(), "frmSearch");
    EXPECT_EQ(child<QLabel>(*screen, "lblHeading")->text(), "Search Report");
    EXPECT_TRUE(child<QRadioButton>(*screen, "optIMEI")->isChecked());
    EXPECT_EQ(child<QDateEdit>(*screen, "dtpFrom")->date(), QDate(2020, 12, 5));
    auto* type = child<QCheckBox>(*screen, "chkType");
    // The type tick stays disabled while the IMEI option is chosen.
    EXPECT_FALSE(type->isEnabled());

    auto* imei = child<QLineEdit>(*screen, "txtIMEI");
    imei->setFocus();
    ::cellstore::test::type(traceImei(1));
    press(Qt::Key_Return);
    // grdTab0 and grdTab1 each show the one document with this IMEI: the purchase and the sale.
    EXPECT_EQ(child<QTableView>(*screen, "grdTab0")->model()->rowCount(), 1);
    EXPECT_EQ(child<QTableView>(*screen, "grdTab1")->model()->rowCount(), 1);
    EXPECT_TRUE(child<QTableView>(*screen, "grdTab0")->isColumnHidden(0));
    EXPECT_EQ(child<QLabel>(*screen, "lblPurch")->text(), "1");
    EXPECT_EQ(child<QLabel>(*screen, "lblBalQty")->text(), "0");
    EXPECT_EQ(child<QLabel>(*screen, "lblTrace")->text(), "In warranty until 02-Mar-2022");
    // The history holds two rows, the purchase and then the sale.
    EXPECT_EQ(child<QTableWidget>(*screen, "grdHistory")->rowCount(), 2);

    // A short IMEI: the message, empty grids, the cursor back in the box.
    imei->setText("12");
    child<QPushButton>(*screen, "cmdSearch")->click();
    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].text, "Enter a valid IME code please.");
    // A refused search also empties the grids, so no earlier result is left on show.
    EXPECT_EQ(child<QTableView>(*screen, "grdTab0")->model()->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), imei);

    // "Other" enables the boxes, and they stay enabled.
    child<QRadioButton>(*screen, "optOther")->click();
    EXPECT_TRUE(type->isEnabled());
    EXPECT_FALSE(child<QComboBox>(*screen, "cboType")->isEnabled());
    type->click();
    EXPECT_TRUE(child<QComboBox>(*screen, "cboType")->isEnabled());
    child<QComboBox>(*screen, "cboType")->setCurrentIndex(1); // accessories
    child<QPushButton>(*screen, "cmdSearch")->click();
    EXPECT_EQ(child<QLabel>(*screen, "lblPurch")->text(), "3");
    // Going back to IMEI leaves the type tick enabled, as the comment above says.
    child<QRadioButton>(*screen, "optIMEI")->click();
    EXPECT_TRUE(type->isEnabled());

    child<QPushButton>(*screen, "cmdSearchByName")->click();
    // The shell receives the screen's object name, not a title.
    EXPECT_EQ(shell.opened, QStringList{"frmSearchbyN"});
}

// Each report right is checked on its own; missing either one is enough to block searching and
// opening.
TEST_P(SearchScreensTest, WithoutBothReportsRightsNothingSearchesOrOpens) {
    for (const Section missing : {Section::Purchase, Section::Sale}) {
        ScreenContext s(db());
        OpenedScreens shell;
        s.context.shell = &shell;
        // Rights are read when the screen is built, so they are changed before the factory is
        // called.
        s.context.session.rights.set(missing, Flag::Report, false);
        std::unique_ptr<QWidget> screen(createDeviceSearchScreen(s.context, nullptr));
        for (const char* button : {"cmdSearch", "cmdReport", "cmdSearchByName"})
            EXPECT_FALSE(child<QPushButton>(*screen, button)->isEnabled()) << button;
        EXPECT_TRUE(child<QPushButton>(*screen, "cmdClose")->isEnabled());
        // Enter in the box does not search either.
        auto* imei = child<QLineEdit>(*screen, "txtIMEI");
        imei->setText(traceImei(1));
        // keyClick delivers the key straight to the box, so the screen does not need to be shown
        // or active.
        QTest::keyClick(imei, Qt::Key_Return);
        EXPECT_EQ(child<QTableView>(*screen, "grdTab0")->model()->rowCount(), 0);
        // Without both rights the Search by Name factory returns null and shows no message.
        EXPECT_EQ(createSaleSearchScreen(s.context, nullptr), nullptr);
        EXPECT_TRUE(s.dialogs.shown.isEmpty());
    }
}

// Search by Name filters its sales grid on each keystroke in either box.
TEST_P(SearchScreensTest, SearchByNameFiltersAsTheUserTypes) {
    ScreenContext s(db());
    std::unique_ptr<QWidget> screen(createSaleSearchScreen(s.context, nullptr));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(showActive(*screen));
    EXPECT_EQ(screen->objectName(), "frmSearchbyN");
    auto* grid = child<QTableView>(*screen, "grdSales");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_TRUE(grid->isColumnHidden(0));
    child<QLineEdit>(*screen, "txtName")->setFocus();
    // No sale matches kam, so the grid empties while typing.
    type("kam");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // The name box is emptied before the IMEI is typed, so the name typed above is no longer in
    // the boxes when the IMEI is tried.
    child<QLineEdit>(*screen, "txtName")->clear();
    child<QLineEdit>(*screen, "txtIMEI")->setFocus();
    type(traceImei(1));
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

// Both search screens can be reached through the registry by their object names. A null from make
// means the screen is not opened.
TEST_P(SearchScreensTest, TheMenusReachBothScreensByTheirNames) {
    ScreenRegistry registry;
    registerReportScreens(registry);
    ScreenContext s(db());
    for (const char* name : {"frmSearch", "frmSearchbyN"}) {
        const ScreenRegistry::Screen* entry = registry.screen(QString::fromLatin1(name));
        ASSERT_TRUE(entry) << name;
        std::unique_ptr<QWidget> screen(entry->make(s.context));
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->objectName(), name);
    }
    // "Search by Name" does not open without both rights, and says nothing.
    s.context.session.rights.set(Section::Sale, Flag::Report, false);
    // The registry entry passes on the factory's null when a right is missing.
    EXPECT_EQ(registry.screen("frmSearchbyN")->make(s.context), nullptr);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

CELLSTORE_INSTANTIATE_ENGINES(SearchScreensTest);

} // namespace
