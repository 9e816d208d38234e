/*
 * Builds the users tab: a read-only grid over UserAdmin's users model beside a form with number,
 * login and password, plus Save, Delete and Clear. Double-clicking a row copies its number and
 * login into the form and leaves the password empty. Save and Delete pass the form's texts to
 * UserAdmin, and on success emit usersChanged so the owner can refill other lists. Clear is passed
 * up as clearRequested. The number box is read-only and is filled only by clear(), editRow and
 * save.
 */
#include "shell/ui/AdminUsersTab.h"

#include "base/ui/DbGuard.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "database/ui/FillGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

AdminUsersTab::AdminUsersTab(AppContext& context, UserAdmin& admin, QWidget* parent)
    : QWidget(parent), context_(context), admin_(admin) {
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdUsers"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setDefaultSectionSize(grid::kColumnWidth);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    // The grid shows the model that UserAdmin owns, so admin_ must outlive the tab.
    grid_->setModel(&admin_.users());
    widgets::keepColumnsFitted(grid_);
    showGridColumns();
    // The hidden column and widths are applied again after every model reset, so a refill does not
    // leave the grid with the default layout.
    connect(&admin_.users(), &QAbstractItemModel::modelReset, this,
            &AdminUsersTab::showGridColumns);
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { editRow(index.row()); });

    auto* frame = new QGroupBox(QStringLiteral("Add /Edit Users"), this);
    number_ = new QLineEdit(frame);
    number_->setObjectName(QStringLiteral("txtSNO"));
    // The number can't be typed; it always comes from nextUserNumber, a grid row or saveUser's
    // result.
    number_->setReadOnly(true);
    number_->setStyleSheet(QStringLiteral("background: #eef1f5;"));
    login_ = new QLineEdit(frame);
    login_->setObjectName(QStringLiteral("txtLogin"));
    password_ = new QLineEdit(frame);
    password_->setObjectName(QStringLiteral("txtPW"));
    password_->setEchoMode(QLineEdit::Password);
    see_ = new QCheckBox(QStringLiteral("See Characters"), frame);
    // Ticking "See Characters" only switches the echo mode; the text itself is unchanged.
    connect(see_, &QCheckBox::toggled, this, [this](bool on) {
        password_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    EnterMovesFocus::installOn({number_, login_, password_});

    auto* save = new QPushButton(QStringLiteral("Save"), frame);
    auto* remove = new QPushButton(QStringLiteral("Delete"), frame);
    auto* clear = new QPushButton(QStringLiteral("Clear"), frame);
    for (auto* b : {save, remove, clear})
        b->setAutoDefault(true);
    connect(save, &QPushButton::clicked, this, &AdminUsersTab::save);
    connect(remove, &QPushButton::clicked, this, &AdminUsersTab::remove);
    connect(clear, &QPushButton::clicked, this, &AdminUsersTab::clearRequested);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SNO:"), number_);
    form->addRow(QStringLiteral("Login Name:"), login_);
    form->addRow(QStringLiteral("Password:"), password_);
    form->addRow(QString(), see_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(form);
    frameLayout->addLayout(buttons);
    frameLayout->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(frame);
}

void AdminUsersTab::showGridColumns() {
    // Column 0 is hidden, column 1 holds the number and column 2 the login, the same columns
    // editRow reads.
    grid_->setColumnHidden(0, true);
    grid_->setColumnWidth(1, grid::kFirstColumnWidth);
    grid_->setColumnWidth(2, 200);
}

void AdminUsersTab::clear() {
    number_->clear();
    login_->clear();
    password_->clear();
    // After emptying, the box shows the next free number from UserAdmin.
    number_->setText(QString::number(admin_.nextUserNumber()));
    // Refills the users model behind the grid.
    admin_.refillUsers();
}

void AdminUsersTab::focusLogin() {
    login_->setFocus();
}

void AdminUsersTab::editRow(int row) {
    const QAbstractItemModel* model = grid_->model();
    // Ignores a row outside the model, such as -1 from a double-click on empty space.
    if (!model || row < 0 || row >= model->rowCount()) return;
    // EditRole takes the stored value rather than the text as displayed.
    number_->setText(model->index(row, 1).data(Qt::EditRole).toString());
    login_->setText(model->index(row, 2).data(Qt::EditRole).toString());
    password_->clear();
}

void AdminUsersTab::save() {
    runGuarded(context_, [this] {
        const UserAdmin::SavedUser saved =
            admin_.saveUser(number_->text(), login_->text(), password_->text());
        // The number returned by saveUser is shown whether or not the save succeeded.
        number_->setText(QString::number(saved.number));
        // On failure, the typed password is kept and focus goes to the login box.
        if (!saved.outcome.done) {
            login_->setFocus();
            return;
        }
        // On success, the password is wiped and other lists are told to refill.
        password_->clear();
        emit usersChanged();
    });
}

void AdminUsersTab::remove() {
    runGuarded(context_, [this] {
        // usersChanged is emitted only when deleteUser reports success.
        if (!admin_.deleteUser(number_->text())) return;
        emit usersChanged();
    });
}

} // namespace cellstore
