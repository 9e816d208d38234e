/*
 * Builds the login screen: a banner above a centred white panel with user name and password boxes,
 * a login button, an administrator button and a hint shown while the database has no users. The
 * Login member does the checking; the constructor asks it for the name to put in the user box and
 * whether this is a first start, and asks again each time the screen comes back to the front.
 * Enter in the password box or a click on Login runs logIn, which on success enables the shell's
 * menus, opens the dashboard and then closes this screen. The menus stay disabled while this
 * screen is the way in, and the red X ends the program through the shell.
 */
#include "shell/ui/LoginScreen.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/VersionText.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "shell/ui/ClickLabel.h"
#include "shell/ui/Pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

LoginScreen::LoginScreen(AppContext& context, LastUserFile lastUser, QWidget* parent)
    : QWidget(parent), context_(context), login_(context, std::move(lastUser)) {
    // The object name is the screen's registered name, so ScreenHost, which only fills in a name
    // when it is empty, and this screen agree on it.
    setObjectName(QString::fromLatin1(screens::kLogin));
    setWindowTitle(QStringLiteral("Login "));
    // Without auto-fill the palette's Window colour is never painted and the screen shows whatever
    // lies beneath it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe9, 0xef, 0xf6));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretches around the panel row are 1 above and 2 below, so the panel sits above the
    // middle: with 300 spare pixels, 100 go above and 200 below.
    layout->addWidget(new Banner(QStringLiteral("Cellvane Mobile Shop System"),
                                 QStringLiteral("Stock, sales, purchases and accounts"), this));
    layout->addStretch(1);
    // The stretches on both sides centre the fixed-width panel across the screen.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buildPanel());
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);

    // buildPanel has already run by here, so userName_ and firstStart_ exist.
    userName_->setText(login_.prepare());
    // The hint is hidden in buildPanel and shown only when Login reports a first start.
    firstStart_->setVisible(login_.firstStart());
    // Back in front after the administrator screen, which may have made the first user.
    widgets::whenBroughtToFront(this, [this] { firstStart_->setVisible(login_.firstStart()); });
    // The menus stay off until a successful logIn turns them back on; without a shell, as in a
    // bare test, this is skipped.
    if (context_.shell) context_.shell->disableMenu();
    // The focus starts in the password box, once the screen is up.
    QTimer::singleShot(0, password_, [box = password_] { box->setFocus(); });
}

QWidget* LoginScreen::buildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraLogin"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral(
        "#fraLogin { background: #ffffff; border: 1px solid #8aa2c0; border-radius: 6px; }"));
    // The fixed width keeps the panel the same size however wide the window is; the row's
    // stretches take the rest.
    panel->setFixedWidth(380);

    auto* close = new ClickLabel(QStringLiteral("X"), panel);
    close->setObjectName(QStringLiteral("lblClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setStyleSheet(QStringLiteral("color: #e00000; font-weight: bold; font-size: 14pt;"));
    close->setCursor(Qt::PointingHandCursor);
    // The X only asks the shell to end the program and does nothing when there is no shell.
    connect(close, &ClickLabel::clicked, this, [this] {
        if (context_.shell) context_.shell->exitProgram();
    });

    auto* title = new QLabel(QStringLiteral("Login"), panel);
    QFont titleFont = title->font();
    // The title is 1.6 times the inherited size, so a 9 pt default becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #1d3c6e;"));

    userName_ = new QLineEdit(panel);
    userName_->setObjectName(QStringLiteral("txtUserName"));
    userName_->setAlignment(Qt::AlignCenter);
    password_ = new QLineEdit(panel);
    password_->setObjectName(QStringLiteral("txtPassword"));
    password_->setEchoMode(QLineEdit::Password);
    // Only the user box gets the Enter handling; Enter in the password box is connected to logIn
    // instead.
    EnterMovesFocus::installOn({userName_});
    connect(password_, &QLineEdit::returnPressed, this, &LoginScreen::logIn);

    loginButton_ = new QPushButton(QStringLiteral("Login"), panel);
    loginButton_->setObjectName(QStringLiteral("cmdLogin"));
    // With autoDefault, Enter pressed while the button has the focus clicks it.
    loginButton_->setAutoDefault(true);
    loginButton_->setMinimumWidth(110);
    connect(loginButton_, &QPushButton::clicked, this, &LoginScreen::logIn);

    auto* admin = new QPushButton(panel);
    admin->setObjectName(QStringLiteral("cmdAdmin"));
    admin->setToolTip(QStringLiteral("Admin"));
    admin->setAutoDefault(true);
    admin->setIcon(personIcon(QColor(0x1d, 0x3c, 0x6e)));
    admin->setFixedSize(28, 24);
    connect(admin, &QPushButton::clicked, this, [this] {
        // The login screen stays open behind the administrator screen; whenBroughtToFront rechecks
        // the first-start hint when it comes back.
        if (context_.shell) context_.shell->openScreen(QString::fromLatin1(screens::kAdmin));
    });

    firstStart_ = new QLabel(
        QStringLiteral("This database has no users yet. Click the button beside \"Login\" to "
                       "open the administrator screen and create the first user."),
        panel);
    firstStart_->setObjectName(QStringLiteral("lblFirstStart"));
    firstStart_->setWordWrap(true);
    firstStart_->setStyleSheet(QStringLiteral("color: #9a4b00;"));
    firstStart_->hide();

    auto* version = new QLabel(versionLabel(), panel);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setStyleSheet(QStringLiteral("color: #5a6b80;"));

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(24, 12, 12, 14);
    grid->setVerticalSpacing(10);
    grid->addWidget(title, 0, 0, 1, 2);
    // Column 2 holds only the close label; its minimum width of 16 keeps that room, and column 1
    // takes all the stretch.
    grid->addWidget(close, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("User Name:"), panel), 1, 0);
    grid->addWidget(userName_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), panel), 2, 0);
    grid->addWidget(password_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loginButton_);
    buttons->addStretch(1);
    buttons->addWidget(admin);
    grid->addLayout(buttons, 3, 1);
    grid->addWidget(firstStart_, 4, 0, 1, 3);
    grid->addWidget(version, 5, 0, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 16);
    return panel;
}

void LoginScreen::logIn() {
    // Any outcome other than LoggedIn keeps this screen up, with the password selected.
    if (login_.attempt(userName_->text(), password_->text()) != LoginOutcome::LoggedIn) {
        // Typing again replaces the refused password.
        password_->setFocus();
        password_->selectAll();
        return;
    }
    Shell* shell = context_.shell;
    // Without a shell there are no menus to enable and no screens to switch.
    if (!shell) return;
    // The menus are enabled before the dashboard opens, and the login screen is closed only after
    // the dashboard's open call has returned.
    shell->enableMenu();
    shell->openScreen(QString::fromLatin1(screens::kDashboard));
    shell->closeScreen(QString::fromLatin1(screens::kLogin));
}

} // namespace cellstore
