/*
 * Builds one tab for each ParticularsTab. Each tab has an entry form beside a list grid whose
 * model is owned by particulars_. A tab's widgets are held in its Boxes record. pull copies them
 * into particulars_.entry(tab) and push copies them back. The buttons act on the tab being shown:
 * save pulls and then stores, edit loads the selected row, remove deletes it, and clear resets
 * every tab. The Model tab's company box is refilled by pushCompanies after a model search, after
 * saving on the Company tab and after removing a company. Calls into particulars_ mostly run
 * through runGuarded, and when a save or edit names a box, putCursor moves the cursor there.
 */
#include "masters/ui/ParticularsScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "database/GridQueryModel.h"
#include "database/Money.h"
#include "database/ui/FillGrid.h"
#include "masters/MasterRights.h"
#include "reports/ui/ListReportPreview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using Tab = ParticularsTab;

// textOf indexes this table by the tab's enum value, so row i must describe the tab whose value is
// i.
struct TabText {
    const char* name;  // the tab's caption, also the prefix of its boxes' names
    const char* key;   // caption of the key box
    const char* entry; // caption of the name box
};
constexpr TabText kTabText[kParticularsTabCount] = {
    {"Company", "Comp.ID:", "Company Name:"},  {"Model", "Mod. ID:", "Model:"},
    {"Suppliers", "Supp. ID", "Name:"},        {"Customers", "Cust. ID", "Name:"},
    {"Category", "Cat.ID:", "Category Name:"},
};

const TabText& textOf(Tab tab) {
    return kTabText[static_cast<int>(tab)];
}

// Suppliers and customers share the party boxes: address, contact, CNIC and type, plus a list
// search and a balance column.
bool isParty(Tab tab) {
    return tab == Tab::Suppliers || tab == Tab::Customers;
}

// Widths of each tab's list columns, from the key on; the last one stretches.
QList<int> columnWidths(Tab tab) {
    // The widths start at column 1, because column 0 is always hidden. For Model, column 1 gets 50
    // and column 4 gets 150. Company and Category fall through to the two-width default.
    switch (tab) {
    case Tab::Model:
        return {50, 170, 50, 150};
    case Tab::Suppliers:
    case Tab::Customers:
        return {45, 150, 150, 105, 120, 90};
    case Tab::Company:
    case Tab::Category:
        break;
    }
    return {50, 250};
}

// The balance column: whole amounts with thousands separators, at the right.
class BalanceColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The locale is ignored, and Money does the formatting.
    QString displayText(const QVariant& value, const QLocale&) const override {
        return Money::fromVariant(value).toDisplay();
    }

protected:
    // The base class sets up the option first, and only the alignment is then changed to the
    // right.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};
// Model column 6 holds the balance in the party lists. The delegate is installed only on those two
// tabs.
constexpr int kBalanceColumn = 6;

QLineEdit* lineEdit(QWidget* parent, Tab tab, const char* box) {
    auto* edit = new QLineEdit(parent);
    // The name joins the tab caption and the box, for example Company_key or Suppliers_cnic.
    edit->setObjectName(QString::fromLatin1(textOf(tab).name) + QLatin1Char('_') +
                        QString::fromLatin1(box));
    return edit;
}
} // namespace

