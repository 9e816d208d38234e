#pragma once

#include "base/Dialogs.h"
#include "database/Database.h"
#include "database/GridQueryModel.h"
#include "masters/MasterRights.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace cellstore {

// The five tabs of the particulars screen, in the order they are shown.
enum class ParticularsTab { Company, Model, Suppliers, Customers, Category };
inline constexpr int kParticularsTabCount = 5;

// The box an action leaves the cursor in.
enum class EntryBox { None, Name, Address, Contact, Cnic, Company, Search, Warranty };

// The entry panel of one tab. Only the boxes a tab has are used.
struct ParticularsEntry {
    qint64 key = 0;      // the read-only key box; 0 when empty
    bool stored = false; // the key names a row loaded by Edit or saved from this panel
    QString name;        // company, model, supplier, customer or category name
    QString address, contact, cnic;
    int type = 0;     // suppliers and customers: 0 Regular, 1 Counter
    QString search;   // model: the Search box over the Company list
    QString company;  // model: the chosen Company list entry ("12     Nokia")
    QString warranty; // category: the handsets' warranty in months, 0 to 120 (empty: 0)
};

// The state and the work of the particulars screen: the entry panels of the
// five tabs, their lists and the Company list of the Model tab. Keys are
// handed out by the program; Save inserts or updates by key; a row still in
// use is never deleted. Messages go through `dialogs`.
class Particulars {
public:
    Particulars(Database& db, Dialogs& dialogs, MasterRights rights);
    ~Particulars();

    // What opening the screen does: Clear, fill every list with an empty
    // search and the Company list with all companies.
    void open();

    ParticularsEntry& entry(ParticularsTab tab) { return entries_[index(tab)]; }
    const ParticularsEntry& entry(ParticularsTab tab) const { return entries_[index(tab)]; }
    // The list of a tab: column 0 the row number, then the query's columns.
    GridQueryModel& list(ParticularsTab tab) { return *lists_[index(tab)]; }
    // Columns of a tab's list the screen does not show (besides the row number).
    static QList<int> hiddenListColumns(ParticularsTab tab);

    // The "Search by Name:" text of the Suppliers or Customers list; setting it refills that list.
    const QString& listSearch(ParticularsTab tab) const { return listSearch_[index(tab)]; }
    void setListSearch(ParticularsTab tab, const QString& text);

    // The Company list of the Model tab, refilled on every change of its Search text.
    const QStringList& companyEntries() const { return companies_; }
    void setModelSearch(const QString& text);

    // Empties every entry panel and gives each its next free key.
    void clear();
    // Checks and stores the tab's panel; false (with the message shown and
    // nothing written) when a check fails, the box to fix in `focus`. Only a
    // row loaded by Edit (or saved from the panel before) is updated; a new
    // one is stored under the next free key at this moment, and the user is
    // told when that is not the key shown (another counter took it meanwhile).
    bool save(ParticularsTab tab);
    // Copies list row `row` into the tab's panel; false when there is no such row.
    bool edit(ParticularsTab tab, int row);
    // Deletes the row of list row `row` when nothing refers to it and the
    // user agrees; true when it was deleted.
    bool remove(ParticularsTab tab, int row);

    // The box to put the cursor in after the last action.
    EntryBox focus() const { return focus_; }
    // The box a tab puts the cursor in when it is chosen.
    static EntryBox firstBox(ParticularsTab tab);

    // The list report of a tab ("rptCompany"); empty for the Category tab.
    static QString reportName(ParticularsTab tab);

    // The buttons the user's rights enable.
    bool canSave() const { return rights_.save; }
    bool canEdit() const { return rights_.remove; }
    bool canDelete() const { return rights_.remove; }
    bool canReport() const { return rights_.report; }

    // The Type box's entries; the first character is the stored code.
    static QStringList typeEntries();

private:
    static int index(ParticularsTab tab) { return static_cast<int>(tab); }
    void refillList(ParticularsTab tab);
    void refillCompanies(qint64 keep);
    bool check(ParticularsTab tab);
    bool refuse(const QString& text, const QString& title, EntryBox box);
    qint64 store(ParticularsTab tab, const ParticularsEntry& e);
    bool inUse(ParticularsTab tab, qint64 key);
    qint64 rowKey(ParticularsTab tab, int row);

    Database& db_;
    Dialogs& dialogs_;
    MasterRights rights_;
    std::array<ParticularsEntry, kParticularsTabCount> entries_;
    std::array<std::unique_ptr<GridQueryModel>, kParticularsTabCount> lists_;
    std::array<QString, kParticularsTabCount> listSearch_;
    QStringList companies_;
    EntryBox focus_ = EntryBox::None;
};

} // namespace cellstore
