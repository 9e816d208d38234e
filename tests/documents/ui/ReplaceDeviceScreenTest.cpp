// The replace screen's wiring: Enter moves as the handset found needs,
// "Interchange" follows the new first box, only digits are typed, and the
// messages and the cursor of a refusal and of a replacement.
#include "documents/ui/ReplaceDeviceScreen.h"
#include "base/ScreenNames.h"
#include "base/ui/ScreenRegistry.h"
#include "documents/HandsetData.h"
#include "documents/ui/DocumentScreenTest.h"
#include "documents/ui/DocumentScreens.h"

#include <QLineEdit>
#include <QPushButton>

using namespace cellstore;
using namespace cellstore::test;
using B = ReplaceBox;

namespace {

class ReplaceDeviceScreenTest : public DocumentScreenTest {
protected:
    void addShop(Database& db) override { addHandsets(db); }

    // The screen as the main window opens it, shown and active.
    std::unique_ptr<ReplaceDeviceScreen> open() {
        ScreenRegistry registry;
        registerDocumentScreens(registry);
        const ScreenRegistry::Screen* s =
            registry.screen(QString::fromLatin1(screens::kReplaceMobile));
        if (!s) return nullptr;
        std::unique_ptr<ReplaceDeviceScreen> screen(
            qobject_cast<ReplaceDeviceScreen*>(s->make(*context)));
        if (!screen) return nullptr;
        screen->resize(1000, 600);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        if (!QTest::qWaitForWindowActive(screen.get())) return nullptr;
        QTest::qWait(10); // the cursor is put once the screen is shown
        return screen;
    }
};

TEST_P(ReplaceDeviceScreenTest, EnterMovesAsTheHandsetFoundNeeds) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->objectName(), "frmChange");
    EXPECT_EQ(screen->windowTitle(), "Mobile Interchange");
    EXPECT_EQ(focused(), screen->box(B::InShop));
    EXPECT_FALSE(screen->interchangeButton()->isEnabled());
    for (B b : {B::New2, B::New3, B::New4})
        EXPECT_FALSE(screen->box(b)->isEnabled());

    // A 2-IMEI handset found by its second IMEI; a long model name is shown whole.
    db().run("UPDATE DevModels SET MdName='3310 Classic Edition 2021' WHERE MdID=1");
    typeEnter(goodImei(3));
    EXPECT_EQ(focused(), screen->box(B::New1));
    EXPECT_EQ(screen->box(B::Other1)->text(), goodImei(2));
    EXPECT_EQ(screen->box(B::Company)->text(), "Nokia");
    EXPECT_EQ(screen->box(B::Model)->text(), "3310 Classic Edition 2021");
    EXPECT_TRUE(screen->box(B::New2)->isEnabled());
    EXPECT_FALSE(screen->box(B::New3)->isEnabled());

    type("1");
    EXPECT_TRUE(screen->interchangeButton()->isEnabled());
    press(Qt::Key_Backspace);
    EXPECT_FALSE(screen->interchangeButton()->isEnabled());
    type("12a-3 " + goodImei(100)); // only digits, and 15 of them
    EXPECT_EQ(screen->box(B::New1)->text(), ("123" + goodImei(100)).left(15));
    screen->box(B::New1)->selectAll();
    typeEnter(goodImei(100));
    EXPECT_EQ(focused(), screen->box(B::New2));
    typeEnter(goodImei(101));
    EXPECT_EQ(focused(), screen->interchangeButton());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_P(ReplaceDeviceScreenTest, ARefusalPutsTheCursorInItsBoxAndAReplacementOnClear) {
    auto screen = open();
    ASSERT_TRUE(screen);
    typeEnter(goodImei(1).left(14));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "IMEI is invalid. Re-Try, please.");
    EXPECT_EQ(focused(), screen->box(B::InShop));

    press(Qt::Key_Backspace);
    typeEnter(goodImei(2));
    typeEnter(goodImei(100));
    typeEnter(goodImei(100)); // the same number twice
    press(Qt::Key_Return);    // "Interchange"
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, "Remove duplicate IME, please.");
    EXPECT_EQ(focused(), screen->box(B::New1));
    EXPECT_EQ(screen->box(B::New1)->selectedText(), goodImei(100));

    screen->box(B::New2)->setFocus();
    screen->box(B::New2)->selectAll();
    typeEnter(goodImei(101));
    dialogs.answers = {true};
    press(Qt::Key_Space); // "Interchange"
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[3].text, "Mobile device replaced.");
    EXPECT_EQ(focused(), screen->clearButton());
    press(Qt::Key_Return); // "Clear"
    EXPECT_EQ(focused(), screen->box(B::InShop));
    for (B b : {B::InShop, B::Other1, B::Company, B::New1, B::New2})
        EXPECT_EQ(screen->box(b)->text(), "");
    EXPECT_FALSE(screen->box(B::New2)->isEnabled());
    EXPECT_EQ(value(db(), "SELECT IME2 FROM Devices WHERE RNDT='TWO'").toString(), goodImei(101));
}

CELLSTORE_INSTANTIATE_ENGINES(ReplaceDeviceScreenTest);

} // namespace
