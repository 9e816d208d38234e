/*
 * The bank section's window: four tabs (banks, deposits, withdrawals and the statement report)
 * over a BankBook that holds all state and does the work. Each action follows the same cycle in
 * act(): pull() copies the boxes into the book, the book's method runs under runGuarded, and
 * push() writes the book back into the boxes. The pushing_ flag keeps the signals raised by push's
 * own updates from being read back or from starting a statement. After an action, the cursor goes
 * to the box the book names, and buttons are enabled by the book's AccountRights.
 */
#include "accounts/ui/BankScreen.h"

#include "accounts/ui/AccountsWidgets.h"
#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "reports/ui/ListReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// A read-only box also loses keyboard focus, so Tab and Enter skip it. putCursor can give the
// S.No. box its focus back.
QLineEdit* box(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}
QPushButton* button(const char* caption, const QString& name, QWidget* parent) {
    QPushButton* b = widgets::screenButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    return b;
}
QDateEdit* dateBox(QWidget* parent, const QString& name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    d->setCalendarPopup(true);
    return d;
}
// Object names on the two entry tabs start with this word, for example "depositAmount".
QString prefix(BankEntryKind kind) {
    return kind == BankEntryKind::Deposit ? QStringLiteral("deposit")
                                          : QStringLiteral("withdrawal");
}
} // namespace

// Without the pull, the book would act on stale values. Without the push, the boxes would go on
// showing the old state.
template <typename Work> void BankScreen::act(Work&& work) {
    pull();
    runGuarded(context_, std::forward<Work>(work));
    push();
}

BankScreen::BankScreen(AppContext& context, AccountRights rights, BankBook::FileOpener opener,
                       QWidget* parent)
    : QWidget(parent), context_(context), book_(context.db, context.dialogs, context.clock, rights),
      opener_(std::move(opener)) {
    setObjectName(QString::fromLatin1(screens::kBank));
    setWindowTitle(QStringLiteral("Bank Ledger"));
    // showTab casts tab indices straight to BankTab, so the tabs must be added in that enum's
    // order. tabs_ is stored here because the constructor connects to it later.
    QWidget* panel = accounts::tabbedPanel(
        this, QStringLiteral("Bank Section"), QStringLiteral("E&xit"), [this](QTabWidget* tabs) {
            tabs_ = tabs;
            tabs->addTab(buildBanksTab(), QStringLiteral(" Add/ Remove Bank"));
            tabs->addTab(buildEntryTab(BankEntryKind::Deposit), QStringLiteral("Depostite"));
            tabs->addTab(buildEntryTab(BankEntryKind::Withdrawal), QStringLiteral("Withdrawal"));
            tabs->addTab(buildReportTab(), QStringLiteral("Report"));
        });
    // It is installed once every tab is built, so it reaches the entry boxes of all four.
    EnterMovesFocus::installOnEntryBoxes(panel);

    // The connection is made only after all tabs exist. The currentChanged signal that adding the
    // first tab raises therefore never reaches showTab while boxes are still being created.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { showTab(static_cast<BankTab>(index)); });
    // The boxes show the book first: nothing is read from them before.
    runGuarded(context_, [&] { book_.open(); });
    push();
    // Rights are applied last, so the buttons match the user's rights from the first moment.
    applyRights();
}

