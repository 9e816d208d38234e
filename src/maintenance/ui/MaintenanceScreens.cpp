/*
 * Adds the data settings screen and the empty-database screen to the registry under their screen
 * names. Each factory creates a new screen with no parent widget.
 */
#include "maintenance/ui/MaintenanceScreens.h"

#include "base/ScreenNames.h"
#include "base/ui/ScreenRegistry.h"
#include "maintenance/ui/DataClearScreen.h"
#include "maintenance/ui/DataSettingsScreen.h"

namespace cellstore {

void registerMaintenanceScreens(ScreenRegistry& registry) {
    registry.addScreen(QString::fromLatin1(screens::kDataSettings),
                       [](AppContext& c) { return createDataSettingsScreen(c, nullptr); });
    registry.addScreen(QString::fromLatin1(screens::kDataClear),
                       [](AppContext& c) { return createDataClearScreen(c, nullptr); });
}

} // namespace cellstore
