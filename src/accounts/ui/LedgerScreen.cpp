/*
 * One screen serves both the customer and the supplier ledger, chosen by the Ledger passed in.
 * That choice sets the object name, the captions and the rights, while all state and checks live
 * in ledger_. Actions follow pull, a guarded ledger_ call, push, then putCursor, which moves focus
 * to the box ledger_ names. Enter in the code box looks an account up; the selection grid that
 * push may show lets the user pick a row, and Escape hides it. Typing in either amount recomputes
 * the new balance at once, and Report prints the statement of the account.
 */
#include "accounts/ui/LedgerScreen.h"

#include "accounts/ui/AccountsWidgets.h"
#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/EnterMovesFocus.h"
#include "base/ui/ScreenParts.h"
#include "reports/AccountStatement.h"
#include "reports/ui/ListReportPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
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
} // namespace

LedgerScreen::LedgerScreen(AppContext& context, Ledger ledger, AccountRights rights,
                           QWidget* parent)
    : QWidget(parent), context_(context),
      ledger_(ledger, context.db, context.dialogs, context.clock, rights) {
    const bool customer = ledger == Ledger::Customer;
    setObjectName(
        QString::fromLatin1(customer ? screens::kCustomerAccounts : screens::kSupplierAccounts));
    setWindowTitle(ledger_.title());

    auto* panel = new QGroupBox(
        customer ? QStringLiteral("Customer Ledger") : QStringLiteral(" Supplier Ledger"), this);
    panel->setMinimumSize(1100, 560);
    auto* row = new QHBoxLayout(panel);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    code_ = box(panel, "code");
    name_ = box(panel, "name", true);
    address_ = box(panel, "address", true);
    prevBal_ = box(panel, "prevBal", true);
    sno_ = box(panel, "sno", true);
    details_ = box(panel, "details");
    recovery_ = box(panel, "recovery");
    payments_ = box(panel, "payments");
    newBal_ = box(panel, "newBal", true);
    form->addRow(QStringLiteral("Code"), code_);
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("Address"), address_);
    form->addRow(QStringLiteral("Prev Bal"), prevBal_);
    form->addRow(QStringLiteral("S.No"), sno_);
    form->addRow(QStringLiteral("Details"), details_);
    form->addRow(QStringLiteral("Recovery"), recovery_);
    form->addRow(QStringLiteral("Payments"), payments_);
    form->addRow(QStringLiteral("New Bal"), newBal_);
    left->addLayout(form);
    save_ = widgets::screenButton(QStringLiteral("Save"), panel);
    clear_ = widgets::screenButton(QStringLiteral("Clear"), panel);
    report_ = widgets::screenButton(QStringLiteral("Report"), panel);
    close_ = widgets::screenButton(QStringLiteral("Close"), panel);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {save_, clear_, report_, close_})
        buttons->addWidget(b);
    left->addLayout(buttons);
    left->addStretch();
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    selectionTitle_ = new QLabel(
        customer ? QStringLiteral("Select Customer") : QStringLiteral("Select Supplier"), panel);
    selection_ = accounts::grid(panel, "selection", &ledger_.selection());
    accounts::hideColumns(selection_, {});
    list_ = accounts::grid(panel, "ledger", &ledger_.list());
    // The ledger list hides the columns for which AccountLedger::hiddenListColumn returns true.
    accounts::hideColumns(list_, &AccountLedger::hiddenListColumn);
    right->addWidget(selectionTitle_);
    right->addWidget(selection_, 1);
    right->addWidget(list_, 3);
    row->addLayout(right, 1);
    widgets::centrePanel(this, panel);

    // Enter moves on from the details and recovery boxes; in payments, Enter instead jumps to Save
    // through the handler below.
    EnterMovesFocus::installOn({details_, recovery_});
    DigitsOnlyKey::installOn({recovery_, payments_});
    accounts::onKey(code_, Qt::Key_Return, [this] {
        lookup();
        return true;
    });
    // Escape in the code box hides the selection grid, and push makes the hiding visible.
    accounts::onKey(code_, Qt::Key_Escape, [this] {
        ledger_.hideSelection();
        push();
        return true;
    });
    accounts::onKey(payments_, Qt::Key_Return, [this] {
        save_->setFocus(Qt::TabFocusReason);
        return true;
    });
    accounts::onKey(selection_, Qt::Key_Return, [this] {
        pick();
        return true;
    });
    // Escape in the selection grid also returns focus to the code box, so the user can type
    // another code.
    accounts::onKey(selection_, Qt::Key_Escape, [this] {
        ledger_.hideSelection();
        push();
        code_->setFocus(Qt::OtherFocusReason);
        return true;
    });
    connect(selection_, &QTableView::doubleClicked, this, [this] { pick(); });
    connect(list_, &QTableView::doubleClicked, this, [this] { edit(); });
    // textEdited fires only on user typing, not on the setText calls in push, so the new balance
    // tracks keystrokes without re-entering push.
    for (QLineEdit* amount : {recovery_, payments_})
        connect(amount, &QLineEdit::textEdited, this, [this] { showNewBal(); });
    // When the user leaves a box, ledger_ gets to react to the amount (leaveRecovery or
    // leavePayments), and push then shows the result.
    connect(recovery_, &QLineEdit::editingFinished, this, [this] {
        pull();
        ledger_.leaveRecovery();
        push();
    });
    connect(payments_, &QLineEdit::editingFinished, this, [this] {
        pull();
        ledger_.leavePayments();
        push();
    });
    connect(save_, &QPushButton::clicked, this, &LedgerScreen::save);
    connect(clear_, &QPushButton::clicked, this, &LedgerScreen::clear);
    connect(report_, &QPushButton::clicked, this, &LedgerScreen::report);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });

    // Only the Save and Report buttons follow the rights; Clear and Close are always enabled.
    save_->setEnabled(rights.save);
    report_->setEnabled(rights.report);
    runGuarded(context_, [&] { ledger_.open(); });
    push();
    putCursor();
}

