/*
 * Registers every document screen and document view with the screen registry under its screen
 * name, each with a factory that builds it from the AppContext without a parent. Purchase and
 * replace-mobile have their own screens, and the three stock documents share one entry screen. All
 * four document kinds, purchase included, get a view screen.
 */
#include "documents/ui/DocumentScreens.h"

#include "base/ScreenNames.h"
#include "base/ui/ScreenRegistry.h"
#include "documents/ui/DocumentViewScreen.h"
#include "documents/ui/PurchaseScreen.h"
#include "documents/ui/ReplaceDeviceScreen.h"
#include "documents/ui/StockDocumentScreen.h"

namespace cellstore {

void registerDocumentScreens(ScreenRegistry& registry) {
    registry.addScreen(QString::fromLatin1(screens::kPurchase),
                       [](AppContext& c) { return createPurchaseScreen(c, nullptr); });
    // The menu and the dashboard check the right that opening it needs.
    registry.addScreen(QString::fromLatin1(screens::kReplaceMobile),
                       [](AppContext& c) { return createReplaceDeviceScreen(c, nullptr); });
    // Each kind is captured by value, so every registered factory builds the entry screen of its
    // own kind.
    for (const DocumentKind kind :
         {DocumentKind::Invoice, DocumentKind::SaleReturn, DocumentKind::PurchaseReturn})
        registry.addScreen(QString::fromLatin1(traitsOf(kind).screen), [kind](AppContext& c) {
            return createStockDocumentScreen(c, kind, nullptr);
        });
    // The view names come from viewTraitsOf, which keeps them apart from the entry screens' names.
    for (const DocumentKind kind : {DocumentKind::Invoice, DocumentKind::SaleReturn,
                                    DocumentKind::Purchase, DocumentKind::PurchaseReturn})
        registry.addScreen(QString::fromLatin1(viewTraitsOf(kind).screen), [kind](AppContext& c) {
            return createDocumentViewScreen(c, kind, nullptr);
        });
}

} // namespace cellstore
