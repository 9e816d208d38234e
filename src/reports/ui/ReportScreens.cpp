/*
 * Registers the report screens and the two present-stock commands with a ScreenRegistry. Each
 * screen entry is a factory lambda that builds its screen from the AppContext with a null parent.
 * Both commands share presentStock, which checks the Master Tables report right, asks for the
 * report style, builds the report from the database and opens it in the preview. A DbError becomes
 * a message box instead of leaving the command.
 */
#include "reports/ui/ReportScreens.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/ScreenRegistry.h"
#include "reports/StockReports.h"
#include "reports/ui/DeviceSearchScreen.h"
#include "reports/ui/ItemStockScreen.h"
#include "reports/ui/PeriodReportScreen.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportStyleChooser.h"
#include "reports/ui/SaleSearchScreen.h"
#include "reports/ui/StockCardScreen.h"

#include <QApplication>

namespace cellstore {

namespace {
// Screen names are kept as Latin-1 C strings; this turns one into the QString the registry keys
// on.
QString name(const char* text) {
    return QString::fromLatin1(text);
}

// A present-stock report from the menu: the style first, then the report;
// an error is shown as its text under "Print Error".
void presentStock(AppContext& c, bool byCategory) {
    // A user without the Master Tables report right gets nothing: no chooser and no message.
    if (!c.session.has(Section::MasterTables, Flag::Report)) return;
    // The shell need not be a widget; the active window then owns the chooser and the preview.
    QWidget* owner = dynamic_cast<QWidget*>(c.shell);
    if (!owner) owner = QApplication::activeWindow();
    const ReportStyle style = chooseReportStyle(owner);
    // Closing the chooser without a choice ends the command before the database is touched.
    if (style == NoReportStyle) return;
    // The thermal flag picks the narrow layout in both report builders.
    const bool thermal = style == ThermalReport;
    try {
        Report r = byCategory ? categoryStockReport(c.db, thermal, c.values)
                              : presentStockReport(c.db, thermal, c.values);
        r.printedOn = c.clock.today();
        // A report whose layout names no paper opens on A4.
        const PageFormat paper = r.layout.paper.value_or(PageFormat::A4);
        showReportPreview(std::move(r), paper, c.dialogs, owner);
    } catch (const DbError& e) {
        c.dialogs.message(e.text(), QStringLiteral("Print Error"), MessageIcon::Error);
    }
}
} // namespace

void registerReportScreens(ScreenRegistry& registry) {
    registry.addScreen(name(screens::kSaleReport),
                       [](AppContext& c) { return createSaleReportScreen(c, nullptr); });
    registry.addScreen(name(screens::kPurchaseReport),
                       [](AppContext& c) { return createPurchaseReportScreen(c, nullptr); });
    registry.addScreen(name(screens::kItemStock),
                       [](AppContext& c) { return createItemStockScreen(c, nullptr); });
    registry.addScreen(name(screens::kStockCard),
                       [](AppContext& c) { return createStockCardScreen(c, nullptr); });
    registry.addScreen(name(screens::kSearch),
                       [](AppContext& c) { return createDeviceSearchScreen(c, nullptr); });
    registry.addScreen(name(screens::kSearchByName),
                       [](AppContext& c) { return createSaleSearchScreen(c, nullptr); });
    registry.addCommand(name(screens::kPresentStockPlain),
                        [](AppContext& c) { presentStock(c, false); });
    registry.addCommand(name(screens::kPresentStockCategory),
                        [](AppContext& c) { presentStock(c, true); });
}

} // namespace cellstore
