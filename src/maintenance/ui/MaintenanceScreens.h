#pragma once

namespace cellstore {

class ScreenRegistry;

// Registers the data screen (database copy and query box) and the
// empty-database screen.
void registerMaintenanceScreens(ScreenRegistry& registry);

} // namespace cellstore
