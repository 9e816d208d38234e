#pragma once

#include "reports/ShopFigures.h"

#include <QGroupBox>
#include <QWidget>

class QLabel;

namespace cellstore {

// A small bar chart of the daily sales, drawn with the painter.
class SalesChart : public QWidget {
    Q_OBJECT
public:
    explicit SalesChart(QWidget* parent = nullptr);
    void setDays(QList<DailySales> days);
    const QList<DailySales>& days() const { return days_; }
    QSize sizeHint() const override { return {420, 130}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DailySales> days_;
};

// The "Figures" panel of the dashboard: today's and this month's sales,
// profit, returns and cash received, the stock on hand and a chart of the
// last 30 days' sales.
class FiguresPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FiguresPanel(QWidget* parent = nullptr);
    void showFigures(const ShopFigures& figures);
    // The text shown for a figure (objectName "fig" + name, e.g. "figSalesToday").
    QString figureText(const QString& name) const;

private:
    QLabel* figure(const QString& name);
    SalesChart* chart_ = nullptr;
};

} // namespace cellstore
