#pragma once

#include "database/Database.h"

#include <QString>

// Reading and writing the settings rows of `Info` (one row per NBR). Every
// value travels bound; a row that does not exist is read as empty and is not
// created by a write.
namespace cellstore {

// The rows of `Info` by what they hold.
namespace info {
// Vallu: the business's name, address and phone.
inline constexpr int kBusinessName = 1;
inline constexpr int kBusinessAddress = 2;
inline constexpr int kBusinessPhone = 3;
// Vallu2 of rows 1 to 6: the report-heading switches of the report families.
inline constexpr int kMasterReports = 1;
inline constexpr int kPurchaseReports = 2;
inline constexpr int kSaleReports = 3;
inline constexpr int kSupplierAccounts = 4;
inline constexpr int kCustomerAccounts = 5;
// Vallu2: invoices on the thermal layout.
inline constexpr int kThermalInvoice = 8;
// Vallu2: the administrator's password, as its salted hash.
inline constexpr int kAdminPassword = 9;
// Vallu2: the IMEI boxes a handset offers; Vallu: the day the line buffers were last emptied.
inline constexpr int kImeiCount = 10;
inline constexpr int kBuffersEmptied = 10;
// Vallu2: the invoice print switches.
inline constexpr int kPrintEndNote = 11;
inline constexpr int kPrintPreviousBalance = 12;
inline constexpr int kPrintDirect = 13;
// Vallu: the invoice end note.
inline constexpr int kEndNoteText = 19;
// Vallu: two further business lines; Vallu2 of row 20: the data update is done.
inline constexpr int kBusinessContact2 = 20;
inline constexpr int kBusinessContact3 = 21;
inline constexpr int kDataUpdateDone = 20;
// Vallu2: an IMEI failing its check digit is questioned (1) or taken as typed (0).
inline constexpr int kImeiCheckDigit = 22;
// Vallu: the folder the dated database copies go to.
inline constexpr int kCopyFolder = 18;
} // namespace info

// `Vallu` of row `nbr`: empty when the row or the value is missing.
QString InfoText(Database& db, int nbr);
// `Vallu2` of row `nbr` as stored: empty when the row or the value is missing.
QString InfoSwitchText(Database& db, int nbr);
// `Vallu2` of row `nbr` as a whole number: 0 when it is empty or not a number.
int InfoNumber(Database& db, int nbr);
// A `Vallu2` text already read, as InfoNumber reads it.
int InfoNumberOf(const QString& stored);

void SetInfoText(Database& db, int nbr, const QString& text);
void SetInfoNumber(Database& db, int nbr, int number);
// The same, only where the value is still null.
void DefaultInfoText(Database& db, int nbr, const QString& text);
void DefaultInfoNumber(Database& db, int nbr, int number);

// The six report-heading switches (rows 1 to 6) that hold no value yet, or a
// value below "0", are turned on.
void DefaultReportHeadingsOn(Database& db);

// The report families whose heading the switches of rows 1 to 6 govern.
inline constexpr int kReportHeadingCount = 6;

} // namespace cellstore
