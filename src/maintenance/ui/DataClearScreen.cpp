/*
 * A password-gated screen for choosing which kinds of data to empty, with all logic held in the
 * DataClear member `clear_`. The widgets only mirror `clear_`: each check box toggle pushes its
 * state into `clear_` and then calls `showState`, which copies the lock state and each box's
 * checked and enabled flags back onto the widgets. Pressing Enter in the password box unlocks, and
 * Proceed hands the work to `clear_.proceed()` inside `runGuarded`.
 */
#include "maintenance/ui/DataClearScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace cellstore {

DataClearScreen::DataClearScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      clear_(context.db, context.dialogs, context.clock, defaultCopyFolder()) {
    setObjectName(QStringLiteral("frmDataClear"));
    setWindowTitle(QStringLiteral("Emptify Data Base"));

    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);

    auto* admin = new QGroupBox(QStringLiteral("Admin"), panel);
    auto* adminLayout = new QHBoxLayout(admin);
    adminLayout->addWidget(new QLabel(QStringLiteral("Enter Admin Pssword"), admin));
    password_ = new QLineEdit(admin);
    password_->setObjectName(QStringLiteral("txtAdminPW"));
    password_->setEchoMode(QLineEdit::Password);
    adminLayout->addWidget(password_, 1);
    layout->addWidget(admin);

    boxes_ = new QGroupBox(panel);
    boxes_->setObjectName(QStringLiteral("fraBoxes"));
    auto* grid = new QGridLayout(boxes_);
    // The index `k` runs over every ClearBox value. The first `kMainClearBoxes` boxes are bold and
    // go in column 0 at row `k`. The rest go in column 1 at row `k - kMainClearBoxes`, so with
    // three main boxes, box 4 lands at row 1, column 1.
    for (int k = 0; k < kClearBoxCount; ++k) {
        const auto box = static_cast<ClearBox>(k);
        auto* check = new QCheckBox(DataClear::caption(box), boxes_);
        // The object name is "chk" plus the caption with its spaces removed, so a caption "Sale
        // Invoices" gives "chkSaleInvoices".
        check->setObjectName(QStringLiteral("chk") +
                             DataClear::caption(box).remove(QLatin1Char(' ')));
        if (k < kMainClearBoxes) {
            QFont bold = check->font();
            bold.setBold(true);
            check->setFont(bold);
            grid->addWidget(check, k, 0);
        } else {
            grid->addWidget(check, k - kMainClearBoxes, 1);
        }
        checks_[static_cast<size_t>(k)] = check;
        // The new state goes to `clear_` first. `showState` then redraws every box, because
        // `clear_` may change the checked or enabled state of other boxes in response.
        connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
            clear_.setChecked(box, on);
            showState();
        });
    }
    layout->addWidget(boxes_);

    auto* buttons = new QHBoxLayout;
    proceed_ = widgets::screenButton(QStringLiteral("Proceed"), panel);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    for (QPushButton* b : {proceed_, close}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    widgets::centrePanel(this, panel);

    connect(password_, &QLineEdit::returnPressed, this, [this] { unlock(); });
    connect(proceed_, &QPushButton::clicked, this,
            [this] { runGuarded(context_, [&] { clear_.proceed(); }); });
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    // This first call sets box visibility and the Proceed button from `clear_`'s lock state before
    // the user types anything.
    showState();
    password_->setFocus();
}

// The typed password goes to `clear_.unlock` under `runGuarded`, and the screen is then redrawn.
// If the unlock fails, focus goes back to the password box so the user can try again.
void DataClearScreen::unlock() {
    runGuarded(context_, [&] { clear_.unlock(password_->text()); });
    showState();
    if (!clear_.unlocked()) password_->setFocus();
}

// Boxes are shown and Proceed is enabled only while `clear_` reports itself unlocked.
void DataClearScreen::showState() {
    boxes_->setVisible(clear_.unlocked());
    proceed_->setEnabled(clear_.unlocked());
    for (int k = 0; k < kClearBoxCount; ++k) {
        const auto box = static_cast<ClearBox>(k);
        QCheckBox* check = checks_[static_cast<size_t>(k)];
        // Without this blocker, `setChecked` would emit `toggled`, which calls `clear_.setChecked`
        // and `showState` again and re-enters this loop.
        const QSignalBlocker quiet(check);
        check->setChecked(clear_.checked(box));
        check->setEnabled(clear_.enabled(box));
    }
}

// The application's writable data location with "/Copies/" appended, so the result ends in a
// slash.
QString defaultCopyFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Copies/");
}

QWidget* createDataClearScreen(AppContext& context, QWidget* parent) {
    return new DataClearScreen(context, parent);
}

} // namespace cellstore
