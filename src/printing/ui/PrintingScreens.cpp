/*
 * Registers the printer settings screen and the Change Default Printer command under their screen
 * names. The command cycles the default printer, puts the new caption on the shell when there is
 * one, and warns when CUPS could not switch the system default.
 */
#include "printing/ui/PrintingScreens.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/ScreenRegistry.h"
#include "printing/PrinterList.h"
#include "printing/ui/PrinterSettingsScreen.h"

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
