#pragma once

#include "base/AppContext.h"
#include "shell/UserAdmin.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace cellstore {

class AdminUsersTab;
class AdminPasswordTab;
class AdminRightsTab;

// The administrator screen `frmAdmin`: users, their rights and the
// administrator password, behind the administrator password.
class AdminScreen : public QWidget {
    Q_OBJECT
public:
    explicit AdminScreen(AppContext& context, QWidget* parent = nullptr);

    bool unlocked() const;
    QLineEdit* passwordBox() const { return password_; }
    QTabWidget* tabs() const { return tabs_; }
    AdminUsersTab* usersTab() const { return users_; }
    AdminRightsTab* rightsTab() const { return rights_; }

    // Empties every box, takes the next user number and refills the users.
    void clearScreen();

protected:
    // Nobody is logged in once the administrator is done: the login screen
    // comes back.
    void closeEvent(QCloseEvent* event) override;

private:
    void unlock();

    AppContext& context_;
    UserAdmin admin_;
    QLineEdit* password_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    AdminUsersTab* users_ = nullptr;
    AdminPasswordTab* adminPassword_ = nullptr;
    AdminRightsTab* rights_ = nullptr;
};

} // namespace cellstore
