#include "printing/ui/PrintingScreens.h"

#include "printing/PrinterList.h"
#include "printing/ui/PrinterSettingsScreen.h"
#include "shell/ScreenNames.h"
#include "shell/Shell.h"
#include "shell/ui/ScreenRegistry.h"

namespace cellstore {

void registerPrintingScreens(ScreenRegistry& registry) {
    registry.addScreen(QString::fromLatin1(screens::kPrinters),
                       [](AppContext& c) { return createPrinterSettingsScreen(c, nullptr); });
    registry.addCommand(QString::fromLatin1(screens::kChangeDefaultPrinter), [](AppContext& c) {
        QString systemError;
        const QString caption = ChangeDefaultPrinter(c, &systemError);
        if (c.shell) c.shell->setCaption(caption);
        if (!systemError.isEmpty())
            c.dialogs.message(systemError, QStringLiteral("Printer"), MessageIcon::Warning);
    });
}

} // namespace cellstore
