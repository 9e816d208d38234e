#include "app/DashboardLoad.h"

#include "app/DataUpdate.h"
#include "base/ProgramValuesRead.h"
#include "database/Recalc.h"
#include "masters/BusinessLogo.h"

namespace cellstore {

DashboardLoadResult LoadDashboard(Database& db, const QString& compName, ProgramValues& values,
                                  const QString& logoPath,
                                  const std::function<void()>& enableMenus) {
    DashboardLoadResult result;
    WriteContactDefaults(db);
    ReadBusinessValues(db, values);
    // A file that cannot be written only leaves the report headings without
    // the logo; the load goes on.
    SyncLogoFile(db, logoPath);
    result.upgraded = UpgradeCheck(db);
    if (enableMenus) enableMenus();
    RecalcStockQty(db);
    result.caption = ReadDefaultPrinter(db, compName, values);
    ReadPrintOptions(db, values);
    return result;
}

} // namespace cellstore
