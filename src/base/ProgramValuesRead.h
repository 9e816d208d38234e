#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"

#include <QString>

// How the program-wide values are read from the database, part by part: the
// dashboard's load reads them all, a screen that changes one reads it again.
// A failing statement throws DbError.
namespace cellstore {

// Writes ".." into the second and third contact lines where they are empty.
void WriteContactDefaults(Database& db);
// Business name, address, phone and the two further contact lines (Info rows 1, 2, 3, 20, 21).
void ReadBusinessValues(Database& db, ProgramValues& values);
// This workstation's default printer; returns the main window's caption.
QString ReadDefaultPrinter(Database& db, const QString& compName, ProgramValues& values);
QString MainWindowCaption(const QString& printerName);
// Invoice layout, end note, previous balance, direct printing and the IMEI count.
void ReadPrintOptions(Database& db, ProgramValues& values);

} // namespace cellstore
