#pragma once

#include "base/AppContext.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;

namespace cellstore {

class FiguresPanel;

// The program's start-up work that the dashboard's load runs (handed to it
// from the top): returns the main window's caption and calls `enableMenus`
// once the menus may be used. A failing statement throws DbError.
using DashboardLoader =
    std::function<QString(AppContext& context, const std::function<void()>& enableMenus)>;

// The dashboard `frmMain`: large buttons for the daily work on a centred
// panel over a background picture.
class Dashboard : public QWidget {
    Q_OBJECT
public:
    Dashboard(AppContext& context, DashboardLoader loader, QWidget* parent = nullptr);

    // The dashboard's load: settings, upgrade check, menus, stock recompute,
    // default printer and print options; sets the main window's caption. A
    // failing statement shows the database's text and ends the program;
    // false then.
    bool load();

    QLabel* titleLabel() const { return title_; }
    // The "Figures" panel; null for a user without the sale Reports right.
    FiguresPanel* figures() const { return figures_; }
    // Reads the figures afresh (the load does it once the dashboard shows).
    void loadFigures();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* buildPanel();

    AppContext& context_;
    DashboardLoader loader_;
    QLabel* title_ = nullptr;
    FiguresPanel* figures_ = nullptr;
};

} // namespace cellstore
