#pragma once

#include "base/AppContext.h"
#include "shell/Login.h"

#include <QLabel>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace cellstore {

// The login screen `frmLogin`: user name and password in a centred panel.
// A successful login enables the menus, opens the dashboard and closes this
// screen.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppContext& context, LastUserFile lastUser = LastUserFile(),
                         QWidget* parent = nullptr);

    QLineEdit* userNameBox() const { return userName_; }
    QLineEdit* passwordBox() const { return password_; }

private:
    QWidget* buildPanel();
    void logIn();

    AppContext& context_;
    Login login_;
    QLineEdit* userName_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* loginButton_ = nullptr;
    QLabel* firstStart_ = nullptr; // the way in while the database has no users
};

} // namespace cellstore
