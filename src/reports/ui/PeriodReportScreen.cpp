/*
 * Builds the Sale and the Purchase report screens over PeriodReportForm: a criteria frame of kind
 * options and check boxes with their date, list and number boxes, four buttons, and a read-only
 * grid bound to the form's list model. The form holds the state: pull copies the boxes into its
 * criteria before an action, and push copies the criteria, the chosen kind and the list entries
 * back afterwards. Each check box enables its own boxes through enableBoxes. The form's open,
 * choose and showList calls run inside runGuarded. The grid's columns are hidden and sized again
 * on every reset of the list model.
 */
#include "reports/ui/PeriodReportScreen.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "database/ui/FillGrid.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportStyleChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using Family = PeriodReportForm::Family;

// Shows the day, the short month name and the four-digit year, and opens a calendar when clicked.
QDateEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QComboBox* listBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false); // pick only
    box->setMinimumWidth(220);
    return box;
}

QLineEdit* numberBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumWidth(90);
    return box;
}

// Selects `current` among the new entries, or the first entry when it is absent, because indexOf
// gives -1 and that is raised to 0. With no entries, index 0 leaves the box empty.
void fill(QComboBox* box, const QStringList& entries, const QString& current) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(std::max<qsizetype>(0, entries.indexOf(current)));
}
} // namespace

