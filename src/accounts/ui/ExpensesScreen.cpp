/*
 * Enters expenses, searches them and keeps the list of expense heads, on three tabs backed by one
 * ExpenseBook that holds the state and the checks. Each action runs through act: pull copies the
 * boxes into the book, the book method runs under runGuarded, and push writes the book back into
 * every box, both head lists, the sums and the ids. While push writes, pushing_ is set, so pull
 * and the listFrom_ handler ignore the signals push itself causes. After most actions putCursor
 * moves focus to the box the book names. applyRights enables the buttons from the book's rights.
 */
#include "accounts/ui/ExpensesScreen.h"

#include "accounts/ui/AccountsWidgets.h"
#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "reports/ui/ListReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
QDateEdit* dateBox(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    d->setCalendarPopup(true);
    return d;
}
// A read-only box also gets NoFocus, so Tab and Enter pass over it.
QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}
// The object name is set apart from the caption, so it carries no & mnemonic marker.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    QPushButton* b = widgets::screenButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

// pull comes first so the book sees what was typed. push runs even when the guarded work fails, so
// the boxes always show the book's state.
template <typename Work> void ExpensesScreen::act(Work&& work) {
    pull();
    runGuarded(context_, std::forward<Work>(work));
    push();
}

ExpensesScreen::ExpensesScreen(AppContext& context, AccountRights rights, QWidget* parent)
    : QWidget(parent), context_(context),
      book_(context.db, context.dialogs, context.clock, rights) {
    setObjectName(QString::fromLatin1(screens::kExpenses));
    setWindowTitle(QStringLiteral("Expenses Details"));
    // tabbedPanel fills the tabs through this callback, and tabs_ is set here for later use. The
    // tab order gives indexes 0, 1 and 2, which the Print handler (1) and putCursor (2) rely on.
    accounts::tabbedPanel(this, QStringLiteral("Expense Section"), QStringLiteral("Close"),
                          [this](QTabWidget* tabs) {
                              tabs_ = tabs;
                              tabs->addTab(buildAddTab(), QStringLiteral("Add Expenses"));
                              tabs->addTab(buildSearchTab(), QStringLiteral("Search and Report"));
                              tabs->addTab(buildHeadsTab(), QStringLiteral("Expense Head"));
                          });
    // Runs after the tabs are built, because the widgets it names only exist from then on.
    EnterMovesFocus::installOn({date_, head_, amount_, searchHead_, headName_});
    DigitsOnlyKey::installOn({amount_});

    // Any tab change refills the head entries, and push then reloads both head combo boxes from
    // them.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this] { act([&] { book_.refillHeadEntries(); }); });
    // The boxes show the book first: nothing is read from them before.
    runGuarded(context_, [&] { book_.open(); });
    push();
    // Runs after push, so the buttons reflect the book's rights once the book is open.
    applyRights();
    head_->setFocus();
}

