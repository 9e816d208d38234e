#pragma once

namespace cellstore {

class ScreenRegistry;

// The sale, purchase and item-wise stock report screens, the stock card, the
// device search and the sale search by name, and the two present-stock
// commands.
void registerReportScreens(ScreenRegistry& registry);

} // namespace cellstore
