#pragma once

#include "accounts/BankBook.h"
#include "base/AppContext.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace cellstore {

// The "Bank Ledger" screen (frmBank): banks, deposits, withdrawals and the
// statement with its report and spreadsheet export. The state and the
// checks live in BankBook; this view copies its boxes into it before an
// action and shows the result.
class BankScreen : public QWidget {
    Q_OBJECT
public:
    BankScreen(AppContext& context, AccountRights rights, BankBook::FileOpener opener,
               QWidget* parent = nullptr);
    BankBook& book() { return book_; }
    void showTab(BankTab tab);

private:
    struct EntryBoxes {
        QComboBox* bank = nullptr;
        QLineEdit *sno = nullptr, *details = nullptr, *amount = nullptr;
        QDateEdit* date = nullptr;
        QLabel* banner = nullptr;
        QTableView* list = nullptr;
        QPushButton *save = nullptr, *remove = nullptr, *clear = nullptr;
    };
    QWidget* buildBanksTab();
    QWidget* buildEntryTab(BankEntryKind kind);
    QWidget* buildReportTab();
    EntryBoxes& boxes(BankEntryKind kind) { return entryBoxes_[static_cast<int>(kind)]; }
    void pull();
    void push();
    void putCursor(BankEntryKind kind);
    void applyRights();
    void fillBankBoxes();
    // Runs `work`, then shows the book again.
    template <typename Work> void act(Work&& work);

    AppContext& context_;
    BankBook book_;
    BankBook::FileOpener opener_;
    QTabWidget* tabs_;
    QLineEdit *code_, *name_, *accNo_, *title_, *contact_;
    QPushButton *bankSave_, *bankClear_, *bankDelete_, *bankReport_;
    QTableView* bankList_;
    std::array<EntryBoxes, 2> entryBoxes_;
    QComboBox* statementBank_;
    QDateEdit *from_, *to_;
    QRadioButton *all_, *deposits_, *withdrawals_;
    QPushButton *showList_, *report_, *excel_;
    QProgressBar* progress_;
    QTableView* statement_;
    bool pushing_ = false;
};

QWidget* createBankScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
