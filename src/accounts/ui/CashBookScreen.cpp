/*
 * Shows the cash of a date range in three grids (purchases, sales and expenses), each with a total
 * beside it and a net amount below, all read from one CashBook. The two date boxes and five part
 * checkboxes feed the book. Each date change or checkbox click calls refresh, which copies the
 * boxes into the book, reruns it under runGuarded and rewrites the four totals. The date boxes
 * start from the book's own from and to, so the first refresh reads back what the book already
 * held. The two report buttons build their reports from the book and open them in a preview.
 */
#include "accounts/ui/CashBookScreen.h"

#include "accounts/ui/AccountsWidgets.h"
#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"
#include "reports/ui/ListReportPreview.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// Money::roundedWhole turns the value into a whole number, so the totals and the net amount show
// no fraction.
QString whole(Money m) {
    return QString::number(m.roundedWhole());
}
// The width is fixed at 24 px and word wrap is on, so a spaced caption such as "S A L E" wraps at
// its spaces into a column of letters beside its grid.
QLabel* sideLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    label->setFixedWidth(24);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// book_ is built with today's date before any widget, so from_ and to_ can take their starting
// dates from it.
CashBookScreen::CashBookScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), book_(context.db, context.clock.today()) {
    setObjectName(QString::fromLatin1(screens::kCashBook));
    setWindowTitle(QStringLiteral("Cash Book"));
    auto* panel = new QGroupBox(QStringLiteral("Cash Book"), this);
    panel->setMinimumSize(1150, 620);
    auto* layout = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    from_ = new QDateEdit(book_.from, panel);
    to_ = new QDateEdit(book_.to, panel);
    from_->setObjectName(QStringLiteral("from"));
    to_->setObjectName(QStringLiteral("to"));
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        d->setCalendarPopup(true);
    }
    top->addWidget(new QLabel(QStringLiteral("From:"), panel));
    top->addWidget(from_);
    top->addWidget(new QLabel(QStringLiteral("To:"), panel));
    top->addWidget(to_);
    // Every part checkbox starts checked, so the first refresh includes all five parts.
    const auto check = [panel, top](const char* caption, const char* name) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        top->addWidget(c);
        return c;
    };
    purchasePayments_ = check("Purchase Payments", "purchasePayments");
    saleRecovery_ = check("Sale Recovery", "saleRecovery");
    purchaseReturn_ = check("Purchase Return", "purchaseReturn");
    saleReturn_ = check("Sale Return", "saleReturn");
    expenses_ = check("Expenses", "expenses");
    top->addStretch();
    layout->addLayout(top);

    auto* grids = new QGridLayout;
    // Puts the side label in column 0, the grid in column 1 and a right-aligned total in column 2.
    // total is taken by reference so that the member pointer is set here.
    const auto addGrid = [&](int row, const char* side, QTableView* view, QLabel*& total,
                             const char* totalName) {
        grids->addWidget(sideLabel(side, panel), row, 0);
        grids->addWidget(view, row, 1);
        total = new QLabel(panel);
        total->setObjectName(QString::fromLatin1(totalName));
        total->setMinimumWidth(90);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grids->addWidget(total, row, 2);
    };
    // The purchase and sale grids hide every column from CashBook::PartCol onward.
    purchases_ = accounts::grid(panel, "purchases", &book_.purchases());
    accounts::hideColumns(purchases_, [](int c) { return c >= CashBook::PartCol; });
    sales_ = accounts::grid(panel, "sales", &book_.sales());
    accounts::hideColumns(sales_, [](int c) { return c >= CashBook::PartCol; });
    expenseGrid_ = accounts::grid(panel, "expenseGrid", &book_.expenses());
    accounts::hideColumns(expenseGrid_, {});
    addGrid(0, "P U R C H A S E", purchases_, purchaseTotal_, "purchaseTotal");
    addGrid(1, "S A L E", sales_, saleTotal_, "saleTotal");
    addGrid(2, "E X P E N S E S", expenseGrid_, expenseTotal_, "expenseTotal");
    layout->addLayout(grids, 1);

    auto* bottom = new QHBoxLayout;
    net_ = new QLabel(panel);
    net_->setObjectName(QStringLiteral("net"));
    bottom->addWidget(new QLabel(QStringLiteral("Net Amount:"), panel));
    bottom->addWidget(net_);
    bottom->addStretch();
    auto* summary = widgets::screenButton(QStringLiteral("Summary Report"), panel);
    auto* detail = widgets::screenButton(QStringLiteral("Detail Report"), panel);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    for (QPushButton* b : {summary, detail, close})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    widgets::centrePanel(this, panel);

    for (QDateEdit* d : {from_, to_})
        connect(d, &QDateEdit::dateChanged, this, &CashBookScreen::refresh);
    // Connected to clicked, so only a user click refreshes; a programmatic setChecked does not.
    for (QCheckBox* c : {purchasePayments_, saleRecovery_, purchaseReturn_, saleReturn_, expenses_})
        connect(c, &QCheckBox::clicked, this, &CashBookScreen::refresh);
    connect(summary, &QPushButton::clicked, this, [this] {
        showBuiltReport(
            context_, [this] { return book_.summaryReport(context_.values); }, this);
    });
    connect(detail, &QPushButton::clicked, this, [this] {
        std::optional<Report> report;
        // A failed guard stops here. An empty optional means the book had nothing to print and
        // gets a warning instead of a preview.
        if (!runGuarded(context_, [&] { report = book_.detailReport(context_.values); })) return;
        if (!report) {
            context_.dialogs.message(QStringLiteral("No record to print."),
                                     QStringLiteral("No Record"), MessageIcon::Warning);
            return;
        }
        showBuiltReport(
            context_, [&] { return *report; }, this);
    });
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    // Fills the grids and totals before the screen is first shown.
    refresh();
}

// The book fields must be set before book_.refresh() runs. The totals are rewritten even when the
// guarded refresh fails, and then show whatever the book still holds.
void CashBookScreen::refresh() {
    book_.from = from_->date();
    book_.to = to_->date();
    book_.parts = {purchasePayments_->isChecked(), saleRecovery_->isChecked(),
                   purchaseReturn_->isChecked(), saleReturn_->isChecked(), expenses_->isChecked()};
    runGuarded(context_, [&] { book_.refresh(); });
    purchaseTotal_->setText(whole(book_.purchaseTotal()));
    saleTotal_->setText(whole(book_.saleTotal()));
    expenseTotal_->setText(whole(book_.expenseTotal()));
    net_->setText(whole(book_.netAmount()));
}

QWidget* createCashBookScreen(AppContext& context, QWidget* parent) {
    return new CashBookScreen(context, parent);
}

} // namespace cellstore
