#pragma once

namespace cellstore {

class ScreenRegistry;

// The sale, purchase and item-wise stock report screens, the stock card, and
// the two present-stock commands.
void registerReportScreens(ScreenRegistry& registry);

} // namespace cellstore
