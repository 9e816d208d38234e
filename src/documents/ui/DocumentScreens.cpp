#include "documents/ui/DocumentScreens.h"

#include "documents/ui/InvoiceScreen.h"
#include "documents/ui/PurchaseScreen.h"
#include "shell/ScreenNames.h"
#include "shell/ui/ScreenRegistry.h"

namespace cellstore {

void registerDocumentScreens(ScreenRegistry& registry) {
    registry.addScreen(QString::fromLatin1(screens::kPurchase),
                       [](AppContext& c) { return createPurchaseScreen(c, nullptr); });
    registry.addScreen(QString::fromLatin1(screens::kInvoice),
                       [](AppContext& c) { return createInvoiceScreen(c, nullptr); });
}

} // namespace cellstore
