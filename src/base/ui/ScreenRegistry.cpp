/*
 * Keeps screens and commands in two hash tables keyed by name. A name lives in only one of them,
 * and the last add wins. The lookups return a pointer into the table, or null.
 */
#include "base/ui/ScreenRegistry.h"

namespace cellstore {

void ScreenRegistry::addScreen(const QString& name, ScreenFactory make, Placement placement,
                               ScreenPart showPart) {
    commands_.remove(name);
    screens_.insert(name, Screen{std::move(make), placement, std::move(showPart)});
}

void ScreenRegistry::addCommand(const QString& name, Command run) {
    screens_.remove(name);
    commands_.insert(name, std::move(run));
}

const ScreenRegistry::Screen* ScreenRegistry::screen(const QString& name) const {
    const auto it = screens_.constFind(name);
    // The pointer stays valid only until the table next changes.
    return it == screens_.constEnd() ? nullptr : &it.value();
}

const Command* ScreenRegistry::command(const QString& name) const {
    const auto it = commands_.constFind(name);
    return it == commands_.constEnd() ? nullptr : &it.value();
}

} // namespace cellstore
