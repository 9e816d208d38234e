#include "app/ui/AllScreens.h"

#include "accounts/ui/AccountScreens.h"
#include "app/DashboardLoad.h"
#include "app/DataUpdate.h"
#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenRegistry.h"
#include "documents/ui/DocumentScreens.h"
#include "maintenance/ui/MaintenanceScreens.h"
#include "masters/ui/MasterScreens.h"
#include "printing/ui/PrintingScreens.h"
#include "reports/Report.h"
#include "reports/ui/ReportScreens.h"
#include "shell/ui/ShellScreens.h"

namespace cellstore {

// One line per subsystem: its register function adds its screens and
// commands under the names of base/ScreenNames.h.
void registerAllScreens(ScreenRegistry& registry) {
    // The dashboard's load is the program's start-up work.
    registerShellScreens(registry, [](AppContext& c, const std::function<void()>& enableMenus) {
        return LoadDashboard(c.db, c.compName, c.values, reportLogoPath(), enableMenus).caption;
    });
    registerMasterScreens(registry);
    registerPrintingScreens(registry);
    registerDocumentScreens(registry);
    registerMaintenanceScreens(registry);
    registerAccountScreens(registry);
    registerReportScreens(registry);
    // The schema upgrade, run again from the menu.
    registry.addCommand(QString::fromLatin1(screens::kDataUpdate),
                        [](AppContext& c) { runGuarded(c, [&c] { UpgradeCheck(c.db); }); });
}

} // namespace cellstore