QWidget* BankScreen::buildBanksTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* entry = new QGroupBox(page);
    auto* form = new QFormLayout(entry);
    code_ = box(entry, QStringLiteral("bankCode"), true);
    name_ = box(entry, QStringLiteral("bankName"));
    accNo_ = box(entry, QStringLiteral("bankAccNo"));
    title_ = box(entry, QStringLiteral("bankTitle"));
    contact_ = box(entry, QStringLiteral("bankContact"));
    form->addRow(QStringLiteral("Code:"), code_);
    form->addRow(QStringLiteral("Bank Name:"), name_);
    form->addRow(QStringLiteral("Account No."), accNo_);
    form->addRow(QStringLiteral("Acc Title:"), title_);
    form->addRow(QStringLiteral("Contact #:"), contact_);
    bankSave_ = button("&Save", QStringLiteral("bankSave"), entry);
    bankClear_ = button("&Clear", QStringLiteral("bankClear"), entry);
    bankDelete_ = button("&Delete", QStringLiteral("bankDelete"), entry);
    bankReport_ = button("&Report", QStringLiteral("bankReport"), entry);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bankSave_, bankClear_, bankDelete_, bankReport_})
        buttons->addWidget(b);
    form->addRow(buttons);
    row->addWidget(entry, 0, Qt::AlignTop);
    // The grid shows the book's own model. The book refills it, and hideColumns reapplies the
    // hidden columns after each reset.
    bankList_ = accounts::grid(page, "bankList", &book_.bankList());
    accounts::hideColumns(bankList_, {});
    row->addWidget(bankList_, 1);

    // The book names the box that needs attention after a save. Any other value, including none,
    // puts the cursor on Clear.
    connect(bankSave_, &QPushButton::clicked, this, [this] {
        act([&] { book_.saveBank(); });
        switch (book_.focus()) {
        case BankBox::BankName:
            name_->setFocus();
            break;
        case BankBox::AccNo:
            accNo_->setFocus();
            break;
        case BankBox::Title:
            title_->setFocus();
            break;
        case BankBox::Contact:
            contact_->setFocus();
            break;
        default:
            bankClear_->setFocus();
        }
    });
    connect(bankClear_, &QPushButton::clicked, this, [this] {
        act([&] { book_.clear(); });
        applyRights();
        name_->setFocus();
    });
    connect(bankDelete_, &QPushButton::clicked, this, [this] {
        act([&] { book_.deleteBank(); });
        if (book_.focus() == BankBox::BankName) name_->setFocus();
    });
    // The bank list report reads no boxes, so there is no pull here.
    connect(bankReport_, &QPushButton::clicked, this, [this] {
        showBuiltReport(
            context_, [this] { return book_.bankListReport(context_.values); }, this);
    });
    // With no current row, currentRow gives -1, and that is what loadBank receives.
    connect(bankList_, &QTableView::doubleClicked, this,
            [this] { act([&] { book_.loadBank(accounts::currentRow(bankList_)); }); });
    return page;
}

QWidget* BankScreen::buildEntryTab(BankEntryKind kind) {
    const bool deposit = kind == BankEntryKind::Deposit;
    const QString p = prefix(kind);
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* entry = new QGroupBox(page);
    auto* form = new QFormLayout(entry);
    // boxes(kind) returns the screen's own EntryBoxes for that kind. The pointers set here are
    // what pull, push and putCursor use later.
    EntryBoxes& b = boxes(kind);
    b.bank = new QComboBox(entry);
    b.bank->setObjectName(p + QStringLiteral("Bank"));
    b.sno = box(entry, p + QStringLiteral("Sno"), true);
    b.date = dateBox(entry, p + QStringLiteral("Date"));
    b.details = box(entry, p + QStringLiteral("Details"));
    b.amount = box(entry, p + QStringLiteral("Amount"));
    // Only the amount box is limited to digits.
    DigitsOnlyKey::installOn({b.amount});
    form->addRow(deposit ? QStringLiteral("Bank:") : QStringLiteral("Bank Name:"), b.bank);
    form->addRow(deposit ? QStringLiteral("S.No.") : QStringLiteral("TSNO."), b.sno);
    form->addRow(QStringLiteral("Date:"), b.date);
    form->addRow(QStringLiteral("Details:"), b.details);
    form->addRow(QStringLiteral("Amount:"), b.amount);
    b.save = button("Save", p + QStringLiteral("Save"), entry);
    b.remove = button("Delete", p + QStringLiteral("Delete"), entry);
    b.clear = button("Clear", p + QStringLiteral("Clear"), entry);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {b.save, b.remove, b.clear})
        buttons->addWidget(button);
    form->addRow(buttons);
    row->addWidget(entry, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    b.banner = new QLabel(page);
    b.banner->setObjectName(p + QStringLiteral("Banner"));
    side->addWidget(b.banner);
    b.list =
        accounts::grid(page, (deposit ? "depositList" : "withdrawalList"), &book_.entryList(kind));
    accounts::hideColumns(b.list, {});
    side->addWidget(b.list, 1);
    row->addLayout(side, 1);

    // activated fires only on a user's choice, not on the programmatic setCurrentText in
    // fillBankBoxes.
    connect(b.bank, &QComboBox::activated, this,
            [this, kind] { act([&] { book_.chooseBank(boxes(kind).bank->currentText()); }); });
    connect(b.save, &QPushButton::clicked, this, [this, kind] {
        act([&] { book_.saveEntry(kind); });
        putCursor(kind);
    });
    connect(b.remove, &QPushButton::clicked, this,
            [this, kind] { act([&] { book_.deleteEntry(kind); }); });
    connect(b.clear, &QPushButton::clicked, this, [this, kind] {
        act([&] { book_.clear(); });
        applyRights();
        boxes(kind).details->setFocus();
    });
    connect(b.list, &QTableView::doubleClicked, this, [this, kind] {
        act([&] { book_.loadEntry(kind, accounts::currentRow(boxes(kind).list)); });
        putCursor(kind);
    });
    return page;
}

