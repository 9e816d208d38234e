#pragma once

#include "base/AppContext.h"
#include "maintenance/DataClear.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cellstore {

// The empty-database screen `frmDataClear`.
class DataClearScreen : public QWidget {
    Q_OBJECT
public:
    explicit DataClearScreen(AppContext& context, QWidget* parent = nullptr);

private:
    void unlock();
    void showState();

    AppContext& context_;
    DataClear clear_;
    QLineEdit* password_ = nullptr;
    QGroupBox* boxes_ = nullptr;
    std::array<QCheckBox*, kClearBoxCount> checks_{};
    QPushButton* proceed_ = nullptr;
};

// The copies made before emptying go here while no copy folder is chosen.
QString defaultCopyFolder();

QWidget* createDataClearScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
