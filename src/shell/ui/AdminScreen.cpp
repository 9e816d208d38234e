/*
 * Builds the administrator screen: a password panel on the left and three tabs (users,
 * administrator password, user rights) that stay hidden until UserAdmin accepts the typed
 * password. The screen owns the UserAdmin and lends it to each tab by reference. It wires the tabs
 * together: Clear in either tab resets the whole screen, and any user change refills the rights
 * tab's list. Closing the screen inside another window logs the session's user out and reopens the
 * login screen on the next event-loop pass.
 */
#include "shell/ui/AdminScreen.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"
#include "shell/ui/AdminPasswordTab.h"
#include "shell/ui/AdminRightsTab.h"
#include "shell/ui/AdminUsersTab.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

namespace {
const QString kTitle = QStringLiteral("Administrator");
}

AdminScreen::AdminScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), admin_(context.db, context.dialogs) {
    setObjectName(QString::fromLatin1(screens::kAdmin));
    setWindowTitle(kTitle);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe9, 0xef, 0xf6));
    setPalette(pal);

    auto* left = new QGroupBox(QStringLiteral("Admin"), this);
    left->setObjectName(QStringLiteral("fraAdmin"));
    password_ = new QLineEdit(left);
    password_->setObjectName(QStringLiteral("txtAdminPW"));
    password_->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("OK"), left);
    auto* close = new QPushButton(QStringLiteral("Close"), left);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("Enter Password:"), left));
    leftLayout->addWidget(password_);
    leftLayout->addWidget(ok);
    leftLayout->addStretch(1);
    leftLayout->addWidget(close);
    left->setFixedWidth(190);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabAdmin"));
    users_ = new AdminUsersTab(context_, admin_, tabs_);
    adminPassword_ = new AdminPasswordTab(context_, admin_, tabs_);
    rights_ = new AdminRightsTab(context_, admin_, tabs_);
    tabs_->addTab(users_, QStringLiteral("Users"));
    tabs_->addTab(adminPassword_, QStringLiteral("Administrator Login"));
    tabs_->addTab(rights_, QStringLiteral("User Rights"));
    tabs_->setMinimumSize(620, 440);
    // Hidden tabs are the locked state; unlocked() reads nothing else.
    tabs_->hide();

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("fraPanel"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(left);
    panelLayout->addWidget(tabs_);
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addWidget(panel, 1, 1);

    for (auto* b : {ok, close})
        b->setAutoDefault(true);
    connect(password_, &QLineEdit::returnPressed, this, &AdminScreen::unlock);
    connect(ok, &QPushButton::clicked, this, &AdminScreen::unlock);
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    connect(users_, &AdminUsersTab::clearRequested, this, &AdminScreen::clearScreen);
    connect(users_, &AdminUsersTab::usersChanged, rights_, &AdminRightsTab::refillUsers);
    // After the reset, the old-password box takes focus, so the password tab can be retyped at
    // once.
    connect(adminPassword_, &AdminPasswordTab::clearRequested, this, [this] {
        clearScreen();
        adminPassword_->focusOldPassword();
    });

    clearScreen();
    // Deferred until after the widget is shown, so the focus request is not lost on a widget that
    // is not yet visible.
    QTimer::singleShot(0, this, [this] {
        if (!unlocked()) password_->setFocus();
    });
}

bool AdminScreen::unlocked() const {
    return !tabs_->isHidden();
}

void AdminScreen::clearScreen() {
    password_->clear();
    runGuarded(context_, [this] {
        users_->clear();
        adminPassword_->clear();
        rights_->refillUsers();
    });
}

void AdminScreen::unlock() {
    bool ok = false;
    // If the lambda does not finish, ok stays false and the screen stays locked.
    runGuarded(context_, [&] { ok = admin_.unlock(password_->text()); });
    if (!ok) {
        password_->setFocus();
        return;
    }
    // The accepted password is wiped at once, so it does not stay in the box while the tabs are
    // open.
    password_->clear();
    tabs_->show();
    users_->focusLogin();
}

void AdminScreen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Nothing to do without a shell, or when this screen is its own top-level window.
    if (!context_.shell || window() == this) return;
    context_.session.clearUser();
    // Once this screen has gone; the main window (the timer's owner) may be
    // closing too, and then nothing is opened.
    QTimer::singleShot(0, window(), [&context = context_] {
        if (context.shell) context.shell->openScreen(QString::fromLatin1(screens::kLogin));
    });
}

} // namespace cellstore
