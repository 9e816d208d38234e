/*
 * Shows the "Search by Name" screen: a name box and an IMEI box over a read-only grid whose model
 * belongs to a SaleSearch built on the database. Each change of text in either box is passed at
 * once to the search, and Refresh runs it again. Every call into the search goes through
 * runGuarded, so a database failure is handled there instead of escaping a Qt slot.
 * createSaleSearchScreen builds the screen only for users holding both the Purchase and the Sale
 * report rights.
 */
#include "reports/ui/SaleSearchScreen.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cellstore {

SaleSearchScreen::SaleSearchScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), search_(context.db, true) {
    setObjectName(QString::fromLatin1(screens::kSearchByName));
    setWindowTitle(QStringLiteral("Search by Name"));
    auto* panel = new QGroupBox(QStringLiteral("Search  Sale"), this);
    panel->setMinimumSize(1000, 560);
    auto* layout = new QVBoxLayout(panel);
    auto* boxes = new QHBoxLayout;
    auto* entries = new QVBoxLayout;
    entries->addWidget(new QLabel(QStringLiteral("By Customer Name / Contact #"), panel));
    name_ = new QLineEdit(panel);
    name_->setObjectName(QStringLiteral("txtName"));
    entries->addWidget(name_);
    entries->addWidget(new QLabel(QStringLiteral("IMEI"), panel));
    imei_ = new QLineEdit(panel);
    imei_->setObjectName(QStringLiteral("txtIMEI"));
    entries->addWidget(imei_);
    boxes->addLayout(entries, 1);
    refresh_ = widgets::screenButton(QStringLiteral("Refresh"), panel);
    refresh_->setObjectName(QStringLiteral("cmdRefresh"));
    close_ = widgets::screenButton(QStringLiteral("Close"), panel);
    close_->setObjectName(QStringLiteral("cmdClose"));
    boxes->addWidget(refresh_, 0, Qt::AlignBottom);
    boxes->addWidget(close_, 0, Qt::AlignBottom);
    boxes->addStretch(1);
    layout->addLayout(boxes);
    grid_ = new QTableView(panel);
    grid_->setObjectName(QStringLiteral("grdSales"));
    // The grid shows the search's own model, so every change the search makes to it appears
    // without further calls.
    grid_->setModel(&search_.grid());
    widgets::keepColumnsFitted(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The running number stays hidden, as on every filled grid.
    connect(&search_.grid(), &QAbstractItemModel::modelReset, grid_,
            [this] { grid_->setColumnHidden(0, true); });
    layout->addWidget(grid_, 1);
    widgets::centrePanel(this, panel);

    // Both boxes filter on every keystroke, not only when Refresh is pressed.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded(context_, [&] { search_.setName(text); }); });
    connect(imei_, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded(context_, [&] { search_.setImei(text); }); });
    connect(refresh_, &QPushButton::clicked, this,
            [this] { runGuarded(context_, [&] { search_.refresh(); }); });
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    // The first search runs during construction, so the grid is already filled when the screen
    // opens.
    runGuarded(context_, [&] { search_.refresh(); });
}

QWidget* createSaleSearchScreen(AppContext& context, QWidget* parent) {
    // The Purchase right is checked first. Lacking either right ends here before any widget is
    // built or any query runs.
    if (!context.session.has(Section::Purchase, Flag::Report) ||
        !context.session.has(Section::Sale, Flag::Report))
        return nullptr;
    return new SaleSearchScreen(context, parent);
}

} // namespace cellstore
