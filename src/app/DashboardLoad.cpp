#include "app/DashboardLoad.h"

#include "app/DataUpdate.h"
#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "database/Recalc.h"
#include "masters/BusinessLogo.h"

namespace cellstore {

namespace {
void zeroWhenEmpty(Database& db, int nbr) {
    db.run(QStringLiteral("UPDATE Info SET Vallu2='0' WHERE NBR=? AND Vallu2 IS NULL"), {nbr});
}
} // namespace

void WriteContactDefaults(Database& db) {
    db.run(QStringLiteral("UPDATE Info SET Vallu='..' WHERE NBR=20 AND Vallu IS NULL"));
    db.run(QStringLiteral("UPDATE Info SET Vallu='..' WHERE NBR=21 AND Vallu IS NULL"));
}

void ReadBusinessValues(Database& db, ProgramValues& values) {
    values.BusinessName = InfoText(db, 1);
    values.BusinessAddress = InfoText(db, 2);
    values.BusinessPhone = InfoText(db, 3);
    values.BusinessContact2 = InfoText(db, 20);
    values.BusinessContact3 = InfoText(db, 21);
}

QString MainWindowCaption(const QString& printerName) {
    return QStringLiteral("Cellvane System    (Printer : %1 )").arg(printerName);
}

QString ReadDefaultPrinter(Database& db, const QString& compName, ProgramValues& values) {
    const Where mine(QStringLiteral("Def=-1 AND CompN=?"), {compName});
    values.DefPrinterSNO =
        ReadValue(db, QStringLiteral("DefaultPrinter"), QStringLiteral("SNO"), mine).toInt();
    values.DefPrinterName =
        ReadValue(db, QStringLiteral("DefaultPrinter"), QStringLiteral("PrinterName"), mine)
            .toString();
    return MainWindowCaption(values.DefPrinterName);
}

void ReadPrintOptions(Database& db, ProgramValues& values) {
    values.ThermalInvoice = InfoNumber(db, 8) != 0;
    zeroWhenEmpty(db, 11);
    values.PrintEndNote = InfoNumber(db, 11) != 0;
    values.MaxImeiCount = InfoNumber(db, 10);
    zeroWhenEmpty(db, 12);
    values.PrintPreviousBalance = InfoNumber(db, 12) != 0;
    zeroWhenEmpty(db, 13);
    values.PrintDirect = InfoNumber(db, 13) != 0;
}

DashboardLoadResult LoadDashboard(Database& db, const QString& compName, ProgramValues& values,
                                  const QString& logoPath,
                                  const std::function<void()>& enableMenus) {
    DashboardLoadResult result;
    WriteContactDefaults(db);
    ReadBusinessValues(db, values);
    // A file that cannot be written only leaves the report headings without
    // the logo; the load goes on.
    SyncLogoFile(db, logoPath);
    result.upgraded = UpgradeCheck(db);
    if (enableMenus) enableMenus();
    RecalcStockQty(db);
    result.caption = ReadDefaultPrinter(db, compName, values);
    ReadPrintOptions(db, values);
    return result;
}

} // namespace cellstore
