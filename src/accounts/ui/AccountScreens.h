#pragma once

namespace cellstore {

class ScreenRegistry;

// Registers the customer and supplier accounts screens (a part names the
// account to show), the bank, expenses and cash book screens.
void registerAccountScreens(ScreenRegistry& registry);

} // namespace cellstore