ParticularsScreen::ParticularsScreen(AppContext& context, MasterRights rights, QWidget* parent)
    : QWidget(parent), context_(context), particulars_(context.db, context.dialogs, rights) {
    setObjectName(QStringLiteral("frmAdd"));
    setWindowTitle(QStringLiteral("Add Particulars"));

    auto* panel = new QWidget(this);
    panel->setMinimumSize(1060, 560);
    auto* layout = new QVBoxLayout(panel);
    tabs_ = new QTabWidget(panel);
    for (int i = 0; i < kParticularsTabCount; ++i) {
        const Tab tab = static_cast<Tab>(i);
        tabs_->addTab(buildTab(tab), QString::fromLatin1(textOf(tab).name));
    }
    layout->addWidget(tabs_);
    // buildButtons parents the buttons to the screen itself, and the loop below moves them onto
    // the panel.
    buildButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save_, clear_, edit_, delete_, report_, close_}) {
        b->setParent(panel);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    widgets::centrePanel(this, panel);
    // This runs after every tab is built, so the boxes of all tabs are covered.
    EnterMovesFocus::installOnEntryBoxes(panel);
    // The tab order is set once for every tab's widgets together.
    chainFocus();

    // The grids use the models that particulars_ holds, so open runs before any grid is given its
    // model.
    particulars_.open();
    for (int i = 0; i < kParticularsTabCount; ++i) {
        const Tab tab = static_cast<Tab>(i);
        boxes(tab).grid->setModel(&particulars_.list(tab));
        widgets::keepColumnsFitted(boxes(tab).grid);
        showGridColumns(tab);
        // Each reset of a tab's model runs showGridColumns again, so the hidden column and the
        // widths are applied to the new columns.
        connect(&particulars_.list(tab), &QAbstractItemModel::modelReset, this,
                [this, tab] { showGridColumns(tab); });
        push(tab);
    }
    applyRights();
    // Changing tab puts the cursor in the box that Particulars::firstBox names for the new tab.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this] { putCursor(currentTab(), Particulars::firstBox(currentTab())); });
    putCursor(currentTab(), Particulars::firstBox(currentTab()));
}

QWidget* ParticularsScreen::buildTab(Tab tab) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* entry = new QGroupBox(page);
    auto* form = new QFormLayout(entry);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // b is a reference into boxes_. The company lambda below captures it by address, so boxes_
    // must not move while the screen lives.
    Boxes& b = boxes(tab);

    b.key = lineEdit(entry, tab, "key");
    // The key box cannot be typed into or focused, and push is the only thing that fills it.
    b.key->setReadOnly(true);
    b.key->setFocusPolicy(Qt::NoFocus);
    b.key->setMaximumWidth(90);
    form->addRow(QString::fromLatin1(textOf(tab).key), b.key);
    if (tab == Tab::Model) {
        b.search = lineEdit(entry, tab, "search");
        b.search->setStyleSheet(QStringLiteral("QLineEdit { background: #fff6bf; }"));
        form->addRow(QStringLiteral("Search:"), b.search);
        b.company = new QComboBox(entry);
        b.company->setObjectName(QStringLiteral("Model_company"));
        form->addRow(QStringLiteral("Company:"), b.company);
        connect(b.search, &QLineEdit::textEdited, this, [this](const QString& text) {
            runGuarded(context_, [&] { particulars_.setModelSearch(text); });
            // A new model search can change the company list, so the combo is refilled after it.
            pushCompanies();
        });
        connect(b.company, &QComboBox::currentIndexChanged, this,
                [this, &b] { particulars_.entry(Tab::Model).company = b.company->currentText(); });
    }
    b.name = lineEdit(entry, tab, "name");
    form->addRow(QString::fromLatin1(textOf(tab).entry), b.name);
    if (tab == Tab::Category) {
        b.warranty = lineEdit(entry, tab, "warranty");
        // With at most 3 characters and digit keys only, the warranty is typed as 0 to 999 months.
        b.warranty->setMaxLength(3);
        b.warranty->setMaximumWidth(90);
        DigitsOnlyKey::installOn({b.warranty});
        form->addRow(QStringLiteral("Warranty (months):"), b.warranty);
    }
    if (isParty(tab)) {
        b.address = lineEdit(entry, tab, "address");
        form->addRow(QStringLiteral("Address:"), b.address);
        b.contact = lineEdit(entry, tab, "contact");
        form->addRow(QStringLiteral("Contact #"), b.contact);
        b.cnic = lineEdit(entry, tab, "cnic");
        form->addRow(QStringLiteral("CNIC:"), b.cnic);
        b.type = new QComboBox(entry);
        b.type->setObjectName(QString::fromLatin1(textOf(tab).name) + QStringLiteral("_type"));
        // pull stores the combo's index 1 as type 1 and any other index as 0.
        b.type->addItems(Particulars::typeEntries());
        form->addRow(QStringLiteral("Type:"), b.type);
    }
    entry->setMinimumWidth(330);
    row->addWidget(entry, 0, Qt::AlignTop);

    auto* listSide = new QVBoxLayout;
    if (isParty(tab)) {
        auto* searchRow = new QHBoxLayout;
        b.listSearch = lineEdit(page, tab, "listSearch");
        searchRow->addWidget(new QLabel(QStringLiteral("Search by Name:"), page));
        searchRow->addWidget(b.listSearch, 1);
        listSide->addLayout(searchRow);
        connect(b.listSearch, &QLineEdit::textEdited, this, [this, tab](const QString& text) {
            // The list search only filters the tab's list inside particulars_, and the entry boxes
            // are left as they are.
            runGuarded(context_, [&] { particulars_.setListSearch(tab, text); });
        });
    }
    b.grid = new QTableView(page);
    b.grid->setObjectName(QString::fromLatin1(textOf(tab).name) + QStringLiteral("_list"));
    b.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    b.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    b.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    b.grid->verticalHeader()->hide();
    b.grid->verticalHeader()->setDefaultSectionSize(b.grid->fontMetrics().height() + 8);
    b.grid->setWordWrap(false);
    b.grid->horizontalHeader()->setStretchLastSection(true);
    // The delegate is parented to the grid.
    if (isParty(tab)) b.grid->setItemDelegateForColumn(kBalanceColumn, new BalanceColumn(b.grid));
    connect(b.grid, &QTableView::doubleClicked, this, [this] {
        // A double-click loads the row only when Edit is enabled, so it follows the same rights as
        // the button.
        if (edit_->isEnabled()) edit();
    });
    listSide->addWidget(b.grid, 1);
    row->addLayout(listSide, 1);
    return page;
}

