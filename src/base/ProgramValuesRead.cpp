/*
 * Fills ProgramValues from the Info table and from this workstation's DefaultPrinter row, each
 * field by its own ReadValue call. Text settings come from the Vallu column; number settings come
 * from Vallu2 through InfoNumberOf. In ReadPrintOptions the default for a row is written before
 * that row is read.
 */
#include "base/ProgramValuesRead.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"

namespace cellstore {

namespace {
// Read as ReadValue reads: a missing row gives "0", a failing read nothing.
QVariant infoValue(Database& db, const char* field, int nbr) {
    // Info rows are keyed by NBR; the field names the column to read.
    return ReadValue(db, QStringLiteral("Info"), QString::fromLatin1(field),
                     Where(QStringLiteral("NBR=?"), {nbr}));
}
QString infoText(Database& db, int nbr) {
    return infoValue(db, "Vallu", nbr).toString();
}
int infoNumber(Database& db, int nbr) {
    return InfoNumberOf(infoValue(db, "Vallu2", nbr).toString());
}
} // namespace

void WriteContactDefaults(Database& db) {
    DefaultInfoText(db, info::kBusinessContact2, QStringLiteral(".."));
    DefaultInfoText(db, info::kBusinessContact3, QStringLiteral(".."));
}

void ReadBusinessValues(Database& db, ProgramValues& values) {
    values.BusinessName = infoText(db, info::kBusinessName);
    values.BusinessAddress = infoText(db, info::kBusinessAddress);
    values.BusinessPhone = infoText(db, info::kBusinessPhone);
    values.BusinessContact2 = infoText(db, info::kBusinessContact2);
    values.BusinessContact3 = infoText(db, info::kBusinessContact3);
}

QString MainWindowCaption(const QString& printerName) {
    return QStringLiteral("Cellvane System    (Printer : %1 )").arg(printerName);
}

QString ReadDefaultPrinter(Database& db, const QString& compName, ProgramValues& values) {
    // Both printer reads use this condition: the row marked Def=-1 for this computer name.
    const Where mine(QStringLiteral("Def=-1 AND CompN=?"), {compName});
    values.DefPrinterSNO =
        ReadValue(db, QStringLiteral("DefaultPrinter"), QStringLiteral("SNO"), mine).toInt();
    values.DefPrinterName =
        ReadValue(db, QStringLiteral("DefaultPrinter"), QStringLiteral("PrinterName"), mine)
            .toString();
    return MainWindowCaption(values.DefPrinterName);
}

void ReadPrintOptions(Database& db, ProgramValues& values) {
    // ThermalInvoice is read with no default written first, unlike the options after it.
    values.ThermalInvoice = infoNumber(db, info::kThermalInvoice) != 0;
    DefaultInfoNumber(db, info::kPrintEndNote, 0);
    values.PrintEndNote = infoNumber(db, info::kPrintEndNote) != 0;
    // The IMEI count is kept as the number read, not as a flag.
    values.MaxImeiCount = infoNumber(db, info::kImeiCount);
    // The check-digit question defaults to 1 (on), where the other print options default to 0.
    DefaultInfoNumber(db, info::kImeiCheckDigit, 1);
    values.AskImeiCheckDigit = infoNumber(db, info::kImeiCheckDigit) != 0;
    DefaultInfoNumber(db, info::kPrintPreviousBalance, 0);
    values.PrintPreviousBalance = infoNumber(db, info::kPrintPreviousBalance) != 0;
    DefaultInfoNumber(db, info::kPrintDirect, 0);
    values.PrintDirect = infoNumber(db, info::kPrintDirect) != 0;
}

} // namespace cellstore
