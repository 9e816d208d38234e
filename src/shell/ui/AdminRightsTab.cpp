/*
 * Builds the user-rights tab: a user drop-down above a grid with one row per section and one
 * check-box column per flag, then Save. Choosing a user reads that user's rights from UserAdmin
 * and ticks the boxes. Save reads the ticks back into a Rights value and stores it for the chosen
 * user along with the current session. boxes_ is indexed by section number minus one and by the
 * flag's own value, so the on-screen column order set by kColumns is independent of storage order.
 * refillUsers reloads the list after users change and tries to keep the previous choice.
 */
#include "shell/ui/AdminRightsTab.h"

#include "base/ui/DbGuard.h"
#include "database/Operations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cellstore {

namespace {

// The columns of check boxes, in the order the tab shows them.
struct Column {
    const char* caption;
    Flag flag;
};
// Array position c becomes grid column c + 1, because column 0 holds the section captions.
constexpr Column kColumns[] = {{"Save", Flag::Save},
                               {"Delete", Flag::Delete},
                               {"Reports", Flag::Report},
                               {"Edit", Flag::Edit}};

// A drop-down that cannot be typed into: every key is ignored.
class KeyIgnoringCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Accepting every key without passing it to QComboBox stops typing and arrow keys from
    // changing the chosen user, so only the mouse picks one.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};
} // namespace

AdminRightsTab::AdminRightsTab(AppContext& context, UserAdmin& admin, QWidget* parent)
    : QWidget(parent), context_(context), admin_(admin) {
    auto* info = new QGroupBox(QStringLiteral("User Information"), this);
    user_ = new KeyIgnoringCombo(info);
    user_->setObjectName(QStringLiteral("cboUser"));
    user_->setMinimumWidth(220);
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->addWidget(new QLabel(QStringLiteral("User Name:"), info));
    infoLayout->addWidget(user_, 1);
    // This also fires when refillUsers clears and refills the list, so the boxes always follow
    // whichever user ends up current.
    connect(user_, &QComboBox::currentIndexChanged, this, &AdminRightsTab::showUser);

    auto* table = new QGroupBox(this);
    auto* grid = new QGridLayout(table);
    auto* heading = new QLabel(QStringLiteral("Sections"), table);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid->addWidget(heading, 0, 0);
    for (int c = 0; c < kFlagCount; ++c) {
        auto* caption = new QLabel(QString::fromLatin1(kColumns[c].caption), table);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(caption, 0, c + 1, Qt::AlignHCenter);
    }
    // Sections are numbered from 1, which lines up with grid rows because row 0 holds the
    // headings.
    for (int s = 1; s <= kSectionCount; ++s) {
        grid->addWidget(new QLabel(sectionCaption(sectionAt(s)), table), s, 0);
        for (int c = 0; c < kFlagCount; ++c) {
            auto* check = new QCheckBox(table);
            check->setObjectName(QStringLiteral("chk%1_%2").arg(s).arg(c));
            // For example, s = 1 and c = 1 puts the "Delete" box at boxes_[0][Flag::Delete],
            // whatever column it shows in.
            boxes_[static_cast<size_t>(s - 1)][static_cast<size_t>(kColumns[c].flag)] = check;
            grid->addWidget(check, s, c + 1, Qt::AlignHCenter);
        }
    }
    grid->setColumnMinimumWidth(0, 180);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setAutoDefault(true);
    connect(save, &QPushButton::clicked, this, &AdminRightsTab::save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(table);
    layout->addWidget(save, 0, Qt::AlignRight);
    layout->addStretch(1);
}

QCheckBox* AdminRightsTab::box(Section section, Flag flag) const {
    // Subtracts one from the section's value to match the s - 1 the constructor used when filling
    // boxes_.
    return boxes_[static_cast<size_t>(static_cast<int>(section) - 1)][static_cast<size_t>(flag)];
}

Rights AdminRightsTab::shownRights() const {
    Rights rights;
    for (int s = 1; s <= kSectionCount; ++s)
        for (Flag f : {Flag::Save, Flag::Edit, Flag::Delete, Flag::Report})
            rights.set(sectionAt(s), f, box(sectionAt(s), f)->isChecked());
    return rights;
}

qint64 AdminRightsTab::chosenUser() const {
    return EntryKey(user_->currentText());
}

void AdminRightsTab::refillUsers() {
    const QString chosen = user_->currentText();
    user_->clear();
    user_->addItems(admin_.userEntries());
    const int again = user_->findText(chosen);
    // After addItems, index 0 is already current, so only a later match needs setting; if the
    // previous user is gone (-1), the first one stays chosen.
    if (again > 0) user_->setCurrentIndex(again);
}

void AdminRightsTab::showUser() {
    runGuarded(context_, [this] {
        const Rights rights =
            user_->currentIndex() < 0 ? Rights() : admin_.userRights(chosenUser());
        for (int s = 1; s <= kSectionCount; ++s)
            for (Flag f : {Flag::Save, Flag::Edit, Flag::Delete, Flag::Report})
                box(sectionAt(s), f)->setChecked(rights.has(sectionAt(s), f));
    });
}

void AdminRightsTab::save() {
    // With no user chosen there is nothing to save rights for.
    if (user_->currentIndex() < 0) return;
    runGuarded(context_,
               [this] { admin_.saveUserRights(chosenUser(), shownRights(), context_.session); });
}

} // namespace cellstore
