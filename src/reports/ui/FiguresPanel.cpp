/*
 * Fills the dashboard's Figures panel. The constructor creates one named label per figure and
 * period, two stock labels and a SalesChart; showFigures later finds those labels by object name
 * and writes the formatted values, then hands the daily sales to the chart, which draws one bar
 * per day scaled to the highest day.
 */
#include "reports/ui/FiguresPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>

namespace cellstore {

namespace {
struct Row {
    const char* caption;
    const char* name;
};
// The order of the rows must match the switch in periodValue: index 0 is sales, 1 profit, 2
// returns, and any other index is cash. Each name forms the label names "fig" + name + "Today" or
// "Month".
constexpr Row kRows[] = {
    {"Sales", "Sales"}, {"Profit", "Profit"}, {"Returns", "Returns"}, {"Cash Received", "Cash"}};

Money periodValue(const PeriodFigures& p, int row) {
    switch (row) {
    case 0:
        return p.sales;
    case 1:
        return p.profit;
    case 2:
        return p.returns;
    default:
        return p.cash;
    }
}
} // namespace

SalesChart::SalesChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chtDailySales"));
    setMinimumSize(300, 110);
    setToolTip(QStringLiteral("Sales of the last 30 days"));
}

void SalesChart::setDays(QList<DailySales> days) {
    days_ = std::move(days);
    update();
}

// The drawing area leaves a 4-pixel margin and 18 pixels at the bottom for the date labels. The
// baseline is drawn even when there are no days. Bars scale to the highest day: with a height of
// 88 and a top of 2000, a day of 500 gets a bar 22 high. When the top is not above zero, the scale
// is 0 and every bar is flat; negative sales are clamped to 0.
void SalesChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -18);
    p.setPen(QColor(0x8a, 0xa2, 0xc0));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    if (days_.isEmpty()) return;
    Money top;
    for (const DailySales& d : days_)
        top = std::max(top, d.sales);
    const double slot = area.width() / static_cast<double>(days_.size());
    const double scale = top.units() > 0 ? area.height() / top.toDouble() : 0;
    for (int i = 0; i < days_.size(); ++i) {
        const double h = std::max(0.0, days_[i].sales.toDouble() * scale);
        // Each bar fills the middle 70% of its slot, leaving 15% on either side; the last day is
        // coloured differently from the rest.
        const QRectF bar(area.left() + i * slot + slot * 0.15, area.bottom() - h, slot * 0.7, h);
        p.fillRect(bar,
                   i + 1 == days_.size() ? QColor(0xff, 0x8c, 0x00) : QColor(0x1d, 0x3c, 0x6e));
    }
    p.setPen(QColor(0x1d, 0x3c, 0x6e));
    const QLocale c = QLocale::c();
    // The first date, the last date and the highest day's figure share the single strip under the
    // axis, aligned left, right and centre.
    const QRectF labels(area.left(), area.bottom() + 2, area.width(), 14);
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter,
               c.toString(days_.first().day, QStringLiteral("dd-MMM")));
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter,
               c.toString(days_.last().day, QStringLiteral("dd-MMM")));
    p.drawText(labels, Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("highest day: %1").arg(top.toDisplay()));
}

FiguresPanel::FiguresPanel(QWidget* parent) : QGroupBox(QStringLiteral("Figures"), parent) {
    setObjectName(QStringLiteral("fraFigures"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Today"), this), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("This Month"), this), 0, 2, Qt::AlignRight);
    int r = 1;
    for (const Row& row : kRows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), this), r, 0);
        for (const char* when : {"Today", "Month"}) {
            QLabel* value = new QLabel(QStringLiteral("-"), this);
            value->setObjectName(QStringLiteral("fig") + QLatin1String(row.name) +
                                 QLatin1String(when));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The Today value goes in column 1 and the Month value in column 2, matching the
            // headings in row 0.
            grid->addWidget(value, r, QLatin1String(when) == QLatin1String("Today") ? 1 : 2);
        }
        ++r;
    }
    const std::pair<const char*, const char*> stock[] = {{"Stock Units", "figStockUnits"},
                                                         {"Stock Value (Cost)", "figStockValue"}};
    for (const auto& [caption, name] : stock) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 0);
        auto* value = new QLabel(QStringLiteral("-"), this);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The stock figures have no per-period split, so they sit only in column 2.
        grid->addWidget(value, r++, 2);
    }
    chart_ = new SalesChart(this);
    grid->addWidget(chart_, r, 0, 1, 3);
}

// The name is appended to "fig", so callers pass, for example, "SalesToday" or "StockUnits", as
// created in the constructor.
QLabel* FiguresPanel::figure(const QString& name) {
    return findChild<QLabel*>(QStringLiteral("fig") + name);
}

QString FiguresPanel::figureText(const QString& name) const {
    const auto* label = findChild<QLabel*>(QStringLiteral("fig") + name);
    return label ? label->text() : QString();
}

void FiguresPanel::showFigures(const ShopFigures& f) {
    // Four is the number of entries in kRows.
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kRows[i].name);
        figure(name + QStringLiteral("Today"))->setText(periodValue(f.today, i).toDisplay());
        figure(name + QStringLiteral("Month"))->setText(periodValue(f.month, i).toDisplay());
    }
    // The unit count is passed through Money::whole so it displays in the same format as the money
    // figures.
    figure(QStringLiteral("StockUnits"))->setText(Money::whole(f.stockUnits).toDisplay());
    figure(QStringLiteral("StockValue"))->setText(f.stockValue.toDisplay());
    chart_->setDays(f.daily);
}

} // namespace cellstore
