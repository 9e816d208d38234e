#pragma once

namespace cellstore {

class ScreenRegistry;

// The document screens and their views, and the replace screen.
void registerDocumentScreens(ScreenRegistry& registry);

} // namespace cellstore
