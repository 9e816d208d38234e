#pragma once

#include "app/AppContext.h"

#include <QMainWindow>

class QMdiArea;

namespace cellstore {

// The main window `frmMDI`: holds every screen as a child window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    AppContext& context_;
    QMdiArea* mdi_ = nullptr;
};

} // namespace cellstore
