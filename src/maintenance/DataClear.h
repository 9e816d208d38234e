#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "database/Database.h"

#include <QString>
#include <QStringList>

#include <array>

namespace cellstore {

// The boxes of the empty-database screen `frmDataClear`: the four main ones
// first, then the seven that main boxes tick and lock.
enum class ClearBox {
    Customer,
    Supplier,
    Devices,
    OtherTables,
    SaleRecord,
    CustomerAccounts,
    PurchaseRecord,
    SupplierAccounts,
    BankRecord,
    Expenses,
    Company,
};
inline constexpr int kClearBoxCount = 11;
inline constexpr int kMainClearBoxes = 4;

// The state and the work of the empty-database screen. The administrator
// password unlocks it. Ticking a main box ticks its dependent boxes and locks
// them; they stay ticked and locked while any ticked main box needs them.
// "Proceed" first makes a verified dated copy of the database, then empties
// the ticked tables in one transaction: everything or nothing. The rows that
// hang on an emptied table go with it (document lines with their documents,
// the items with "Devices", bank entries with their banks, expenses with
// their heads), the stock quantities are counted again, and an emptied
// ledger leaves its parties' balances at 0.
class DataClear {
public:
    // `fallbackFolder`: where the copy goes when no copy folder is chosen.
    DataClear(Database& db, Dialogs& dialogs, const Clock& clock, QString fallbackFolder);

    static QString caption(ClearBox box);
    // The dependent boxes a main box ticks and locks.
    static QList<ClearBox> dependents(ClearBox main);
    // The statements of "Proceed" for the ticked boxes, in the order they run.
    QStringList statements() const;

    bool unlocked() const { return unlocked_; }
    // Enter in the password box. A wrong password says so and locks the screen.
    bool unlock(const QString& typed);

    bool checked(ClearBox box) const { return checked_[index(box)]; }
    // A box can be changed by the user unless a ticked main box locks it.
    bool enabled(ClearBox box) const;
    void setChecked(ClearBox box, bool on);

    // "Proceed": returns true when the tables were emptied.
    bool proceed();
    // The copy made by the last "Proceed".
    const QString& lastCopy() const { return lastCopy_; }

private:
    static size_t index(ClearBox box) { return static_cast<size_t>(box); }

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    QString fallbackFolder_;
    bool unlocked_ = false;
    std::array<bool, kClearBoxCount> checked_{};
    QString lastCopy_;
};

} // namespace cellstore