QWidget* BankScreen::buildReportTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), page);
    auto* row = new QHBoxLayout(criteria);
    statementBank_ = new QComboBox(criteria);
    statementBank_->setObjectName(QStringLiteral("statementBank"));
    from_ = dateBox(criteria, QStringLiteral("from"));
    to_ = dateBox(criteria, QStringLiteral("to"));
    all_ = new QRadioButton(QStringLiteral("All"), criteria);
    deposits_ = new QRadioButton(QStringLiteral("Deposite"), criteria);
    withdrawals_ = new QRadioButton(QStringLiteral("Withdrawal"), criteria);
    // "All" starts out checked. pull also maps the case where neither other button is checked to
    // All.
    all_->setChecked(true);
    row->addWidget(new QLabel(QStringLiteral("Bank :"), criteria));
    row->addWidget(statementBank_, 1);
    row->addWidget(new QLabel(QStringLiteral("From Date:"), criteria));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To Date:"), criteria));
    row->addWidget(to_);
    row->addWidget(new QLabel(QStringLiteral("Transaction Type:"), criteria));
    for (QRadioButton* r : {all_, deposits_, withdrawals_})
        row->addWidget(r);
    // On this tab, object names equal the captions.
    showList_ = button("Show List", QStringLiteral("Show List"), criteria);
    report_ = button("Report", QStringLiteral("Report"), criteria);
    excel_ = button("to Excel", QStringLiteral("to Excel"), criteria);
    for (QPushButton* b : {showList_, report_, excel_})
        row->addWidget(b);
    layout->addWidget(criteria);
    // The bar is shown only while an export runs.
    progress_ = new QProgressBar(page);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->hide();
    layout->addWidget(progress_);
    statement_ = accounts::grid(page, "statement", &book_.statement());
    accounts::hideColumns(statement_, {});
    layout->addWidget(statement_, 1);

    // currentIndexChanged also fires on programmatic changes. The one raised by push's
    // setCurrentText is skipped through pushing_, so only a user's choice refreshes the statement.
    connect(statementBank_, &QComboBox::currentIndexChanged, this, [this] {
        if (!pushing_) act([&] { book_.showStatement(); });
    });
    connect(showList_, &QPushButton::clicked, this,
            [this] { act([&] { book_.showStatement(); }); });
    connect(report_, &QPushButton::clicked, this, [this] {
        // The report and export buttons pull the criteria but do not push, so the boxes keep what
        // was typed.
        pull();
        showBuiltReport(
            context_, [this] { return book_.statementReport(context_.values); }, this);
    });
    connect(excel_, &QPushButton::clicked, this, [this] {
        pull();
        progress_->setValue(0);
        progress_->show();
        runGuarded(context_, [&] {
            // The maximum is reset on every callback from the total it is given. For an empty
            // statement the callback is never called.
            book_.exportStatement(opener_, [this](int done, int total) {
                progress_->setMaximum(total);
                progress_->setValue(done);
            });
        });
        progress_->hide();
    });
    return page;
}

void BankScreen::showTab(BankTab tab) {
    // When the requested tab is not the current one, switching emits currentChanged, which calls
    // showTab again with a matching index. The rest of the method then runs once, from that second
    // call.
    if (tabs_->currentIndex() != static_cast<int>(tab)) {
        tabs_->setCurrentIndex(static_cast<int>(tab)); // comes back here
        return;
    }
    act([&] { book_.showTab(tab); });
    applyRights();
    if (tab == BankTab::Deposit) putCursor(BankEntryKind::Deposit);
    if (tab == BankTab::Withdrawal) putCursor(BankEntryKind::Withdrawal);
    // The report tab gets no focus change.
    if (tab == BankTab::Banks) name_->setFocus();
}

