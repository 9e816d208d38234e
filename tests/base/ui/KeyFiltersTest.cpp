#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace cellstore;

namespace {

TEST(DigitsOnlyKeyTest, TypedTextKeepsOnlyDigits) {
    QLineEdit box;
    DigitsOnlyKey::installOn({&box});
    QTest::keyClicks(&box, "12a3 -b4.5+x,6");
    EXPECT_EQ(box.text(), "123456");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12345");
    QSignalSpy enter(&box, &QLineEdit::returnPressed);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
}

TEST(DigitsOnlyKeyTest, SpinBoxTakesDigitsOnly) {
    QSpinBox box;
    box.setRange(0, 100000);
    box.setSpecialValueText(" "); // starts empty
    DigitsOnlyKey::installOn({&box});
    QTest::keyClicks(&box, "7e2-");
    EXPECT_EQ(box.text(), "72");
}

TEST(DigitsOnlyKeyTest, KeysThatTypeNothingPass) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool passes;
    } cases[] = {
        {Qt::Key_0, Qt::NoModifier, "0", true},
        {Qt::Key_9, Qt::KeypadModifier, "9", true},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", true},
        {Qt::Key_Return, Qt::NoModifier, "\r", true},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", true},
        {Qt::Key_Left, Qt::NoModifier, "", true},
        {Qt::Key_Delete, Qt::NoModifier, "", true},
        {Qt::Key_Tab, Qt::NoModifier, "\t", true},
        {Qt::Key_A, Qt::NoModifier, "a", false},
        {Qt::Key_Space, Qt::NoModifier, " ", false},
        {Qt::Key_Minus, Qt::NoModifier, "-", false},
        {Qt::Key_Period, Qt::NoModifier, ".", false},
        {Qt::Key_V, Qt::ControlModifier, "\x16", false},    // paste
        {0, Qt::NoModifier, QString(QChar(0x0663)), false}, // an Arabic-Indic three
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(DigitsOnlyKey::passes(event), c.passes) << c.key;
    }
}

class EnterMovesFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(spin_),
                           static_cast<QWidget*>(combo_), static_cast<QWidget*>(last_)})
            layout->addWidget(w);
        combo_->setEditable(true);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    QWidget window_;
    QLineEdit* first_ = new QLineEdit;
    QSpinBox* spin_ = new QSpinBox;
    QComboBox* combo_ = new QComboBox;
    QLineEdit* last_ = new QLineEdit;
};

TEST_F(EnterMovesFocusTest, EnterGoesToTheNextBoxInTabOrder) {
    EnterMovesFocus::installOnEntryBoxes(&window_);
    first_->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(spin_->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(combo_->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(last_->hasFocus());
}

TEST_F(EnterMovesFocusTest, OnlyTheBoxesItIsInstalledOn) {
    EnterMovesFocus::installOn({first_});
    QSignalSpy lookup(spin_, &QAbstractSpinBox::editingFinished);
    first_->setFocus();
    QTest::keyClick(first_, Qt::Key_Return);
    ASSERT_TRUE(spin_->hasFocus());
    QTest::keyClick(spin_, Qt::Key_Return); // not installed: the box keeps it
    EXPECT_TRUE(spin_->hasFocus());
    // Other keys are typed as usual.
    first_->setFocus();
    QTest::keyClicks(first_, "ab");
    EXPECT_EQ(first_->text(), "ab");
}

} // namespace
