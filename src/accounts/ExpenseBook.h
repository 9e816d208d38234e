#pragma once

#include "accounts/AccountRights.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/GridQueryModel.h"
#include "database/Operations.h"
#include "reports/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace cellstore {

// The three tabs of the expenses screen, in the order they are shown.
enum class ExpenseTab { Add, Search, Heads };

enum class ExpenseBox { None, Head, Details, Amount, Clear, HeadName, HeadsTab };

// The state and the work of the "Expenses Details" screen: expenses under
// expense heads, their list from a day on with its sum, a search with its
// report, and the heads themselves. Messages go through `dialogs`.
class ExpenseBook {
public:
    ExpenseBook(Database& db, Dialogs& dialogs, const Clock& clock, AccountRights rights);
    ~ExpenseBook();

    // Opening: clears, fills the head lists and the lists.
    void open();

    // "Add Expenses".
    qint64 sno = 0; // "SNO.", the next free one after Clear
    QDate date;
    QString head; // the "Exp. Head:" entry, "3     Rent"
    QString details, amount;
    QDate listFrom; // "From Date:"
    GridQueryModel& list() { return *list_; }
    const QString& listSum() const { return listSum_; }
    void setListFrom(const QDate& day);
    bool save();
    bool edit(int row); // "&Edit" or a double-click on the list
    bool remove();      // "&Delete"
    void clear();       // "&Clear"

    // "Search and Report".
    bool byDate = false, byHead = false;
    QDate from, to;
    QString searchHead;
    GridQueryModel& found() { return *found_; }
    const QString& foundSum() const { return foundSum_; }
    void showList(); // "Show &List"
    Report report(const ProgramValues& values);

    // "Expense Head".
    qint64 headId = 0;
    QString headName;
    GridQueryModel& heads() { return *heads_; }
    bool saveHead();
    bool editHead(int row);
    void clearHead();

    // The entries of both head drop-downs; refilled when a tab is chosen.
    const QStringList& headEntries() const { return headEntries_; }
    void refillHeadEntries();

    // The "Other Reports" switch, read again by every Clear.
    bool heading() const { return heading_; }
    ExpenseBox focus() const { return focus_; }
    const AccountRights& rights() const { return rights_; }

private:
    bool refuse(const QString& text, const QString& title, ExpenseBox box,
                MessageIcon icon = MessageIcon::Error);
    void refillList();
    void refillHeads();
    Where filter() const;

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    AccountRights rights_;
    std::unique_ptr<GridQueryModel> list_, found_, heads_;
    QString listSum_, foundSum_;
    QStringList headEntries_;
    bool heading_ = false;
    ExpenseBox focus_ = ExpenseBox::None;
};

} // namespace cellstore