// mayReport goes to the form. The three action buttons are enabled only if form_.canReport() is
// true after open, and they are checked only once, here.
PeriodReportScreen::PeriodReportScreen(AppContext& context, Family family, bool mayReport,
                                       QWidget* parent)
    : QWidget(parent), context_(context),
      form_(context.db, context.dialogs, context.clock, family, mayReport) {
    const bool sale = family == Family::Sale;
    setObjectName(QString::fromLatin1(sale ? screens::kSaleReport : screens::kPurchaseReport));
    setWindowTitle(sale ? QStringLiteral("Sale Report") : QStringLiteral("Purchase Report"));

    auto* panel = new QWidget(this);
    panel->setMinimumSize(1000, 600);
    auto* layout = new QVBoxLayout(panel);
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), panel);
    buildCriteria(criteria);
    layout->addWidget(criteria);

    auto* buttons = new QHBoxLayout;
    showList_ = widgets::screenButton(QStringLiteral("Show List"), panel);
    showList_->setObjectName(QStringLiteral("cmdShowList"));
    report_ = widgets::screenButton(QStringLiteral("Report"), panel);
    report_->setObjectName(QStringLiteral("cmdReport"));
    xlsx_ = widgets::screenButton(QStringLiteral("Save as .xlsx"), panel);
    xlsx_->setObjectName(QStringLiteral("cmdXlsx"));
    close_ = widgets::screenButton(QStringLiteral("Close"), panel);
    close_->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    for (QPushButton* b : {showList_, report_, xlsx_, close_}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    grid_ = new QTableView(panel);
    grid_->setObjectName(QStringLiteral("grdList"));
    grid_->setModel(&form_.list());
    widgets::keepColumnsFitted(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    // A reset brings a new list, so the hidden columns and the widths are applied again each time.
    connect(&form_.list(), &QAbstractItemModel::modelReset, this, [this] { showColumns(); });
    widgets::centrePanel(this, panel);

    connect(showList_, &QPushButton::clicked, this, &PeriodReportScreen::showList);
    connect(report_, &QPushButton::clicked, this, &PeriodReportScreen::report);
    connect(xlsx_, &QPushButton::clicked, this, &PeriodReportScreen::saveAsXlsx);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    EnterMovesFocus::installOn({from_, to_, companyList_, partyList_, fromNo_, toNo_});
    DigitsOnlyKey::installOn({fromNo_, toNo_});

    // open runs before push so that the boxes show the criteria and the entries the form loaded.
    // push also sets the first enabled state of the boxes.
    runGuarded(context_, [&] { form_.open(); });
    push();
    for (QPushButton* b : {showList_, report_, xlsx_})
        b->setEnabled(form_.canReport());
}

// The purchase screen gets two kind options and no item type row. There, itemType_ and
// itemTypeList_ stay null, and every later use checks itemType_ first.
void PeriodReportScreen::buildCriteria(QWidget* frame) {
    const bool sale = form_.family() == Family::Sale;
    auto* grid = new QGridLayout(frame);
    auto* kinds = new QHBoxLayout;
    // Purchase reuses SaleKind: "Purchase" maps to SaleKind::Sale and "Purchase Return" to
    // SaleKind::Return. push maps the kind back to an option index.
    const QList<std::pair<const char*, SaleKind>> options =
        sale ? QList<std::pair<const char*, SaleKind>>{{"Sale+Return", SaleKind::SaleAndReturn},
                                                       {"Sale", SaleKind::Sale},
                                                       {"Return", SaleKind::Return}}
             : QList<std::pair<const char*, SaleKind>>{{"Purchase", SaleKind::Sale},
                                                       {"Purchase Return", SaleKind::Return}};
    int n = 0;
    for (const auto& [caption, kind] : options) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
        // The buttons are numbered, and stored in kinds_, in option order. push relies on this
        // order to check the right one.
        option->setObjectName(QStringLiteral("optKind%1").arg(n++));
        kinds->addWidget(option);
        kinds_ << option;
        // Choosing a kind goes straight to the form without a pull. The push that follows copies
        // the form's criteria back into every box, so box edits not yet pulled are replaced.
        connect(option, &QRadioButton::clicked, this, [this, kind] {
            runGuarded(context_, [&] { form_.choose(kind); });
            push();
        });
    }
    kinds->addStretch();
    grid->addLayout(kinds, 0, 0, 1, 5);

    // The rows differ between the screens. On Sale, item type is row 3, the party row 4 and the
    // number row 5. On Purchase, the party is row 3 and the number row 4.
    int row = 1;
    date_ = new QCheckBox(QStringLiteral("Date"), frame);
    date_->setObjectName(QStringLiteral("chkDate"));
    from_ = dateBox(frame, "dtpFrom");
    to_ = dateBox(frame, "dtpTo");
    grid->addWidget(date_, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("From:"), frame), row, 1);
    grid->addWidget(from_, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), frame), row, 3);
    grid->addWidget(to_, row++, 4);

    company_ = new QCheckBox(QStringLiteral("Company"), frame);
    company_->setObjectName(QStringLiteral("chkCompany"));
    companyList_ = listBox(frame, "cboCompany");
    grid->addWidget(company_, row, 0);
    grid->addWidget(companyList_, row++, 2, 1, 3);

    if (sale) {
        itemType_ = new QCheckBox(QStringLiteral("Item Type"), frame);
        itemType_->setObjectName(QStringLiteral("chkItemType"));
        itemTypeList_ = listBox(frame, "cboItemType");
        itemTypeList_->addItems(itemTypeEntries());
        grid->addWidget(itemType_, row, 0);
        grid->addWidget(itemTypeList_, row++, 2, 1, 3);
    }

    party_ = new QCheckBox(sale ? QStringLiteral("Customer") : QStringLiteral("Supplier"), frame);
    party_->setObjectName(QStringLiteral("chkParty"));
    partyList_ = listBox(frame, "cboParty");
    grid->addWidget(party_, row, 0);
    grid->addWidget(partyList_, row++, 2, 1, 3);

    number_ = new QCheckBox(sale ? QStringLiteral("Invoice #") : QStringLiteral("Card #"), frame);
    number_->setObjectName(QStringLiteral("chkNumber"));
    fromNo_ = numberBox(frame, "txtFromNo");
    toNo_ = numberBox(frame, "txtToNo");
    grid->addWidget(number_, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("From:"), frame), row, 1);
    grid->addWidget(fromNo_, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), frame), row, 3);
    grid->addWidget(toNo_, row, 4);
    grid->setColumnStretch(5, 1);

    // itemType_ is null on the purchase screen and is skipped there.
    for (QCheckBox* box : {date_, company_, party_, number_, itemType_})
        if (box) connect(box, &QCheckBox::toggled, this, [this] { enableBoxes(); });
}

// Every list or number box follows its own check box. The item type box exists only on the sale
// screen.
void PeriodReportScreen::enableBoxes() {
    from_->setEnabled(date_->isChecked());
    to_->setEnabled(date_->isChecked());
    companyList_->setEnabled(company_->isChecked());
    partyList_->setEnabled(party_->isChecked());
    fromNo_->setEnabled(number_->isChecked());
    toNo_->setEnabled(number_->isChecked());
    if (itemType_) itemTypeList_->setEnabled(itemType_->isChecked());
}

