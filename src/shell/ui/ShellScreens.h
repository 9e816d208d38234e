#pragma once

#include "shell/ui/Dashboard.h"

namespace cellstore {

class ScreenRegistry;

// The shell's screens and commands: login, dashboard, administration,
// change password, about, and the menu commands that open no screen.
void registerShellScreens(ScreenRegistry& registry, const DashboardLoader& loadDashboard);

} // namespace cellstore
