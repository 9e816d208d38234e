#pragma once

namespace cellstore {

class ScreenRegistry;

// The purchase card and the sale invoice.
void registerDocumentScreens(ScreenRegistry& registry);

} // namespace cellstore
