/*
 * Adds the three master screens to a ScreenRegistry under the names in screens::, each with a
 * factory that builds it without a parent. Only the particulars screen gets a placement,
 * Maximised, and a part handler, showParticularsPart, which opens one of its tabs by name.
 */
#include "masters/ui/MasterScreens.h"

#include "base/ScreenNames.h"
#include "base/ui/ScreenRegistry.h"
#include "masters/ui/BusinessInfoScreen.h"
#include "masters/ui/OptionsScreen.h"
#include "masters/ui/ParticularsScreen.h"

namespace cellstore {

void registerMasterScreens(ScreenRegistry& registry) {
    registry.addScreen(
        QString::fromLatin1(screens::kParticulars),
        [](AppContext& c) { return createParticularsScreen(c, nullptr); }, Placement::Maximised,
        showParticularsPart);
    registry.addScreen(QString::fromLatin1(screens::kBusinessInfo),
                       [](AppContext& c) { return createBusinessInfoScreen(c, nullptr); });
    registry.addScreen(QString::fromLatin1(screens::kOptions),
                       [](AppContext& c) { return createOptionsScreen(c, nullptr); });
}

} // namespace cellstore
