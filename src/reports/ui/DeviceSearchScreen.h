/*
 * Declares the Search screen widget, which owns a DeviceSearch and the widgets that edit its
 * criteria and show its results, together with the factory that builds the screen from the
 * session's rights.
 */
#pragma once

#include "base/AppContext.h"
#include "reports/DeviceSearch.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace cellstore {

// The "Search" screen `frmSearch`: the "Search" panel, the quantity status
// and the tabs of the four documents plus the handset's history, over
// DeviceSearch.
class DeviceSearchScreen : public QWidget {
    Q_OBJECT
public:
    DeviceSearchScreen(AppContext& context, bool mayReport, QWidget* parent = nullptr);

    // Exposes the owned search object itself, so its criteria and results can be read or changed
    // outside the screen's own handlers.
    DeviceSearch& search() { return search_; }

private:
    QWidget* buildPanel(QWidget* parent);
    void pull();
    void enableBoxes();
    void runSearch();
    void report();
    void openSearchByName();
    void showResults();

    AppContext& context_;
    DeviceSearch search_;
    QRadioButton *imei_ = nullptr, *other_ = nullptr;
    QLineEdit* imeiBox_ = nullptr;
    QCheckBox *type_ = nullptr, *category_ = nullptr, *company_ = nullptr, *model_ = nullptr;
    QComboBox *typeList_ = nullptr, *categoryList_ = nullptr, *companyList_ = nullptr,
              *modelList_ = nullptr;
    QDateEdit *from_ = nullptr, *to_ = nullptr;
    QPushButton *searchButton_ = nullptr, *report_ = nullptr, *close_ = nullptr, *byName_ = nullptr;
    QLabel *purch_ = nullptr, *pret_ = nullptr, *sale_ = nullptr, *sret_ = nullptr,
           *balance_ = nullptr, *trace_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    // One view per entry of kSearchTabs, in the same order as the tabs.
    QList<QTableView*> grids_;
    QTableWidget* history_ = nullptr;
};

// Decides mayReport from the session's rights before constructing the screen.
QWidget* createDeviceSearchScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
