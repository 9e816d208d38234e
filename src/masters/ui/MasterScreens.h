#pragma once

namespace cellstore {

class ScreenRegistry;

// Registers the particulars screen (with its tabs as parts), the business
// information screen and the options screen.
void registerMasterScreens(ScreenRegistry& registry);

} // namespace cellstore
