#pragma once

#include "base/AppContext.h"
#include "masters/Particulars.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace cellstore {

// The "Add Particulars" screen `frmAdd`: five tabs of master lists with one
// shared row of buttons. The state and the checks live in Particulars; this
// view copies its boxes into it before an action and shows the result.
class ParticularsScreen : public QWidget {
    Q_OBJECT
public:
    ParticularsScreen(AppContext& context, MasterRights rights, QWidget* parent = nullptr);

    ParticularsTab currentTab() const;
    void showTab(ParticularsTab tab);

private:
    // The boxes of one tab; those a tab does not have stay null.
    struct Boxes {
        QLineEdit* key = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* address = nullptr;
        QLineEdit* contact = nullptr;
        QLineEdit* cnic = nullptr;
        QLineEdit* warranty = nullptr; // category: months
        QComboBox* type = nullptr;
        QLineEdit* search = nullptr;  // model: over the Company list
        QComboBox* company = nullptr; // model
        QLineEdit* listSearch = nullptr;
        QTableView* grid = nullptr;
    };

    QWidget* buildTab(ParticularsTab tab);
    void buildButtons();
    void chainFocus();
    Boxes& boxes(ParticularsTab tab) { return boxes_[static_cast<size_t>(tab)]; }
    void pull(ParticularsTab tab);
    void push(ParticularsTab tab);
    void pushCompanies();
    void showGridColumns(ParticularsTab tab);
    void putCursor(ParticularsTab tab, EntryBox box);
    void applyRights();
    int selectedRow(ParticularsTab tab);

    void save();
    void clear();
    void edit();
    void remove();
    void report();

    AppContext& context_;
    Particulars particulars_;
    QTabWidget* tabs_ = nullptr;
    std::array<Boxes, kParticularsTabCount> boxes_;
    QPushButton* save_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* report_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The screen as the main window opens it, with the logged-in user's rights.
QWidget* createParticularsScreen(AppContext& context, QWidget* parent);
// Shows the tab a menu item names ("Company", "Model", "Suppliers", "Customers", "Category").
void showParticularsPart(QWidget* screen, const QString& part);

} // namespace cellstore
