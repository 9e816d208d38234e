#pragma once

// A screen in a child window of the main window's area, with a plain line
// edit in a second child window to bring in front of it, as the toolbar's
// "Main" brings the dashboard in front of an open screen.

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace cellstore::test {

class ScreenInFront {
public:
    // Takes `screen` (made without a parent); shows both windows maximized,
    // the screen's in front.
    explicit ScreenInFront(QWidget* screen) {
        area.resize(1280, 760);
        screenWindow_ = area.addSubWindow(screen, Qt::SubWindow | Qt::FramelessWindowHint);
        otherWindow_ = area.addSubWindow(other, Qt::SubWindow | Qt::FramelessWindowHint);
        area.show();
        QApplication::setActiveWindow(&area);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        otherWindow_->showMaximized();
        screenWindow_->showMaximized();
        bringScreen();
    }

    void bringScreen() { area.setActiveSubWindow(screenWindow_); }
    // Brings the other window in front; true when it is the current one.
    bool bringOther() {
        area.setActiveSubWindow(otherWindow_);
        QTest::qWait(50);
        return area.currentSubWindow() == otherWindow_;
    }

    QMdiArea area;
    QLineEdit* other = new QLineEdit;

private:
    QMdiSubWindow* screenWindow_ = nullptr;
    QMdiSubWindow* otherWindow_ = nullptr;
};

} // namespace cellstore::test
