/*
 * Builds the "Stock Card" screen: a company filter and a search box over the StockCard's item
 * grid, and an Edit panel for one item. StockCard holds the state. push copies its current item
 * and pick lists into the widgets, pull copies the widgets back before a save, and showCount sets
 * the column layout and item count again after each change to the grid. Calls into StockCard go
 * through runGuarded, so database errors are handled there. Whether saving is allowed is fixed at
 * construction from the Master Tables save right.
 */
#include "reports/ui/StockCardScreen.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "database/ui/FillGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// Pick lists are not editable, so their text is always one of the entries showEntries put in.
QComboBox* pickList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

QLineEdit* entry(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Signals are blocked while the box is refilled, so clearing and adding items does not run the
// filter's currentTextChanged handler and query again.
void showEntries(QComboBox* box, const QStringList& entries, const QString& current) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    // When current is not among the entries, indexOf gives -1 and the box shows no selection. The
    // filter is filled with an empty current, so it starts blank unless the list holds an empty
    // entry.
    box->setCurrentIndex(static_cast<int>(entries.indexOf(current)));
}
} // namespace

StockCardScreen::StockCardScreen(AppContext& context, bool maySave, QWidget* parent)
    : QWidget(parent), context_(context), card_(context.db, context.dialogs, maySave) {
    setObjectName(QString::fromLatin1(screens::kStockCard));
    setWindowTitle(QStringLiteral("Stock Card"));
    auto* panel = new QWidget(this);
    panel->setMinimumSize(1100, 600);
    auto* row = new QHBoxLayout(panel);

    auto* listSide = new QVBoxLayout;
    auto* filters = new QHBoxLayout;
    filter_ = pickList(panel, "cboCompanyFilter");
    filter_->setMinimumWidth(200);
    search_ = entry(panel, "txtSearch");
    filters->addWidget(new QLabel(QStringLiteral("Company:"), panel));
    filters->addWidget(filter_);
    filters->addWidget(new QLabel(QStringLiteral("Search by Name, IMEI,Code:"), panel));
    filters->addWidget(search_, 1);
    listSide->addLayout(filters);
    grid_ = new QTableView(panel);
    grid_->setObjectName(QStringLiteral("grdItems"));
    grid_->setModel(&card_.grid());
    widgets::keepColumnsFitted(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    listSide->addWidget(grid_, 1);
    count_ = new QLabel(panel);
    count_->setObjectName(QStringLiteral("lblCount"));
    listSide->addWidget(count_);
    row->addLayout(listSide, 1);

    auto* edit = new QGroupBox(QStringLiteral("Edit"), panel);
    auto* form = new QFormLayout(edit);
    code_ = entry(edit, "txtCode");
    // The code comes from the card, not the user: it cannot be typed in or tabbed into.
    code_->setReadOnly(true);
    code_->setFocusPolicy(Qt::NoFocus);
    company_ = pickList(edit, "cboCompany");
    model_ = pickList(edit, "cboModel");
    name_ = entry(edit, "txtName");
    category_ = pickList(edit, "cboCategory");
    cost_ = entry(edit, "txtCost");
    sale_ = entry(edit, "txtSale");
    form->addRow(QStringLiteral("Code:"), code_);
    form->addRow(QStringLiteral("Company:"), company_);
    form->addRow(QStringLiteral("Model:"), model_);
    form->addRow(QStringLiteral("Item Name:"), name_);
    form->addRow(QStringLiteral("Category:"), category_);
    form->addRow(QStringLiteral("Cost Price"), cost_);
    form->addRow(QStringLiteral("Sale Price"), sale_);
    auto* buttons = new QHBoxLayout;
    save_ = widgets::screenButton(QStringLiteral("Save"), edit);
    save_->setObjectName(QStringLiteral("cmdSave"));
    clear_ = widgets::screenButton(QStringLiteral("Clear"), edit);
    clear_->setObjectName(QStringLiteral("cmdClear"));
    close_ = widgets::screenButton(QStringLiteral("Close"), edit);
    close_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {save_, clear_, close_})
        buttons->addWidget(b);
    form->addRow(buttons);
    edit->setMinimumWidth(330);
    row->addWidget(edit, 0, Qt::AlignTop);
    widgets::centrePanel(this, panel);
    // Enter steps through the six edit boxes in this order; the code box is left out.
    EnterMovesFocus::installOn({company_, model_, name_, category_, cost_, sale_});
    DigitsOnlyKey::installOn({cost_, sale_});

    // open loads what the filter list, push and showCount read, so it must come first. If it
    // fails, runGuarded handles the error and the remaining steps still run.
    runGuarded(context_, [&] { card_.open(); });
    showEntries(filter_, card_.filterEntries(), QString());
    push();
    showCount();

    // The handlers are connected after the initial fill, so setting up the filter does not start a
    // search.
    connect(filter_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        runGuarded(context_, [&] { card_.setFilterCompany(text); });
        showCount();
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        runGuarded(context_, [&] { card_.setSearch(text); });
        showCount();
    });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // activated fires only when the user picks a company, not when push refills the box. The model
    // list is then rebuilt for that company and keeps the item's model when it is still listed.
    connect(company_, &QComboBox::activated, this, [this] {
        runGuarded(context_, [&] { card_.chooseCompany(company_->currentText()); });
        showEntries(model_, card_.modelEntries(), card_.item().model);
    });
    connect(save_, &QPushButton::clicked, this, &StockCardScreen::save);
    connect(clear_, &QPushButton::clicked, this, &StockCardScreen::clear);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
}

