/*
 * Builds a right-to-left screen that edits the business record held in a BusinessInfo object. The
 * constructor lays out the logo box and five text boxes, opens the record and copies its fields
 * into the boxes. pull copies the boxes into info_.fields() and push copies them back. save pulls
 * before asking info_ to store and, when the record is refused, puts the cursor in the box info_
 * names. browse lets info_ choose a logo and redraws it only when one was chosen. Database work in
 * save and browse runs through runGuarded.
 */
#include "masters/ui/BusinessInfoScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "masters/MasterRights.h"
#include "reports/Report.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// showLogo scales the picture to this size less 4 pixels each way, 216 by 140 minus 4 giving 216
// by 136, which leaves a 2-pixel margin inside the box frame.
constexpr QSize kLogoSize(220, 140);

// The object name is read as Latin-1. Every box is at least 420 pixels wide and centres its text.
QLineEdit* centredBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(420);
    return box;
}

// The telephone sign beside the two further contact lines.
QLabel* phoneSign(QWidget* parent) {
    auto* sign = new QLabel(QStringLiteral("\u260E"), parent);
    QFont f = sign->font();
    // The sign is drawn at 1.4 times the label's default point size, so a 10-point font gives 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    sign->setFont(f);
    return sign;
}
} // namespace

// info_ gets the context's database, dialogs and values, the logo path and the rights. The boxes
// are built first, and the record is opened only afterwards.
BusinessInfoScreen::BusinessInfoScreen(AppContext& context, MasterRights rights, QString logoPath,
                                       QWidget* parent)
    : QWidget(parent), context_(context),
      info_(context.db, context.dialogs, context.values, std::move(logoPath), rights) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("\u0628\u0646\u064A\u0627\u062F\u064A \u0645\u0639\u0644\u0648"
                                  "\u0645\u0627\u062A"));
    setLayoutDirection(Qt::RightToLeft);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("BUSINESS INFORMATION"), panel);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The logo box with its caption and "Browse..".
    auto* logoRow = new QHBoxLayout;
    auto* logoSide = new QVBoxLayout;
    logoSide->addWidget(new QLabel(QStringLiteral("Business Mono"), panel), 0, Qt::AlignCenter);
    logo_ = new QLabel(panel);
    logo_->setObjectName(QStringLiteral("imgMono"));
    logo_->setFixedSize(kLogoSize);
    logo_->setFrameShape(QFrame::Box);
    logo_->setAlignment(Qt::AlignCenter);
    logoSide->addWidget(logo_);
    // browse_ is kept as a member because its enabled state follows info_.canSave() at the end of
    // the constructor.
    browse_ = widgets::screenButton(QStringLiteral("Browse.."), panel);
    logoSide->addWidget(browse_, 0, Qt::AlignCenter);
    logoRow->addStretch();
    logoRow->addLayout(logoSide);
    logoRow->addStretch();
    layout->addLayout(logoRow);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    name_ = centredBox(panel, "txtName");
    address_ = centredBox(panel, "txtAddress");
    phone_ = centredBox(panel, "txtContact");
    contact2_ = centredBox(panel, "txtContact2");
    contact3_ = centredBox(panel, "txtContact3");
    form->addRow(QStringLiteral("Business Name:"), name_);
    form->addRow(QStringLiteral("Business Address:"), address_);
    form->addRow(QStringLiteral("Contact Numbers:"), phone_);
    // The two further contact rows show the sign label where the other rows have caption text.
    form->addRow(phoneSign(panel), contact2_);
    form->addRow(phoneSign(panel), contact3_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    save_ = widgets::screenButton(QStringLiteral("Save"), panel);
    auto* clear = widgets::screenButton(QStringLiteral("Clear"), panel);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    buttons->addStretch();
    for (QPushButton* b : {save_, clear, close}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    widgets::centrePanel(this, panel);

    // Tab runs through the five boxes, then Save, Clear and Close, and reaches Browse last.
    QWidget::setTabOrder(name_, address_);
    QWidget::setTabOrder(address_, phone_);
    QWidget::setTabOrder(phone_, contact2_);
    QWidget::setTabOrder(contact2_, contact3_);
    QWidget::setTabOrder(contact3_, save_);
    QWidget::setTabOrder(save_, clear);
    QWidget::setTabOrder(clear, close);
    QWidget::setTabOrder(close, browse_);
    // EnterMovesFocus goes on the five text boxes only, not on the buttons.
    EnterMovesFocus::installOn({name_, address_, phone_, contact2_, contact3_});

    connect(save_, &QPushButton::clicked, this, &BusinessInfoScreen::save);
    connect(browse_, &QPushButton::clicked, this, &BusinessInfoScreen::browse);
    // Clear calls info_.clear() directly rather than through runGuarded. It then refills the boxes
    // from the cleared fields and returns the cursor to the name box.
    connect(clear, &QPushButton::clicked, this, [this] {
        info_.clear();
        push();
        name_->setFocus();
    });
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });

    // The record is opened only after every box exists, because push and showLogo write into them.
    info_.open();
    push();
    showLogo();
    // Save and Browse share one right. Without it the boxes can still be typed into, but nothing
    // can be stored or chosen.
    save_->setEnabled(info_.canSave());
    browse_->setEnabled(info_.canSave());
    name_->setFocus();
    // The stored name is selected so that typing replaces it.
    name_->selectAll();
}

// info_.fields() is a reference, so these assignments change the fields that info_.save() reads.
// This must run before every save.
void BusinessInfoScreen::pull() {
    BusinessFields& f = info_.fields();
    f.name = name_->text();
    f.address = address_->text();
    f.phone = phone_->text();
    f.contact2 = contact2_->text();
    f.contact3 = contact3_->text();
}

// This is the reverse of pull. It runs after open and after clear, so the boxes show whatever
// info_ now holds.
void BusinessInfoScreen::push() {
    const BusinessFields& f = info_.fields();
    name_->setText(f.name);
    address_->setText(f.address);
    phone_->setText(f.phone);
    contact2_->setText(f.contact2);
    contact3_->setText(f.contact3);
}

void BusinessInfoScreen::showLogo() {
    // A null image clears the label, so a picture shown earlier does not stay on screen.
    if (info_.logo().isNull()) {
        logo_->clear();
        return;
    }
    logo_->setPixmap(
        QPixmap::fromImage(info_.logo())
            .scaled(kLogoSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void BusinessInfoScreen::save() {
    pull();
    bool saved = false;
    // A failing statement leaves the boxes as typed, to save again.
    if (!runGuarded(context_, [&] { saved = info_.save(); }) || saved) return;
    // info_.focus() names the box that stopped the save. Box::None leaves the focus where it is.
    switch (info_.focus()) {
    case BusinessInfo::Box::Name:
        name_->setFocus();
        break;
    case BusinessInfo::Box::Address:
        address_->setFocus();
        break;
    case BusinessInfo::Box::Phone:
        phone_->setFocus();
        break;
    case BusinessInfo::Box::None:
        break;
    }
}

void BusinessInfoScreen::browse() {
    bool chosen = false;
    // chosen stays false when the guarded call fails, so the logo is redrawn only after a file has
    // actually been taken.
    runGuarded(context_, [&] { chosen = info_.chooseLogo(); });
    if (chosen) showLogo();
}

// The rights come from the session through masters::rightsOf, and reportLogoPath() is passed as
// BusinessInfo's logo path.
QWidget* createBusinessInfoScreen(AppContext& context, QWidget* parent) {
    return new BusinessInfoScreen(context, masters::rightsOf(context.session), reportLogoPath(),
                                  parent);
}

} // namespace cellstore
