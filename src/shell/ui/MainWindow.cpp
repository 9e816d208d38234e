#include "shell/ui/MainWindow.h"

#include <QMdiArea>

namespace cellstore {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Cellvane software"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
}

} // namespace cellstore
