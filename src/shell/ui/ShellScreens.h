#pragma once

namespace cellstore {

class ScreenRegistry;

// The shell's screens and commands: login, dashboard, administration,
// change password, about, and the menu commands that open no screen.
void registerShellScreens(ScreenRegistry& registry);

} // namespace cellstore
