#pragma once

#include "app/AppContext.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace cellstore {

// The dashboard `frmMain`: large buttons for the daily work on a centred
// panel over a background picture.
class Dashboard : public QWidget {
    Q_OBJECT
public:
    explicit Dashboard(AppContext& context, QWidget* parent = nullptr);

    // The dashboard's load: settings, upgrade check, menus, stock recompute,
    // default printer and print options; sets the main window's caption. A
    // failing statement shows the database's text and ends the program;
    // false then.
    bool load();

    QLabel* titleLabel() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* buildPanel();

    AppContext& context_;
    QLabel* title_ = nullptr;
};

} // namespace cellstore