QWidget* ExpensesScreen::buildAddTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* entry = new QGroupBox(page);
    auto* form = new QFormLayout(entry);
    sno_ = box(entry, "sno", true);
    date_ = dateBox(entry, "date");
    head_ = new QComboBox(entry);
    head_->setObjectName(QStringLiteral("head"));
    details_ = new QPlainTextEdit(entry);
    details_->setObjectName(QStringLiteral("details"));
    // Tab leaves the details box instead of typing a tab character.
    details_->setTabChangesFocus(true);
    details_->setMaximumHeight(90);
    amount_ = box(entry, "amount");
    form->addRow(QStringLiteral("SNO."), sno_);
    form->addRow(QStringLiteral("Date:"), date_);
    form->addRow(QStringLiteral("Exp. Head:"), head_);
    form->addRow(QStringLiteral("Details:"), details_);
    form->addRow(QStringLiteral("Amount:"), amount_);
    save_ = button("&Save", "Save", entry);
    clear_ = button("&Clear", "Clear", entry);
    edit_ = button("&Edit", "Edit", entry);
    delete_ = button("&Delete", "Delete", entry);
    print_ = button("&Print", "Print", entry);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {save_, clear_, edit_, delete_, print_})
        buttons->addWidget(b);
    form->addRow(buttons);
    row->addWidget(entry, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    auto* fromRow = new QHBoxLayout;
    listFrom_ = dateBox(page, "listFrom");
    fromRow->addWidget(new QLabel(QStringLiteral("From Date:"), page));
    fromRow->addWidget(listFrom_);
    fromRow->addStretch();
    side->addLayout(fromRow);
    list_ = accounts::grid(page, "list", &book_.list());
    accounts::hideColumns(list_, {});
    side->addWidget(list_, 1);
    listSum_ = new QLabel(page);
    listSum_->setObjectName(QStringLiteral("listSum"));
    side->addWidget(listSum_, 0, Qt::AlignRight);
    side->addWidget(new QLabel(QStringLiteral("Double Click the Entry to edit or Delete."), page));
    row->addLayout(side, 1);

    connect(save_, &QPushButton::clicked, this, [this] {
        act([&] { book_.save(); });
        putCursor();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        act([&] { book_.clear(); });
        // Clear also reapplies the book's rights to the buttons and returns focus to the head box.
        applyRights();
        head_->setFocus();
    });
    // The button and a double-click on the list share this handler. The isEnabled check keeps a
    // double-click from editing when the edit right is off.
    const auto edit = [this] {
        if (!edit_->isEnabled()) return;
        act([&] { book_.edit(accounts::currentRow(list_)); });
        putCursor();
    };
    connect(edit_, &QPushButton::clicked, this, edit);
    connect(list_, &QTableView::doubleClicked, this, edit);
    connect(delete_, &QPushButton::clicked, this, [this] { act([&] { book_.remove(); }); });
    // Switches to "Search and Report"; that tab change also refills the head entries through the
    // currentChanged handler.
    connect(print_, &QPushButton::clicked, this, [this] { tabs_->setCurrentIndex(1); });
    connect(listFrom_, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        // push calls setDate on listFrom_, which emits dateChanged. Without the pushing_ check,
        // that signal would start act again from inside push.
        if (!pushing_) act([&] { book_.setListFrom(day); });
    });
    return page;
}

QWidget* ExpensesScreen::buildSearchTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), page);
    auto* row = new QHBoxLayout(criteria);
    byDate_ = new QCheckBox(QStringLiteral("Date"), criteria);
    byDate_->setObjectName(QStringLiteral("byDate"));
    from_ = dateBox(criteria, "from");
    to_ = dateBox(criteria, "to");
    byHead_ = new QCheckBox(QStringLiteral("Head"), criteria);
    byHead_->setObjectName(QStringLiteral("byHead"));
    searchHead_ = new QComboBox(criteria);
    searchHead_->setObjectName(QStringLiteral("searchHead"));
    row->addWidget(byDate_);
    row->addWidget(new QLabel(QStringLiteral("From:"), criteria));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To:"), criteria));
    row->addWidget(to_);
    row->addWidget(byHead_);
    row->addWidget(searchHead_, 1);
    showList_ = button("Show &List", "Show List", criteria);
    report_ = button("Report", "Report", criteria);
    row->addWidget(showList_);
    row->addWidget(report_);
    layout->addWidget(criteria);
    found_ = accounts::grid(page, "found", &book_.found());
    accounts::hideColumns(found_, {});
    layout->addWidget(found_, 1);
    foundSum_ = new QLabel(page);
    foundSum_->setObjectName(QStringLiteral("foundSum"));
    layout->addWidget(foundSum_, 0, Qt::AlignRight);
    connect(showList_, &QPushButton::clicked, this, [this] { act([&] { book_.showList(); }); });
    // Only pulls. The report is built from the book, and no box changes, so no push follows.
    connect(report_, &QPushButton::clicked, this, [this] {
        pull();
        showBuiltReport(
            context_, [this] { return book_.report(context_.values); }, this);
    });
    return page;
}

QWidget* ExpensesScreen::buildHeadsTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Expense Heads"), page);
    auto* form = new QFormLayout(frame);
    headId_ = box(frame, "headId", true);
    headName_ = box(frame, "headName");
    form->addRow(QStringLiteral("Head ID:"), headId_);
    form->addRow(QStringLiteral("Head Name:"), headName_);
    headSave_ = button("Save", "headSave", frame);
    headClear_ = button("Clear", "headClear", frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(headSave_);
    buttons->addWidget(headClear_);
    form->addRow(buttons);
    row->addWidget(frame, 0, Qt::AlignTop);
    heads_ = accounts::grid(page, "heads", &book_.heads());
    accounts::hideColumns(heads_, {});
    row->addWidget(heads_, 1);
    connect(headSave_, &QPushButton::clicked, this, [this] {
        act([&] { book_.saveHead(); });
        putCursor();
    });
    connect(headClear_, &QPushButton::clicked, this, [this] {
        act([&] { book_.clearHead(); });
        putCursor();
    });
    connect(heads_, &QTableView::doubleClicked, this, [this] {
        act([&] { book_.editHead(accounts::currentRow(heads_)); });
        putCursor();
    });
    return page;
}

