#pragma once

#include "base/AppContext.h"
#include "shell/UserAdmin.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace cellstore {

// The "Users" tab of the administrator screen: the users grid (no
// passwords) and the frame "Add /Edit Users".
class AdminUsersTab : public QWidget {
    Q_OBJECT
public:
    AdminUsersTab(AppContext& context, UserAdmin& admin, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* loginBox() const { return login_; }
    QLineEdit* passwordBox() const { return password_; }

    // Empties the boxes, takes the next user number and refills the grid.
    void clear();
    void focusLogin();
    // Double-click on the grid: the row's user into the boxes (never his password).
    void editRow(int row);

signals:
    void clearRequested();
    void usersChanged();

private:
    void showGridColumns();
    void save();
    void remove();

    AppContext& context_;
    UserAdmin& admin_;
    QTableView* grid_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* see_ = nullptr;
};

} // namespace cellstore
