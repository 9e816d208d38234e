/*
 * Edits the Options record on three tabs and writes each change straight away. The constructor
 * builds the tabs and opens the options, then fills the widgets with showOptions. Only after that
 * does it connect each widget's change signal, so filling them does not write anything back. Each
 * handler passes a setter to store, which runs it through runGuarded. If the setter fails, store
 * redraws every widget from options_ while restoring_ is set, so the signals that redrawing causes
 * are ignored. The end note is written only when its own Save button is pressed.
 */
#include "masters/ui/OptionsScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"
#include "masters/MasterRights.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace cellstore {

OptionsScreen::OptionsScreen(AppContext& context, MasterRights rights, QWidget* parent)
    : QWidget(parent), context_(context),
      options_(context.db, context.dialogs, context.values, rights) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    tabs_ = new QTabWidget(panel);
    tabs_->addTab(buildPrintTab(), QStringLiteral("Print"));
    tabs_->addTab(buildHeadingsTab(), QStringLiteral("Report Headings"));
    tabs_->addTab(buildExtraTab(), QStringLiteral("Extra"));
    tabs_->setMinimumSize(560, 430);
    layout->addWidget(tabs_);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    close->setMinimumWidth(90);
    layout->addWidget(close, 0, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    widgets::centrePanel(this, panel);

    // The boxes show what is stored before they start storing changes.
    options_.open();
    showOptions(options_);
    connectChanges();
    // Only the report-heading switches depend on canChangeHeadings. The other widgets stay enabled
    // whatever the rights.
    for (QCheckBox* box : headings_)
        box->setEnabled(options_.canChangeHeadings());
    tabs_->setCurrentIndex(0);
}

QWidget* OptionsScreen::buildPrintTab() {
    // The page is created without a parent. addTab in the constructor gives it to tabs_.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* size = new QGroupBox(QStringLiteral("Invoice print size (Related to Printer)"), page);
    auto* sizeLayout = new QVBoxLayout(size);
    fullPage_ = new QRadioButton(QStringLiteral("Full Size Page Printer (A4/Legal/Letter)"), size);
    fullPage_->setObjectName(QStringLiteral("optFullPage"));
    thermal_ = new QRadioButton(QStringLiteral("Thermal Printer"), size);
    thermal_->setObjectName(QStringLiteral("optThermal"));
    // fullPage_ starts checked so that one of the two exclusive buttons is always on. showOptions
    // then checks whichever one is stored.
    fullPage_->setChecked(true);
    sizeLayout->addWidget(fullPage_);
    sizeLayout->addWidget(thermal_);
    layout->addWidget(size);

    auto* note = new QGroupBox(QStringLiteral("Invoice End Note"), page);
    auto* noteLayout = new QVBoxLayout(note);
    endNote_ = new QCheckBox(QStringLiteral("Print End note "), note);
    endNote_->setObjectName(QStringLiteral("chkEndNote"));
    noteLayout->addWidget(endNote_);
    note_ = new QPlainTextEdit(note);
    note_->setObjectName(QStringLiteral("txtNote"));
    note_->setLayoutDirection(Qt::RightToLeft);
    // Right alignment is set through the document's default text option, so it applies to every
    // paragraph of the note.
    QTextOption rightToLeft = note_->document()->defaultTextOption();
    rightToLeft.setAlignment(Qt::AlignRight);
    note_->document()->setDefaultTextOption(rightToLeft);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With setTabChangesFocus, Tab leaves the note instead of typing a tab character into it.
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(80);
    noteLayout->addWidget(note_);
    auto* saveNote = widgets::screenButton(QStringLiteral("Save"), note);
    saveNote->setMinimumWidth(90);
    noteLayout->addWidget(saveNote, 0, Qt::AlignRight);
    // The note is stored only through this button. Unlike store, a failed write here leaves the
    // typed text in the box.
    connect(saveNote, &QPushButton::clicked, this,
            [this] { runGuarded(context_, [this] { options_.saveNote(note_->toPlainText()); }); });
    layout->addWidget(note);

    auto* other = new QGroupBox(QStringLiteral("Other Options"), page);
    auto* otherLayout = new QVBoxLayout(other);
    previousBalance_ = new QCheckBox(
        QStringLiteral("Print Customer Previous Balance at the end of Invoice"), other);
    previousBalance_->setObjectName(QStringLiteral("chkPrevBalance"));
    direct_ =
        new QCheckBox(QStringLiteral("Print Invoice Directly without showing on screen"), other);
    direct_->setObjectName(QStringLiteral("chkDirect"));
    otherLayout->addWidget(previousBalance_);
    otherLayout->addWidget(direct_);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

QWidget* OptionsScreen::buildHeadingsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Print Report Heading on"), page);
    auto* frameLayout = new QVBoxLayout(frame);
    // captions is indexed for each of the kReportHeadingCount switches, so it must hold at least
    // that many entries.
    const QStringList captions = Options::reportHeadingCaptions();
    for (int k = 0; k < kReportHeadingCount; ++k) {
        auto* box = new QCheckBox(captions[k], frame);
        // Object names count from 1, so k = 0 gives chkHeading1, matching the 1-based heading
        // numbers passed to Options.
        box->setObjectName(QStringLiteral("chkHeading%1").arg(k + 1));
        frameLayout->addWidget(box);
        headings_[static_cast<size_t>(k)] = box;
    }
    layout->addWidget(frame);
    layout->addStretch();
    return page;
}