// Only the four editable boxes are copied. Name, address, balances and S.No come from ledger_
// alone.
void LedgerScreen::pull() {
    ledger_.code = code_->text();
    ledger_.details = details_->text();
    ledger_.recovery = recovery_->text();
    ledger_.payments = payments_->text();
}

void LedgerScreen::push() {
    code_->setText(ledger_.code);
    name_->setText(ledger_.name());
    address_->setText(ledger_.address());
    // The previous balance shows once an account is loaded or an entry number exists; otherwise
    // the box is blank.
    const bool shown = ledger_.account().has_value() || ledger_.sno() > 0;
    prevBal_->setText(shown ? ledger_.prevBal().toString() : QString());
    sno_->setText(ledger_.sno() > 0 ? QString::number(ledger_.sno()) : QString());
    details_->setText(ledger_.details);
    recovery_->setText(ledger_.recovery);
    payments_->setText(ledger_.payments);
    showNewBal();
    selectionTitle_->setVisible(ledger_.selectionShown());
    selection_->setVisible(ledger_.selectionShown());
}

// Pulls first, so the new balance uses the amounts just typed. It stays blank while no account is
// loaded.
void LedgerScreen::showNewBal() {
    pull();
    const bool shown = ledger_.account().has_value();
    newBal_->setText(shown ? ledger_.newBal().toString() : QString());
}

// None returns without touching focus; every other case sets target, so target is never null when
// setFocus runs. Selection also makes the first row current, at column 1, when the grid has rows.
void LedgerScreen::putCursor() {
    QWidget* target = nullptr;
    switch (ledger_.focus()) {
    case LedgerBox::None:
        return;
    case LedgerBox::Code:
        target = code_;
        break;
    case LedgerBox::Details:
        target = details_;
        break;
    case LedgerBox::Recovery:
        target = recovery_;
        break;
    case LedgerBox::Payments:
        target = payments_;
        break;
    case LedgerBox::Save:
        target = save_;
        break;
    case LedgerBox::Clear:
        target = clear_;
        break;
    case LedgerBox::List:
        target = list_;
        break;
    case LedgerBox::Selection:
        target = selection_;
        if (selection_->model()->rowCount() > 0)
            selection_->setCurrentIndex(selection_->model()->index(0, 1));
        break;
    }
    target->setFocus(Qt::OtherFocusReason);
    // Selecting the whole text of a line edit lets typing replace its value.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void LedgerScreen::lookup() {
    pull();
    runGuarded(context_, [&] { ledger_.lookup(); });
    push();
    putCursor();
}

void LedgerScreen::pick() {
    runGuarded(context_, [&] { ledger_.pick(accounts::currentRow(selection_)); });
    push();
    putCursor();
}

// Clearing, setting the code and looking up run under one guard, so an error stops the whole
// chain. push and putCursor run either way.
void LedgerScreen::showAccount(qint64 key) {
    runGuarded(context_, [&] {
        ledger_.clear();
        ledger_.code = QString::number(key);
        ledger_.lookup();
    });
    push();
    putCursor();
}

void LedgerScreen::save() {
    pull();
    runGuarded(context_, [&] { ledger_.save(); });
    push();
    putCursor();
}

void LedgerScreen::clear() {
    pull();
    runGuarded(context_, [&] { ledger_.clear(); });
    push();
    putCursor();
}

// push runs only when the guarded edit succeeds, so a failed edit leaves the boxes as typed.
void LedgerScreen::edit() {
    pull();
    if (runGuarded(context_, [&] { ledger_.edit(accounts::currentRow(list_)); })) push();
    putCursor();
}

void LedgerScreen::report() {
    pull();
    std::optional<qint64> account;
    // Stops when the guard fails or ledger_ names no account for the statement.
    if (!runGuarded(context_, [&] { account = ledger_.statementAccount(); }) || !account) return;
    // The side and the heading flag are read before the report is built, and the builder lambda
    // passes them on.
    const Ledger side = ledger_.ledger();
    const bool heading = ledger_.heading();
    showBuiltReport(
        context_,
        [&] {
            return AccountStatementReport(context_.db, side, *account, heading, context_.values);
        },
        this);
}

QWidget* createCustomerAccountsScreen(AppContext& context, QWidget* parent) {
    return new LedgerScreen(context, Ledger::Customer,
                            AccountRights::of(context.session, Section::CustomerAccounts), parent);
}

QWidget* createSupplierAccountsScreen(AppContext& context, QWidget* parent) {
    return new LedgerScreen(context, Ledger::Supplier,
                            AccountRights::of(context.session, Section::SupplierAccounts), parent);
}

// Does nothing unless screen is a LedgerScreen and all of part parses as an integer. Example:
// "105" opens account 105, while "A105" leaves the screen as it is.
void showLedgerAccount(QWidget* screen, const QString& part) {
    auto* ledger = qobject_cast<LedgerScreen*>(screen);
    bool isNumber = false;
    const qint64 key = part.toLongLong(&isNumber);
    if (ledger && isNumber) ledger->showAccount(key);
}

} // namespace cellstore