// Returns while push is writing, so a signal raised by a half-written box cannot copy stale values
// back into the book.
void ExpensesScreen::pull() {
    if (pushing_) return;
    book_.date = date_->date();
    book_.head = head_->currentText();
    book_.details = details_->toPlainText();
    book_.amount = amount_->text();
    book_.byDate = byDate_->isChecked();
    book_.byHead = byHead_->isChecked();
    book_.from = from_->date();
    book_.to = to_->date();
    book_.searchHead = searchHead_->currentText();
    book_.headName = headName_->text();
}

void ExpensesScreen::push() {
    pushing_ = true;
    // An sno of zero or less shows as a blank box; headId follows the same rule below.
    sno_->setText(book_.sno > 0 ? QString::number(book_.sno) : QString());
    date_->setDate(book_.date);
    // For each combo, the book's current text is kept, the list is refilled, and the item is
    // chosen again by its leading number, not by its text. Example: keep "7    Fuel" gives key 7,
    // and the item "7     Fuel" also starts with 7, so it is selected. If several items match, the
    // last one wins.
    for (QComboBox* combo : {head_, searchHead_}) {
        const QString keep = combo == head_ ? book_.head : book_.searchHead;
        combo->clear();
        combo->addItems(book_.headEntries());
        // A loaded expense names its head with four spaces; the list with five.
        const qint64 key =
            keep.trimmed().isEmpty() ? 0 : keep.section(QLatin1Char(' '), 0, 0).toLongLong();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).section(QLatin1Char(' '), 0, 0).toLongLong() == key)
                combo->setCurrentIndex(i);
    }
    // setPlainText resets the cursor and the undo history, so it runs only when the text really
    // differs.
    if (details_->toPlainText() != book_.details) details_->setPlainText(book_.details);
    amount_->setText(book_.amount);
    listFrom_->setDate(book_.listFrom);
    listSum_->setText(book_.listSum());
    byDate_->setChecked(book_.byDate);
    byHead_->setChecked(book_.byHead);
    from_->setDate(book_.from);
    to_->setDate(book_.to);
    foundSum_->setText(book_.foundSum());
    headId_->setText(book_.headId > 0 ? QString::number(book_.headId) : QString());
    headName_->setText(book_.headName);
    pushing_ = false;
}

// Turns the book's ExpenseBox choice into focus. HeadsTab first switches to the Expense Head tab.
// HeadName selects all the text, so typing replaces it. None leaves focus where it is.
void ExpensesScreen::putCursor() {
    switch (book_.focus()) {
    case ExpenseBox::HeadsTab:
        tabs_->setCurrentIndex(2);
        headName_->setFocus();
        break;
    case ExpenseBox::Head:
        head_->setFocus();
        break;
    case ExpenseBox::Details:
        details_->setFocus();
        break;
    case ExpenseBox::Amount:
        amount_->setFocus();
        break;
    case ExpenseBox::Clear:
        clear_->setFocus();
        break;
    case ExpenseBox::HeadName:
        headName_->setFocus();
        headName_->selectAll();
        break;
    case ExpenseBox::None:
        break;
    }
}

// Print, Show List and Report all depend on the single report right.
void ExpensesScreen::applyRights() {
    const AccountRights& r = book_.rights();
    save_->setEnabled(r.save);
    delete_->setEnabled(r.remove);
    edit_->setEnabled(r.edit);
    for (QPushButton* b : {print_, showList_, report_})
        b->setEnabled(r.report);
}

// The rights come from the session for Section::Expenses.
QWidget* createExpensesScreen(AppContext& context, QWidget* parent) {
    return new ExpensesScreen(context, AccountRights::of(context.session, Section::Expenses),
                              parent);
}

} // namespace cellstore
