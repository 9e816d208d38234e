#pragma once

#include "accounts/AccountRights.h"
#include "accounts/SheetExport.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/GridQueryModel.h"
#include "database/Money.h"
#include "reports/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace cellstore {

// The four tabs of the bank screen, in the order they are shown.
enum class BankTab { Banks, Deposit, Withdrawal, Report };
// The two kinds of statement entry.
enum class BankEntryKind { Deposit, Withdrawal };
// Which entries a statement lists.
enum class BankStatementType { All, Deposit, Withdrawal };

enum class BankBox {
    None,
    BankName,
    AccNo,
    Title,
    Contact, // the bank panel
    EntrySno,
    EntryDetails,
    EntryAmount, // the shown entry tab
    Clear,
};

struct BankPanel {
    qint64 code = 0; // "Code:", the next free BID after Clear
    QString name, accNo, title, contact;
};

struct BankEntryPanel {
    QString sno; // "S.No." / "TSNO."
    QDate date;
    QString details, amount;
};

// The state and the work of the "Bank Ledger" screen: the banks, their
// deposits and withdrawals with running balances, the statement with its
// report and its spreadsheet export. Messages go through `dialogs`.
class BankBook {
public:
    // Opens a written file with the desktop's application for it; false when
    // that failed. Tests give one that only records.
    using FileOpener = std::function<bool(const QString& path)>;

    BankBook(Database& db, Dialogs& dialogs, const Clock& clock, AccountRights rights);
    ~BankBook();

    // Opening: clears, recalculates every bank's running balances, fills the bank list.
    void open();
    // "Clear" and every change of tab: empties the boxes, shows the next free
    // numbers, dates today, re-reads the "Other Reports" heading switch.
    void clear();
    // A tab was chosen (it also clears the screen).
    void showTab(BankTab tab);

    BankPanel bank;
    BankEntryPanel& entry(BankEntryKind kind) { return entries_[static_cast<int>(kind)]; }

    // The bank list (Code, Name, Account No, Title, Contact, Balance).
    GridQueryModel& bankList() { return *bankList_; }
    bool saveBank();
    bool loadBank(int row); // double-click
    bool deleteBank();

    // The drop-down entries ("1     HBL") of the three bank boxes.
    const QStringList& bankEntries() const { return bankEntries_; }
    // The bank the entry tabs work on (key 1 until one is chosen) and its box text.
    qint64 currentBank() const { return currentBank_; }
    const QString& currentBankEntry() const { return currentBankEntry_; }
    void chooseBank(const QString& entry);
    // "Current Balance:" of the current bank, "0.00".
    QString currentBalance() const;
    GridQueryModel& entryList(BankEntryKind kind) { return *entryLists_[static_cast<int>(kind)]; }
    bool saveEntry(BankEntryKind kind);
    bool loadEntry(BankEntryKind kind, int row); // double-click
    bool deleteEntry(BankEntryKind kind);

    // The "Report" tab.
    QString statementBank; // the drop-down's text
    QDate from, to;
    BankStatementType type = BankStatementType::All;
    GridQueryModel& statement() { return *statement_; }
    void showStatement(); // "Show List" and every change of the bank
    Report statementReport(const ProgramValues& values);
    Report bankListReport(const ProgramValues& values);
    // "to Excel": asks where to write the statement grid as a workbook,
    // writes it (reporting progress) and opens it. False when nothing was written.
    bool exportStatement(const FileOpener& open, const ExportProgress& progress = {});

    BankBox focus() const { return focus_; }
    const AccountRights& rights() const { return rights_; }

private:
    bool refuse(const QString& text, const QString& title, BankBox box);
    void refillBankList();
    void refillBankEntries();
    void refillEntryLists();
    qint64 statementBankKey() const;
    QString statementSql(QVariantList& values) const;

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    AccountRights rights_;
    std::array<BankEntryPanel, 2> entries_;
    std::unique_ptr<GridQueryModel> bankList_, statement_;
    std::array<std::unique_ptr<GridQueryModel>, 2> entryLists_;
    QStringList bankEntries_;
    qint64 currentBank_ = 1;
    QString currentBankEntry_;
    bool heading_ = false;
    BankBox focus_ = BankBox::None;
};

} // namespace cellstore
