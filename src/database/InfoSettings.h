#pragma once

#include "database/Database.h"

#include <QString>

// Reading and writing the settings rows of `Info` (one row per NBR). Every
// value travels bound; a row that does not exist is read as empty and is not
// created by a write.
namespace cellstore {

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

// The six report-heading switches (rows 1 to 6) that hold no value yet, or a
// value below "0", are turned on.
void DefaultReportHeadingsOn(Database& db);

// The report families whose heading the switches of rows 1 to 6 govern.
inline constexpr int kReportHeadingCount = 6;

} // namespace cellstore
