/*
 * Declares the own-password window: three masked boxes with accessors, a show handler that places
 * and focuses the window, and an event filter that the boxes route their focus-in through. Only
 * the context reference is kept, so it must outlive the window.
 */
#pragma once

#include "base/AppContext.h"

#include <QWidget>

class QLineEdit;

namespace cellstore {

// The change-password window `frmChangePW`: the logged-in user changes his
// own password.
class ChangePasswordWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChangePasswordWindow(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* previousBox() const { return previous_; }
    QLineEdit* newBox() const { return new_; }
    QLineEdit* confirmBox() const { return confirm_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    AppContext& context_;
    QLineEdit* previous_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirm_ = nullptr;
};

} // namespace cellstore