void BankScreen::pull() {
    // Skipped while pushing, so the signals raised by push's own updates do not copy half-updated
    // boxes into the book.
    if (pushing_) return;
    book_.bank.name = name_->text();
    book_.bank.accNo = accNo_->text();
    book_.bank.title = title_->text();
    book_.bank.contact = contact_->text();
    // Both entry panels are copied on every pull, whichever tab is showing.
    for (const BankEntryKind kind : {BankEntryKind::Deposit, BankEntryKind::Withdrawal}) {
        BankEntryPanel& e = book_.entry(kind);
        const EntryBoxes& b = boxes(kind);
        e.sno = b.sno->text();
        e.date = b.date->date();
        e.details = b.details->text();
        e.amount = b.amount->text();
    }
    book_.statementBank = statementBank_->currentText();
    book_.from = from_->date();
    book_.to = to_->date();
    // Deposits checked gives Deposit, withdrawals checked gives Withdrawal, and anything else
    // gives All.
    book_.type = deposits_->isChecked()      ? BankStatementType::Deposit
                 : withdrawals_->isChecked() ? BankStatementType::Withdrawal
                                             : BankStatementType::All;
}

void BankScreen::fillBankBoxes() {
    for (QComboBox* combo : {boxes(BankEntryKind::Deposit).bank,
                             boxes(BankEntryKind::Withdrawal).bank, statementBank_}) {
        // The blocker stops selection signals during clear and addItems, and it is released at the
        // end of each pass of the loop.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(book_.bankEntries());
    }
    // These selections are made outside the blockers. If the text is not among the entries, the
    // combo keeps the first item that addItems selected.
    boxes(BankEntryKind::Deposit).bank->setCurrentText(book_.currentBankEntry());
    boxes(BankEntryKind::Withdrawal).bank->setCurrentText(book_.currentBankEntry());
    statementBank_->setCurrentText(book_.statementBank);
}

void BankScreen::push() {
    pushing_ = true;
    const BankPanel& bank = book_.bank;
    // A code of zero or less is shown as an empty box.
    code_->setText(bank.code > 0 ? QString::number(bank.code) : QString());
    name_->setText(bank.name);
    accNo_->setText(bank.accNo);
    title_->setText(bank.title);
    contact_->setText(bank.contact);
    fillBankBoxes();
    QString balance;
    // If no balance is obtained, the banners show nothing after the label.
    runGuarded(context_, [&] { balance = book_.currentBalance(); });
    for (const BankEntryKind kind : {BankEntryKind::Deposit, BankEntryKind::Withdrawal}) {
        const BankEntryPanel& e = book_.entry(kind);
        EntryBoxes& b = boxes(kind);
        b.sno->setText(e.sno);
        b.date->setDate(e.date);
        b.details->setText(e.details);
        b.amount->setText(e.amount);
        // Both entry tabs show the same bank and balance.
        b.banner->setText(book_.currentBankEntry() + QStringLiteral("        Current Balance: ") +
                          balance);
    }
    from_->setDate(book_.from);
    to_->setDate(book_.to);
    pushing_ = false;
}

void BankScreen::putCursor(BankEntryKind kind) {
    const EntryBoxes& b = boxes(kind);
    switch (book_.focus()) {
    case BankBox::EntrySno:
        // The focus policy must be restored along with editing, because box() gave this box
        // NoFocus and setFocus would not reach it otherwise.
        b.sno->setReadOnly(false); // the box is unlocked for typing
        b.sno->setFocusPolicy(Qt::StrongFocus);
        b.sno->setFocus();
        break;
    case BankBox::EntryDetails:
        b.details->setFocus();
        break;
    case BankBox::EntryAmount:
        b.amount->setFocus();
        break;
    case BankBox::Clear:
        b.clear->setFocus();
        break;
    // Any other value leaves the cursor where it is.
    default:
        break;
    }
}

void BankScreen::applyRights() {
    const AccountRights& r = book_.rights();
    // The save right governs all three save buttons, the remove right the three delete buttons,
    // and the report right the bank report, Show List and Report buttons.
    for (QPushButton* b :
         {bankSave_, boxes(BankEntryKind::Deposit).save, boxes(BankEntryKind::Withdrawal).save})
        b->setEnabled(r.save);
    for (QPushButton* b : {bankDelete_, boxes(BankEntryKind::Deposit).remove,
                           boxes(BankEntryKind::Withdrawal).remove})
        b->setEnabled(r.remove);
    for (QPushButton* b : {bankReport_, showList_, report_})
        b->setEnabled(r.report);
}

// Rights are taken from the session for the Bank section. The opener hands an exported file to the
// desktop's default application through QDesktopServices.
QWidget* createBankScreen(AppContext& context, QWidget* parent) {
    return new BankScreen(
        context, AccountRights::of(context.session, Section::Bank),
        [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
        parent);
}

} // namespace cellstore
