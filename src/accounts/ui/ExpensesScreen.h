#pragma once

#include "accounts/ExpenseBook.h"
#include "base/AppContext.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace cellstore {

// The "Expenses Details" screen (frmExpenses): three tabs, "Add Expenses",
// "Search and Report" and "Expense Head". The state and the checks live in
// ExpenseBook; this view copies its boxes into it and shows the result.
class ExpensesScreen : public QWidget {
    Q_OBJECT
public:
    ExpensesScreen(AppContext& context, AccountRights rights, QWidget* parent = nullptr);
    ExpenseBook& book() { return book_; }

private:
    QWidget* buildAddTab();
    QWidget* buildSearchTab();
    QWidget* buildHeadsTab();
    void pull();
    void push();
    void putCursor();
    void applyRights();
    template <typename Work> void act(Work&& work);

    AppContext& context_;
    ExpenseBook book_;
    QTabWidget* tabs_;
    QLineEdit *sno_, *amount_;
    QDateEdit *date_, *listFrom_;
    QComboBox* head_;
    QPlainTextEdit* details_;
    QPushButton *save_, *clear_, *edit_, *delete_, *print_;
    QTableView* list_;
    QLabel* listSum_;
    QCheckBox *byDate_, *byHead_;
    QDateEdit *from_, *to_;
    QComboBox* searchHead_;
    QPushButton *showList_, *report_;
    QTableView* found_;
    QLabel* foundSum_;
    QLineEdit *headId_, *headName_;
    QPushButton *headSave_, *headClear_;
    QTableView* heads_;
    bool pushing_ = false;
};

QWidget* createExpensesScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
