/*
 * Builds the main dashboard: a centred panel of navigation buttons, and beside it a figures panel
 * only for sessions with the sale Reports right, all painted over a background picture. load runs
 * the injected loader under runGuarded, names the business in the title and hands the returned
 * caption to the shell. Only after a successful load does it schedule loadFigures for the next
 * event-loop pass. Each button asks the shell to navigate to its NavItem from DashboardButtons
 * when clicked.
 */
#include "shell/ui/Dashboard.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/DbGuard.h"
#include "reports/Report.h"
#include "reports/ShopFigures.h"
#include "reports/ui/FiguresPanel.h"
#include "shell/Navigation.h"
#include "shell/ui/Pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace cellstore {

Dashboard::Dashboard(AppContext& context, DashboardLoader loader, QWidget* parent)
    : QWidget(parent), context_(context), loader_(std::move(loader)) {
    setObjectName(QString::fromLatin1(screens::kDashboard));
    setWindowTitle(QStringLiteral("Main"));
    // The panel stays in the middle whatever the size; the picture follows it.
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(20);
    middle->addWidget(buildPanel());
    // The figures at a glance, for users who may see the sale reports.
    if (context_.session.has(Section::Sale, Flag::Report)) {
        figures_ = new FiguresPanel(this);
        figures_->setStyleSheet(QStringLiteral(
            "#fraFigures { background: rgba(255, 255, 255, 225); border: 1px solid #1d3c6e;"
            " border-radius: 8px; margin-top: 14px; font-weight: bold; color: #1d3c6e; }"
            "#fraFigures::title { subcontrol-origin: margin; left: 10px; }"));
        middle->addWidget(figures_, 0, Qt::AlignTop);
    }
    outer->addLayout(middle, 1, 1);
}

void Dashboard::loadFigures() {
    // Without the panel, for a user lacking the right, nothing is read.
    if (!figures_) return;
    runGuarded(context_, [&] {
        // The figures are for today's date as given by the context's clock.
        figures_->showFigures(ReadShopFigures(context_.db, context_.clock.today()));
    });
}

QFrame* Dashboard::buildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraMain"));
    // Hover and focus both turn a button yellow with red text, so keyboard focus is as visible as
    // the mouse.
    panel->setStyleSheet(QStringLiteral(
        "#fraMain { background: rgba(255, 255, 255, 225); border: 1px solid #1d3c6e;"
        " border-radius: 8px; }"
        "QPushButton { min-width: 170px; min-height: 46px; font-size: 11pt; font-weight: bold;"
        " color: #1d3c6e; background: #f4f7fb; border: 1px solid #8aa2c0; border-radius: 5px; }"
        "QPushButton:hover, QPushButton:focus { background: #ffff00; color: #ff0000; }"
        "QPushButton:pressed { background: #e6e600; }"
        "QPushButton#cmdExit { color: #b00000; }"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(24, 16, 24, 20);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);

    title_ = new QLabel(panel);
    title_->setObjectName(QStringLiteral("lblBusinessName"));
    title_->setAlignment(Qt::AlignCenter);
    QFont f = title_->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    title_->setFont(f);
    title_->setStyleSheet(QStringLiteral("color: #1d3c6e; padding-bottom: 6px;"));
    grid->addWidget(title_, 0, 0, 1, 3);

    for (const DashboardButton& b : DashboardButtons()) {
        auto* button = new QPushButton(b.item.caption, panel);
        button->setObjectName(b.item.name);
        button->setAutoDefault(true); // Enter clicks it, as Space does
        const NavItem* item = &b.item;
        connect(button, &QPushButton::clicked, this, [this, item] {
            if (context_.shell) context_.shell->navigate(*item);
        });
        // Rows are shifted down by one because row 0 holds the title; a negative column makes the
        // button span all three columns, so row 0 with column -1 fills grid row 1 from column 0 to
        // 2.
        if (b.column < 0)
            grid->addWidget(button, b.row + 1, 0, 1, 3);
        else
            grid->addWidget(button, b.row + 1, b.column);
    }
    return panel;
}

bool Dashboard::load() {
    bool loaded = false;
    runGuarded(context_, [&] {
        const auto enableMenus = [this] {
            if (context_.shell) context_.shell->enableMenu();
        };
        // Without a loader, the caption stays empty and no start-up work runs, but the title is
        // still set.
        const QString caption = loader_ ? loader_(context_, enableMenus) : QString();
        title_->setText(context_.values.BusinessName);
        // No band of empty space above the buttons before the business is named.
        title_->setHidden(context_.values.BusinessName.trimmed().isEmpty());
        if (context_.shell) context_.shell->setCaption(caption);
        // Reached only if everything before it in the lambda completed; otherwise load returns
        // false and no figures are scheduled.
        loaded = true;
    });
    // The figures are read once the dashboard shows, so they never hold up its opening.
    if (loaded && figures_) QTimer::singleShot(0, this, &Dashboard::loadFigures);
    return loaded;
}

void Dashboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background picture fills the whole widget; the panels' translucent backgrounds are drawn
    // on top of it.
    paintBackground(p, rect());
}

} // namespace cellstore