// Runs after every change to what the grid shows, so the hidden columns and widths are applied
// again each time.
void StockCardScreen::showCount() {
    const QList<int> hidden = StockCard::hiddenColumns();
    // Widths of the shown columns from CMP to Type; the others stay hidden.
    static const QList<int> widths{50, 90, 0, 100, 160, 125, 125, 0, 0, 45, 70, 70, 45};
    // Column c takes widths[c-1]. A 0 entry, or a column past the 13 entries (value() gives 0),
    // keeps its width; for example, column 2 gets 90 and column 3 is left as it is.
    for (int c = 0; c < card_.grid().columnCount(); ++c) {
        grid_->setColumnHidden(c, hidden.contains(c));
        if (c > 0 && widths.value(c - 1) > 0) grid_->setColumnWidth(c, widths.value(c - 1));
    }
    qint64 n = 0;
    // If the count query fails, n stays 0 and the label reads "Items Displayed: 0".
    runGuarded(context_, [&] { n = card_.itemsDisplayed(); });
    count_->setText(QStringLiteral("Items Displayed: %1").arg(n));
}

// Only a row the card accepts refreshes the Edit panel; otherwise the boxes keep what they show.
void StockCardScreen::pick(int row) {
    bool picked = false;
    runGuarded(context_, [&] { picked = card_.pick(row); });
    if (picked) push();
}

// Copies every box into the card's item as raw text; any checking is left to card_.save.
void StockCardScreen::pull() {
    StockCardItem& i = card_.item();
    i.company = company_->currentText();
    i.model = model_->currentText();
    i.name = name_->text();
    i.category = category_->currentText();
    i.cost = cost_->text();
    i.sale = sale_->text();
}

// Each pick list is refilled from the card and set to the item's value. Save is enabled only when
// the card allows it.
void StockCardScreen::push() {
    const StockCardItem& i = card_.item();
    code_->setText(i.code);
    showEntries(company_, card_.companyEntries(), i.company);
    showEntries(model_, card_.modelEntries(), i.model);
    name_->setText(i.name);
    showEntries(category_, card_.categoryEntries(), i.category);
    cost_->setText(i.cost);
    sale_->setText(i.sale);
    save_->setEnabled(card_.canSave());
}

// Moves the cursor to the box the card named. Text boxes also get their text selected, so typing
// replaces it. None leaves the focus where it is.
void StockCardScreen::putCursor(StockCard::Box box) {
    QWidget* target = nullptr;
    switch (box) {
    case StockCard::Box::None:
        return;
    case StockCard::Box::Company:
        target = company_;
        break;
    case StockCard::Box::Model:
        target = model_;
        break;
    case StockCard::Box::Name:
        target = name_;
        break;
    case StockCard::Box::Category:
        target = category_;
        break;
    case StockCard::Box::Cost:
        target = cost_;
        break;
    case StockCard::Box::Sale:
        target = sale_;
        break;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
}

// pull comes first so the card saves what is on screen. On success only the count and grid layout
// are refreshed. On failure, including a database error that leaves saved false, the cursor goes
// to the box card_.focus() names.
void StockCardScreen::save() {
    pull();
    bool saved = false;
    runGuarded(context_, [&] { saved = card_.save(); });
    if (saved) {
        showCount();
        return;
    }
    putCursor(card_.focus());
}

// Resets the card's item and shows the result in the Edit panel.
void StockCardScreen::clear() {
    card_.clear();
    push();
}

QWidget* createStockCardScreen(AppContext& context, QWidget* parent) {
    // No right is needed to open the screen; the Master Tables save right only decides whether
    // saving is allowed.
    return new StockCardScreen(context, context.session.has(Section::MasterTables, Flag::Save),
                               parent);
}

} // namespace cellstore
