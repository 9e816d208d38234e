#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/Report.h"
#include "reports/StockReports.h"

#include <QList>
#include <QString>

#include <optional>

namespace cellstore {

// The state and the work of the "Item Stock Report" screen `frmItemStock`:
// the item type, the categories that may be ticked, the report type and the
// optional age of the items.
class ItemStockForm {
public:
    struct CategoryEntry {
        QString text; // CTID, six spaces, CatName
        bool ticked = false;
    };

    // `mayReport`: the user's "Master Tables" Reports right.
    ItemStockForm(Database& db, Dialogs& dialogs, const Clock& clock, bool mayReport);

    // Fills the category list; every option as on opening.
    void open();

    int itemType = 0;      // "Mobile Devices" 0, "Accessories" 1
    bool thermal = true;   // "Report for Thermal Printer" (chosen at start)
    int olderThanDays = 0; // the age option: 0 is off
    QList<CategoryEntry>& categories() { return categories_; }
    bool useCategory() const { return useCategory_; }
    // Unticking "Use Item Category" unticks every entry.
    void setUseCategory(bool on);
    bool canReport() const { return mayReport_; }

    // The criteria as they stand.
    ItemStockCriteria criteria() const;
    // The report; nothing, with the message shown, when no category is
    // ticked under "Use Item Category" or the database refuses.
    std::optional<Report> report(const ProgramValues& values);

private:
    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    bool mayReport_;
    bool useCategory_ = false;
    QList<CategoryEntry> categories_;
};

} // namespace cellstore
