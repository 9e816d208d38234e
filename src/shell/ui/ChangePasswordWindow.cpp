/*
 * Builds a fixed-size window where the logged-in user, shown by login name, changes their own
 * password through ChangeOwnPassword. Enter walks focus from the previous box to the new one, then
 * to confirm and then to Save. The window filters focus-in events from its three boxes so that
 * each box selects its text when entered. On show it places itself a third of the way across the
 * screen's free width, centred vertically, and then focuses the previous-password box. Save runs
 * under runGuarded and moves focus to whichever box the outcome names.
 */
#include "shell/ui/ChangePasswordWindow.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "shell/UserAdmin.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

ChangePasswordWindow::ChangePasswordWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), context_(context) {
    setObjectName(QString::fromLatin1(screens::kChangePassword));
    setWindowTitle(QStringLiteral("Change User Password"));

    auto* title = new QLabel(QStringLiteral("Change User Password"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: #1d3c6e;"));
    auto* user = new QLabel(context_.session.login, this);
    user->setObjectName(QStringLiteral("lblUser"));
    user->setStyleSheet(QStringLiteral("font-weight: bold;"));

    auto masked = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        box->installEventFilter(this); // selects its text when entered
        return box;
    };
    previous_ = masked("txtPrevious");
    new_ = masked("txtNew");
    confirm_ = masked("txtConfirm");
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    for (auto* b : {save, close})
        b->setAutoDefault(true);
    // Each connection's context object is its target box, so the connection ends if that box is
    // destroyed.
    connect(previous_, &QLineEdit::returnPressed, new_, [this] { new_->setFocus(); });
    connect(new_, &QLineEdit::returnPressed, confirm_, [this] { confirm_->setFocus(); });
    connect(confirm_, &QLineEdit::returnPressed, save, [save] { save->setFocus(); });
    connect(save, &QPushButton::clicked, this, &ChangePasswordWindow::save);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("User Name:"), this), 0, 0);
    grid->addWidget(user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Enter Previous Password"), this), 1, 0);
    grid->addWidget(previous_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Enter New Password"), this), 2, 0);
    grid->addWidget(new_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Confirm New Password"), this), 3, 0);
    grid->addWidget(confirm_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Fixed at its natural size, but never narrower than 400 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));
}

void ChangePasswordWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A third of the free width from the left.
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        // For example, 1920 pixels of free width and a 420-pixel window give x = left + 500, and
        // 1040 of free height with a 200-pixel window gives y = top + 420.
        move(free.left() + (free.width() - width()) / 3,
             free.top() + (free.height() - height()) / 2);
    }
    // Deferred to the next event-loop pass so the focus request lands after the window has been
    // shown; the box is the context object, so the call is dropped if it is destroyed.
    QTimer::singleShot(0, previous_, [box = previous_] { box->setFocus(); });
}

bool ChangePasswordWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    // The base result is returned, so the event still reaches the box.
    return QWidget::eventFilter(watched, event);
}

void ChangePasswordWindow::save() {
    runGuarded(context_, [this] {
        const BoxOutcome outcome =
            ChangeOwnPassword(context_.db, context_.dialogs, context_.session, previous_->text(),
                              new_->text(), confirm_->text());
        // Only these two Box values move focus; any other leaves it where it is, and the boxes are
        // never emptied here.
        if (outcome.focus == Box::OldPassword) previous_->setFocus();
        if (outcome.focus == Box::ConfirmPassword) confirm_->setFocus();
    });
}

} // namespace cellstore