QWidget* OptionsScreen::buildExtraTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    imeiCount_ = new QSpinBox(page);
    imeiCount_->setObjectName(QStringLiteral("updImei"));
    // The range comes from Options, so the spin box cannot offer a count outside what Options
    // allows.
    imeiCount_->setRange(Options::kMinImeiCount, Options::kMaxImeiCount);
    imeiCount_->setMinimumWidth(70);
    form->addRow(QStringLiteral("Maximum IMEI to be used:"), imeiCount_);
    layout->addLayout(form);
    checkDigit_ = new QCheckBox(
        QStringLiteral("Ask before keeping an IMEI that fails its check digit"), page);
    checkDigit_->setObjectName(QStringLiteral("chkImeiCheckDigit"));
    layout->addWidget(checkDigit_);
    layout->addStretch();
    return page;
}

void OptionsScreen::showOptions(const Options& o) {
    (o.thermalInvoice() ? thermal_ : fullPage_)->setChecked(true);
    endNote_->setChecked(o.printEndNote());
    note_->setPlainText(o.note());
    previousBalance_->setChecked(o.printPreviousBalance());
    direct_->setChecked(o.printDirect());
    for (int k = 0; k < kReportHeadingCount; ++k)
        headings_[static_cast<size_t>(k)]->setChecked(o.reportHeading(k + 1));
    imeiCount_->setValue(o.maxImeiCount());
    checkDigit_->setChecked(o.askImeiCheckDigit());
}

void OptionsScreen::connectChanges() {
    // Only thermal_ is connected. With two exclusive buttons, every change of choice toggles
    // thermal_, so its on value alone gives the new setting.
    connect(thermal_, &QRadioButton::toggled, this,
            [this](bool on) { store([&] { options_.setThermalInvoice(on); }); });
    connect(endNote_, &QCheckBox::toggled, this,
            [this](bool on) { store([&] { options_.setPrintEndNote(on); }); });
    connect(previousBalance_, &QCheckBox::toggled, this,
            [this](bool on) { store([&] { options_.setPrintPreviousBalance(on); }); });
    connect(direct_, &QCheckBox::toggled, this,
            [this](bool on) { store([&] { options_.setPrintDirect(on); }); });
    for (int k = 0; k < kReportHeadingCount; ++k)
        connect(headings_[static_cast<size_t>(k)], &QCheckBox::toggled, this,
                [this, k](bool on) { store([&] { options_.setReportHeading(k + 1, on); }); });
    // valueChanged fires on every step, so moving from 3 to 5 with the arrows stores 4 and then 5.
    connect(imeiCount_, &QSpinBox::valueChanged, this,
            [this](int count) { store([&] { options_.setMaxImeiCount(count); }); });
    connect(checkDigit_, &QCheckBox::toggled, this,
            [this](bool on) { store([&] { options_.setAskImeiCheckDigit(on); }); });
}

void OptionsScreen::store(const std::function<void()>& change) {
    // runGuarded returns true when the change was stored. While restoring_ is set, the change
    // comes from showOptions below and is dropped, so a redraw never tries to write the old value
    // again.
    if (restoring_ || runGuarded(context_, change)) return;
    // The change was not stored: the boxes show again what is.
    restoring_ = true;
    showOptions(options_);
    // restoring_ is cleared only after every widget has been redrawn.
    restoring_ = false;
}

QWidget* createOptionsScreen(AppContext& context, QWidget* parent) {
    // The rights come from the logged-in session through masters::rightsOf.
    return new OptionsScreen(context, masters::rightsOf(context.session), parent);
}

} // namespace cellstore
