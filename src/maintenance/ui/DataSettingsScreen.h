/*
 * Declares the data settings screen. The screen holds a DataSettings object by value and keeps
 * pointers to the widgets that `showState` and `showResult` update after every action. It also
 * declares the factory that builds the screen for the screen registry.
 */
#pragma once

#include "base/AppContext.h"
#include "maintenance/DataSettings.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace cellstore {

// The data screen `frmDataSetting`: the copy folder, today's copy, and the
// administrator's query box.
class DataSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit DataSettingsScreen(AppContext& context, QWidget* parent = nullptr);

private:
    QWidget* buildCopyTab();
    QWidget* buildQueryTab();
    void showState();
    void showResult(const QueryResult& result);

    AppContext& context_;
    DataSettings settings_;
    QTabWidget* tabs_ = nullptr;
    QLabel* location_ = nullptr;
    QPushButton* changeLocation_ = nullptr;
    QPushButton* copy_ = nullptr;
    QWidget* passwordRow_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* statement_ = nullptr;
    QPushButton* execute_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

QWidget* createDataSettingsScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
