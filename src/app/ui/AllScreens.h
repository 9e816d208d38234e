#pragma once

namespace cellstore {

class ScreenRegistry;

// Registers every screen and command of the program. Each subsystem keeps a
// register function of its own next to its screens; this calls them all.
void registerAllScreens(ScreenRegistry& registry);

} // namespace cellstore
