#pragma once

namespace cellstore {

class ScreenRegistry;

// The printer settings screen and "Change Default Printer".
void registerPrintingScreens(ScreenRegistry& registry);

} // namespace cellstore
