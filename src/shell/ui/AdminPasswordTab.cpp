/*
 * Builds the tab where the administrator password is changed: three masked boxes for the current,
 * new and confirming password, with Save and Clear beneath them. Save hands the three texts to the
 * shared UserAdmin inside runGuarded, moves focus to the box the outcome names, and empties the
 * boxes only once the change is done. Clear only emits clearRequested, and the owning screen
 * decides what gets reset; it may then call clear() and focusOldPassword() back.
 */
#include "shell/ui/AdminPasswordTab.h"

#include "base/ui/DbGuard.h"
#include "base/ui/EnterMovesFocus.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cellstore {

AdminPasswordTab::AdminPasswordTab(AppContext& context, UserAdmin& admin, QWidget* parent)
    : QWidget(parent), context_(context), admin_(admin) {
    auto masked = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    old_ = masked("txtOldAdminPW");
    new_ = masked("txtNewAdminPW");
    confirm_ = masked("txtConfirmAdminPW");
    EnterMovesFocus::installOn({old_, new_, confirm_});

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    // With autoDefault set, a focused button becomes the default, so Enter presses it as well as
    // Space.
    for (auto* b : {save, clear})
        b->setAutoDefault(true);
    connect(save, &QPushButton::clicked, this, &AdminPasswordTab::save);
    // Clear is passed up as a signal rather than wired to clear(), because AdminScreen answers it
    // by resetting the whole screen and then refocusing the old-password box.
    connect(clear, &QPushButton::clicked, this, &AdminPasswordTab::clearRequested);

    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Admin  Password:"), old_);
    form->addRow(QStringLiteral("New Password:"), new_);
    form->addRow(QStringLiteral("Confirm Password :"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    form->addRow(buttons);
    frame->setFixedWidth(380);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void AdminPasswordTab::clear() {
    old_->clear();
    new_->clear();
    confirm_->clear();
}

void AdminPasswordTab::focusOldPassword() {
    old_->setFocus();
}

void AdminPasswordTab::save() {
    runGuarded(context_, [this] {
        const BoxOutcome outcome =
            admin_.changeAdminPassword(old_->text(), new_->text(), confirm_->text());
        // Any other Box value leaves focus where it is.
        if (outcome.focus == Box::OldPassword) old_->setFocus();
        if (outcome.focus == Box::NewPassword) new_->setFocus();
        // A failed attempt keeps the typed texts so they can be corrected; they are wiped only
        // after success.
        if (outcome.done) clear();
    });
}

} // namespace cellstore
