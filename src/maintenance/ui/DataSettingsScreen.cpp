/*
 * A three-tab data screen laid over the DataSettings member `settings_`. The copy tab shows the
 * present copy location and has buttons to change it and copy the database. The query tab stays
 * behind an admin password until `settings_` reports it unlocked, then runs statements and lists
 * their rows in a table. The constructor builds all the widgets before calling `settings_.open()`
 * and `showState`. `showState` is the one place where widget text, visibility and enabled flags
 * are taken from `settings_`.
 */
#include "maintenance/ui/DataSettingsScreen.h"

#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cellstore {

DataSettingsScreen::DataSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      settings_(context.db, context.dialogs, context.clock, context.session) {
    setObjectName(QStringLiteral("frmDataSetting"));
    setWindowTitle(QStringLiteral("Data Settings and Copy"));

    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    tabs_ = new QTabWidget(panel);
    tabs_->addTab(buildCopyTab(), QStringLiteral("Data Location and  Copy"));
    tabs_->addTab(new QWidget, QStringLiteral("Extra"));
    tabs_->addTab(buildQueryTab(), QStringLiteral("Query"));
    tabs_->setMinimumSize(640, 420);
    layout->addWidget(tabs_);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    close->setMinimumWidth(90);
    layout->addWidget(close, 0, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    widgets::centrePanel(this, panel);

    // `open` runs only after every widget exists, because the `showState` call right after it
    // writes to `location_`, the buttons and the password row.
    runGuarded(context_, [&] { settings_.open(); });
    showState();
    // The screen opens on the copy tab, whichever tab is added last.
    tabs_->setCurrentIndex(0);
}

QWidget* DataSettingsScreen::buildCopyTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Set Data Copy Location"), page);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("Present Location:"), frame));
    location_ = new QLabel(frame);
    location_->setObjectName(QStringLiteral("lblLocation"));
    location_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = location_->font();
    bold.setBold(true);
    location_->setFont(bold);
    frameLayout->addWidget(location_);
    changeLocation_ = widgets::screenButton(QStringLiteral("Change Location"), frame);
    frameLayout->addWidget(changeLocation_, 0, Qt::AlignRight);
    layout->addWidget(frame);
    copy_ = widgets::screenButton(QStringLiteral("Copy Database"), page);
    copy_->setMinimumWidth(140);
    layout->addWidget(copy_, 0, Qt::AlignCenter);
    layout->addStretch();

    // After a location change, `showState` refreshes the location label and whether the change and
    // copy buttons are enabled.
    connect(changeLocation_, &QPushButton::clicked, this, [this] {
        runGuarded(context_, [&] { settings_.changeLocation(); });
        showState();
    });
    connect(copy_, &QPushButton::clicked, this,
            [this] { runGuarded(context_, [&] { settings_.copyDatabase(); }); });
    return page;
}

QWidget* DataSettingsScreen::buildQueryTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    passwordRow_ = new QWidget(page);
    auto* passwordLayout = new QHBoxLayout(passwordRow_);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    passwordLayout->addWidget(new QLabel(QStringLiteral("Enter Admin Pssword"), passwordRow_));
    password_ = new QLineEdit(passwordRow_);
    password_->setObjectName(QStringLiteral("txtAdminPW"));
    password_->setEchoMode(QLineEdit::Password);
    passwordLayout->addWidget(password_, 1);
    layout->addWidget(passwordRow_);

    auto* statementRow = new QHBoxLayout;
    statementRow->addWidget(new QLabel(QStringLiteral("Statement"), page));
    statement_ = new QLineEdit(page);
    statement_->setObjectName(QStringLiteral("txtStatement"));
    statementRow->addWidget(statement_, 1);
    execute_ = widgets::screenButton(QStringLiteral("Execute"), page);
    statementRow->addWidget(execute_);
    layout->addLayout(statementRow);

    grid_ = new QTableWidget(page);
    grid_->setObjectName(QStringLiteral("grdResult"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);

    // The field is cleared whether or not the password was accepted, so the typed text never stays
    // in the box. Focus then moves to the statement box if the query is unlocked, or back to the
    // password box if not.
    connect(password_, &QLineEdit::returnPressed, this, [this] {
        runGuarded(context_, [&] { settings_.unlockQuery(password_->text()); });
        password_->clear();
        showState();
        (settings_.queryUnlocked() ? statement_ : password_)->setFocus();
    });
    // Shared by the Execute button and Enter in the statement box. The grid is redrawn only when
    // `execute` returns a result; otherwise it keeps its previous contents.
    auto run = [this] {
        runGuarded(context_, [&] {
            if (const auto result = settings_.execute(statement_->text())) showResult(*result);
        });
    };
    connect(execute_, &QPushButton::clicked, this, run);
    connect(statement_, &QLineEdit::returnPressed, this, run);
    return page;
}

// Once the query is unlocked, the password row is hidden and the statement box and Execute button
// become usable.
void DataSettingsScreen::showState() {
    location_->setText(settings_.presentLocation());
    changeLocation_->setEnabled(settings_.canChangeLocation());
    copy_->setEnabled(settings_.canCopy());
    const bool unlocked = settings_.queryUnlocked();
    passwordRow_->setVisible(!unlocked);
    statement_->setEnabled(unlocked);
    execute_->setEnabled(unlocked);
}

// `clear()` drops old items and header labels before the new sizes are set. A result without rows,
// such as from a statement that returns no result set, leaves the grid at zero columns and zero
// rows. Otherwise each cell is shown as its `toString()` text, and a row shorter than the column
// list leaves its trailing cells empty.
void DataSettingsScreen::showResult(const QueryResult& result) {
    grid_->clear();
    grid_->setColumnCount(result.hasRows ? static_cast<int>(result.columns.size()) : 0);
    grid_->setRowCount(result.hasRows ? static_cast<int>(result.rows.size()) : 0);
    if (!result.hasRows) return;
    grid_->setHorizontalHeaderLabels(result.columns);
    for (int r = 0; r < result.rows.size(); ++r)
        for (int c = 0; c < result.rows[r].size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(result.rows[r][c].toString()));
    grid_->resizeColumnsToContents();
}

QWidget* createDataSettingsScreen(AppContext& context, QWidget* parent) {
    return new DataSettingsScreen(context, parent);
}

} // namespace cellstore
