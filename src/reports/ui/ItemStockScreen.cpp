/*
 * Builds the Item Stock Report screen over an ItemStockForm, with item-type radios, a category
 * checklist, an age filter and page-style radios. The constructor opens the form and seeds the
 * widgets from it. Report copies the widgets back into the form through pull, and then previews
 * whatever report the form returns, on the paper that report's layout asks for.
 */
#include "reports/ui/ItemStockScreen.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cellstore {

ItemStockScreen::ItemStockScreen(AppContext& context, bool mayReport, QWidget* parent)
    : QWidget(parent), context_(context),
      form_(context.db, context.dialogs, context.clock, mayReport) {
    setObjectName(QString::fromLatin1(screens::kItemStock));
    setWindowTitle(QStringLiteral("Item Stock Report"));
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);

    auto* type = new QGroupBox(QStringLiteral("Select Item Type"), panel);
    auto* typeRow = new QHBoxLayout(type);
    mobiles_ = new QRadioButton(QStringLiteral("Mobile Devices"), type);
    mobiles_->setObjectName(QStringLiteral("optMobiles"));
    accessories_ = new QRadioButton(QStringLiteral("Accessories"), type);
    accessories_->setObjectName(QStringLiteral("optAccessories"));
    typeRow->addWidget(mobiles_);
    typeRow->addWidget(accessories_);
    layout->addWidget(type);

    auto* category = new QGroupBox(panel);
    auto* categoryBox = new QVBoxLayout(category);
    useCategory_ = new QCheckBox(QStringLiteral("Use Item Category"), category);
    useCategory_->setObjectName(QStringLiteral("chkCategory"));
    categories_ = new QListWidget(category);
    categories_->setObjectName(QStringLiteral("lstCategory"));
    categories_->setMinimumHeight(160);
    categoryBox->addWidget(useCategory_);
    categoryBox->addWidget(categories_);
    layout->addWidget(category);

    auto* age = new QHBoxLayout;
    ageing_ = new QCheckBox(QStringLiteral("Only items in stock longer than"), panel);
    ageing_->setObjectName(QStringLiteral("chkAgeing"));
    days_ = new QSpinBox(panel);
    days_->setObjectName(QStringLiteral("updDays"));
    // Ages run from 1 to 3650 days, starting at 90. The value is used only while the ageing box is
    // ticked; otherwise pull stores 0, meaning every item regardless of age.
    days_->setRange(1, 3650);
    days_->setValue(90);
    age->addWidget(ageing_);
    age->addWidget(days_);
    age->addWidget(new QLabel(QStringLiteral("days"), panel));
    age->addStretch();
    layout->addLayout(age);

    auto* style = new QGroupBox(QStringLiteral("Report Type"), panel);
    auto* styleRow = new QHBoxLayout(style);
    fullPage_ = new QRadioButton(QStringLiteral("Full Size Page Report"), style);
    fullPage_->setObjectName(QStringLiteral("optFullPage"));
    thermal_ = new QRadioButton(QStringLiteral("Report for Thermal Printer"), style);
    thermal_->setObjectName(QStringLiteral("optThermal"));
    styleRow->addWidget(fullPage_);
    styleRow->addWidget(thermal_);
    layout->addWidget(style);

    auto* buttons = new QHBoxLayout;
    report_ = widgets::screenButton(QStringLiteral("Report"), panel);
    report_->setObjectName(QStringLiteral("cmdReport"));
    close_ = widgets::screenButton(QStringLiteral("Close"), panel);
    close_->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(report_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    widgets::centrePanel(this, panel);

    // The form is opened before its item type, page style and categories are read into the
    // widgets.
    runGuarded(context_, [&] { form_.open(); });
    mobiles_->setChecked(form_.itemType == 0);
    accessories_->setChecked(form_.itemType == 1);
    thermal_->setChecked(form_.thermal);
    fullPage_->setChecked(!form_.thermal);
    // List rows are created in the same order as the form's categories, so pull can match them by
    // index.
    for (const ItemStockForm::CategoryEntry& e : form_.categories()) {
        auto* item = new QListWidgetItem(e.text, categories_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The category list and the day count stay disabled until their boxes are ticked, and Report
    // depends on canReport.
    categories_->setEnabled(false);
    days_->setEnabled(false);
    report_->setEnabled(form_.canReport());

    // Unticking the category box also clears every check in the list, so the next pull records no
    // category as ticked.
    connect(useCategory_, &QCheckBox::toggled, this, [this](bool on) {
        form_.setUseCategory(on);
        categories_->setEnabled(on);
        if (!on)
            for (int i = 0; i < categories_->count(); ++i)
                categories_->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(ageing_, &QCheckBox::toggled, days_, &QWidget::setEnabled);
    connect(report_, &QPushButton::clicked, this, &ItemStockScreen::report);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
}

void ItemStockScreen::pull() {
    // The item type is 1 only when Accessories is checked; any other state, including neither
    // radio checked, gives 0.
    form_.itemType = accessories_->isChecked() ? 1 : 0;
    form_.thermal = thermal_->isChecked();
    form_.olderThanDays = ageing_->isChecked() ? days_->value() : 0;
    auto& entries = form_.categories();
    // The loop stops at the shorter of the two lists, so a count mismatch never reads past either
    // one.
    for (int i = 0; i < categories_->count() && i < entries.size(); ++i)
        entries[i].ticked = categories_->item(i)->checkState() == Qt::Checked;
}

void ItemStockScreen::report() {
    pull();
    std::optional<Report> r = form_.report(context_.values);
    if (!r) return;
    // The paper comes from the report's own layout, falling back to A4 when the layout names none.
    const PageFormat paper = r->layout.paper.value_or(PageFormat::A4);
    showReportPreview(std::move(*r), paper, context_.dialogs, this);
}

// Reporting depends on the session's Report flag for the master tables.
QWidget* createItemStockScreen(AppContext& context, QWidget* parent) {
    return new ItemStockScreen(context, context.session.has(Section::MasterTables, Flag::Report),
                               parent);
}

} // namespace cellstore
