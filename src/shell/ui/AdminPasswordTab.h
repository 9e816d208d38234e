/*
 * Declares the administrator-password tab: three masked line edits with accessors, clear and focus
 * helpers for the owning screen, and a clearRequested signal. The context and UserAdmin are held
 * by reference, so both must outlive the tab.
 */
#pragma once

#include "base/AppContext.h"
#include "shell/UserAdmin.h"

#include <QWidget>

class QLineEdit;

namespace cellstore {

// The "Administrator Login" tab: changes the administrator password.
class AdminPasswordTab : public QWidget {
    Q_OBJECT
public:
    AdminPasswordTab(AppContext& context, UserAdmin& admin, QWidget* parent = nullptr);

    QLineEdit* oldBox() const { return old_; }
    QLineEdit* newBox() const { return new_; }
    QLineEdit* confirmBox() const { return confirm_; }

    void clear();
    void focusOldPassword();

signals:
    void clearRequested();

private:
    void save();

    AppContext& context_;
    UserAdmin& admin_;
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirm_ = nullptr;
};

} // namespace cellstore