// Copies every box into the form's criteria. Each action calls this first, so that the form works
// on what is on screen.
void PeriodReportScreen::pull() {
    PeriodCriteria& c = form_.criteria();
    c.byDate = date_->isChecked();
    c.from = from_->date();
    c.to = to_->date();
    c.byCompany = company_->isChecked();
    c.company = companyList_->currentText();
    c.byParty = party_->isChecked();
    c.party = partyList_->currentText();
    c.byNumber = number_->isChecked();
    // An empty or non-numeric number box gives 0, because toLongLong returns 0 when it fails.
    c.fromNo = fromNo_->text().toLongLong();
    c.toNo = toNo_->text().toLongLong();
    if (itemType_) {
        c.byItemType = itemType_->isChecked();
        c.itemType = itemTypeList_->currentText();
    }
}

// On Sale, the kind's integer value is used as the option index, so SaleAndReturn, Sale and Return
// must match options 0, 1 and 2. On Purchase, Return gives index 1 and any other kind gives 0.
void PeriodReportScreen::push() {
    const PeriodCriteria& c = form_.criteria();
    const int kind = form_.family() == Family::Sale ? static_cast<int>(form_.kind())
                                                    : (form_.kind() == SaleKind::Return ? 1 : 0);
    // An index past the buttons leaves every option as it was.
    if (kind < kinds_.size()) kinds_[kind]->setChecked(true);
    date_->setChecked(c.byDate);
    from_->setDate(c.from);
    to_->setDate(c.to);
    company_->setChecked(c.byCompany);
    // The company and party lists are refilled from the form each time, and keep the criteria's
    // entry when it is still listed.
    fill(companyList_, form_.companyEntries(), c.company);
    party_->setChecked(c.byParty);
    fill(partyList_, form_.partyEntries(), c.party);
    number_->setChecked(c.byNumber);
    fromNo_->setText(QString::number(c.fromNo));
    toNo_->setText(QString::number(c.toNo));
    if (itemType_) {
        itemType_->setChecked(c.byItemType);
        // An item type that is not among the entries selects the first entry.
        itemTypeList_->setCurrentIndex(
            std::max<qsizetype>(0, itemTypeEntries().indexOf(c.itemType)));
    }
    // setChecked emits toggled only on a change. This direct call therefore also sets the boxes
    // whose check state stayed the same, as on first display.
    enableBoxes();
}

// The hidden columns come from the form for the screen's family. Column 0 gets kFirstColumnWidth,
// column 5 gets twice kColumnWidth, and every other column gets kColumnWidth.
void PeriodReportScreen::showColumns() {
    const QList<int> hidden = PeriodReportForm::hiddenListColumns(form_.family());
    for (int c = 0; c < form_.list().columnCount(); ++c) {
        grid_->setColumnHidden(c, hidden.contains(c));
        // The product's name (column 5 on both screens) takes more room.
        grid_->setColumnWidth(c, c == 0   ? grid::kFirstColumnWidth
                                 : c == 5 ? 2 * grid::kColumnWidth
                                          : grid::kColumnWidth);
    }
}

// The order pull, act, push is the same in all three actions. push shows any criteria or entries
// the form holds after the action.
void PeriodReportScreen::showList() {
    pull();
    runGuarded(context_, [&] { form_.showList(); });
    push();
}

// Only the sale report asks for a style. Cancelling returns before the form is asked for a report
// and before push. The purchase report is always made with thermal set to false.
void PeriodReportScreen::report() {
    pull();
    bool thermal = false;
    if (form_.family() == Family::Sale) {
        const ReportStyle style = chooseReportStyle(this);
        if (style == NoReportStyle) return;
        thermal = style == ThermalReport;
    }
    // The form is called here without runGuarded. An empty optional still gets a push before the
    // return, so the boxes show the form's state.
    std::optional<Report> r = form_.report(thermal, context_.values);
    push();
    if (!r) return;
    // The report's layout can choose its paper. A4 is used when it leaves the paper unset.
    const PageFormat paper = r->layout.paper.value_or(PageFormat::A4);
    showReportPreview(std::move(*r), paper, context_.dialogs, this);
}

void PeriodReportScreen::saveAsXlsx() {
    pull();
    form_.saveAsXlsx(context_.values);
    push();
}

// The sale screen may report only when the session has the Report flag in the Sale section.
QWidget* createSaleReportScreen(AppContext& context, QWidget* parent) {
    return new PeriodReportScreen(context, Family::Sale,
                                  context.session.has(Section::Sale, Flag::Report), parent);
}

// The same as the sale screen, checked against the Purchase section.
QWidget* createPurchaseReportScreen(AppContext& context, QWidget* parent) {
    return new PeriodReportScreen(context, Family::Purchase,
                                  context.session.has(Section::Purchase, Flag::Report), parent);
}

} // namespace cellstore