void ParticularsScreen::buildButtons() {
    save_ = widgets::screenButton(QStringLiteral("Save"), this);
    clear_ = widgets::screenButton(QStringLiteral("Clear"), this);
    edit_ = widgets::screenButton(QStringLiteral("Edit"), this);
    edit_->setToolTip(QStringLiteral("Update the selected record"));
    delete_ = widgets::screenButton(QStringLiteral("Delete"), this);
    report_ = widgets::screenButton(QStringLiteral("&Report"), this);
    close_ = widgets::screenButton(QStringLiteral("Close"), this);
    connect(save_, &QPushButton::clicked, this, &ParticularsScreen::save);
    connect(clear_, &QPushButton::clicked, this, &ParticularsScreen::clear);
    connect(edit_, &QPushButton::clicked, this, &ParticularsScreen::edit);
    connect(delete_, &QPushButton::clicked, this, &ParticularsScreen::remove);
    connect(report_, &QPushButton::clicked, this, &ParticularsScreen::report);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
}

void ParticularsScreen::chainFocus() {
    // Enter walks the shown tab's boxes and then reaches "Save"; the lists
    // and their search boxes come after the buttons.
    QList<QWidget*> chain;
    // Every tab's entry boxes are chained in tab order ahead of the buttons.
    for (const Boxes& b : boxes_)
        for (QWidget* w : std::initializer_list<QWidget*>{b.search, b.company, b.name, b.warranty,
                                                          b.address, b.contact, b.cnic, b.type})
            if (w) chain << w;
    chain << save_ << clear_ << edit_ << delete_ << report_ << close_;
    for (const Boxes& b : boxes_) {
        if (b.listSearch) chain << b.listSearch;
        chain << b.grid;
    }
    // Each widget is linked to the one after it.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

ParticularsTab ParticularsScreen::currentTab() const {
    // The cast relies on the tab index matching the enum value, which the constructor's loop
    // guarantees.
    return static_cast<Tab>(tabs_->currentIndex());
}

void ParticularsScreen::showTab(Tab tab) {
    tabs_->setCurrentIndex(static_cast<int>(tab));
    putCursor(tab, Particulars::firstBox(tab));
}

void ParticularsScreen::pull(Tab tab) {
    ParticularsEntry& e = particulars_.entry(tab);
    const Boxes& b = boxes(tab);
    e.name = b.name->text();
    if (b.address) e.address = b.address->text();
    if (b.contact) e.contact = b.contact->text();
    if (b.cnic) e.cnic = b.cnic->text();
    if (b.warranty) e.warranty = b.warranty->text();
    // Index 1 becomes type 1. Any other index becomes 0, including -1 when nothing is chosen.
    if (b.type) e.type = b.type->currentIndex() == 1 ? 1 : 0;
    if (b.search) e.search = b.search->text();
    if (b.company) e.company = b.company->currentText();
}

void ParticularsScreen::push(Tab tab) {
    const ParticularsEntry& e = particulars_.entry(tab);
    Boxes& b = boxes(tab);
    // A key of 0 or less, as in an entry not yet saved, shows an empty key box.
    b.key->setText(e.key > 0 ? QString::number(e.key) : QString());
    b.name->setText(e.name);
    if (b.address) b.address->setText(e.address);
    if (b.contact) b.contact->setText(e.contact);
    if (b.cnic) b.cnic->setText(e.cnic);
    // An empty warranty is shown as 0.
    if (b.warranty) b.warranty->setText(e.warranty.isEmpty() ? QStringLiteral("0") : e.warranty);
    if (b.type) b.type->setCurrentIndex(e.type == 1 ? 1 : 0);
    if (b.search) {
        // Signals are blocked while the stored search text is put back, and then the company combo
        // is refilled to match it.
        const QSignalBlocker quiet(b.search);
        b.search->setText(e.search);
        pushCompanies();
    }
    if (b.listSearch) {
        const QSignalBlocker quiet(b.listSearch);
        // The list search box shows the filter that particulars_ keeps for the tab, not a field of
        // the entry.
        b.listSearch->setText(particulars_.listSearch(tab));
    }
}

void ParticularsScreen::pushCompanies() {
    QComboBox* box = boxes(Tab::Model).company;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(particulars_.companyEntries());
    // indexOf gives -1 when the stored company is not in the list, which leaves the combo with no
    // item chosen.
    box->setCurrentIndex(
        particulars_.companyEntries().indexOf(particulars_.entry(Tab::Model).company));
}

void ParticularsScreen::showGridColumns(Tab tab) {
    QTableView* grid = boxes(tab).grid;
    const QList<int> widths = columnWidths(tab);
    const int columns = particulars_.list(tab).columnCount();
    for (int c = 0; c < columns; ++c) {
        // Column 0 is always hidden, along with any column listed by
        // Particulars::hiddenListColumns.
        grid->setColumnHidden(c, c == 0 || Particulars::hiddenListColumns(tab).contains(c));
        // Past the end of the width list, grid::kColumnWidth is used. For Company, for example,
        // any column after 2 gets that width.
        if (c > 0) grid->setColumnWidth(c, widths.value(c - 1, grid::kColumnWidth));
    }
}

void ParticularsScreen::putCursor(Tab tab, EntryBox box) {
    const Boxes& b = boxes(tab);
    QWidget* target = nullptr;
    switch (box) {
    case EntryBox::None:
        return;
    case EntryBox::Name:
        target = b.name;
        break;
    case EntryBox::Address:
        target = b.address;
        break;
    case EntryBox::Contact:
        target = b.contact;
        break;
    case EntryBox::Cnic:
        target = b.cnic;
        break;
    case EntryBox::Company:
        target = b.company;
        break;
    case EntryBox::Search:
        target = b.search;
        break;
    case EntryBox::Warranty:
        target = b.warranty;
        break;
    }
    // A box this tab does not have, such as Address on Company, leaves the focus where it is.
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    // Line edits get their text selected so that typing replaces it, while combo boxes only take
    // the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void ParticularsScreen::applyRights() {
    save_->setEnabled(particulars_.canSave());
    edit_->setEnabled(particulars_.canEdit());
    delete_->setEnabled(particulars_.canDelete());
    report_->setEnabled(particulars_.canReport());
}

int ParticularsScreen::selectedRow(Tab tab) {
    // The first row counts as selected until another one is chosen.
    const QModelIndex current = boxes(tab).grid->currentIndex();
    // On an empty list, row 0 is still passed on to particulars_.
    return current.isValid() ? current.row() : 0;
}

void ParticularsScreen::save() {
    const Tab tab = currentTab();
    pull(tab);
    bool saved = false;
    // A failing statement leaves the boxes as typed, to save again.
    if (!runGuarded(context_, [&] { saved = particulars_.save(tab); })) return;
    // After a successful call the boxes are refilled even when nothing was saved, so they show
    // what particulars_ now holds, such as a new key.
    push(tab);
    // Saving a company changes the list that the Model tab's company combo offers.
    if (tab == Tab::Company) pushCompanies();
    // When the save is refused, the cursor goes to the box that particulars_ names.
    if (!saved) putCursor(tab, particulars_.focus());
}

void ParticularsScreen::clear() {
    if (!runGuarded(context_, [this] { particulars_.clear(); })) return;
    // Clearing resets every tab, so each one is pushed and the rights are applied again.
    for (int i = 0; i < kParticularsTabCount; ++i)
        push(static_cast<Tab>(i));
    applyRights();
    putCursor(currentTab(), Particulars::firstBox(currentTab()));
}

void ParticularsScreen::edit() {
    const Tab tab = currentTab();
    bool loaded = false;
    // loaded stays false when the guarded call fails, and then the boxes are left untouched.
    runGuarded(context_, [&] { loaded = particulars_.edit(tab, selectedRow(tab)); });
    if (!loaded) return;
    push(tab);
    putCursor(tab, particulars_.focus());
}

void ParticularsScreen::remove() {
    const Tab tab = currentTab();
    bool removed = false;
    runGuarded(context_, [&] { removed = particulars_.remove(tab, selectedRow(tab)); });
    // Removing a row does not refill the entry boxes. Only removing a company refreshes the Model
    // tab's combo.
    if (removed && tab == Tab::Company) pushCompanies();
}

void ParticularsScreen::report() {
    const QString name = Particulars::reportName(currentTab());
    // The context and the owner are copied into locals before closeScreen, so nothing in this
    // object is read once the screen is closed.
    AppContext& context = context_;
    // When the screen is its own window, the report gets no owner.
    QWidget* owner = window() == this ? nullptr : window();
    widgets::closeScreen(this);
    // An empty report name only closes the screen.
    if (!name.isEmpty()) showListReport(context, name, owner);
}

QWidget* createParticularsScreen(AppContext& context, QWidget* parent) {
    return new ParticularsScreen(context, masters::rightsOf(context.session), parent);
}

// part is compared with the tab captions without regard to case, so "customers" opens the
// Customers tab. An unknown part, or a widget that is not a ParticularsScreen, does nothing.
void showParticularsPart(QWidget* screen, const QString& part) {
    auto* particulars = qobject_cast<ParticularsScreen*>(screen);
    if (!particulars) return;
    for (int i = 0; i < kParticularsTabCount; ++i)
        if (part.compare(QString::fromLatin1(kTabText[i].name), Qt::CaseInsensitive) == 0)
            particulars->showTab(static_cast<Tab>(i));
}

} // namespace cellstore
