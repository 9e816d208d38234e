#pragma once

#include <QString>

namespace cellstore {

// The program-wide values read when the dashboard loads and kept for the
// whole run; the options screen changes them in place.
struct ProgramValues {
    QString BusinessName;
    QString BusinessAddress;
    QString BusinessPhone;
    QString BusinessContact2;
    QString BusinessContact3;
    int DefPrinterSNO = 0;
    QString DefPrinterName;
    bool ThermalInvoice = false;
    int MaxImeiCount = 2;
    // An IMEI whose check digit does not fit is questioned before it is kept
    // (on in a new database; off until the settings are read).
    bool AskImeiCheckDigit = false;
    bool PrintEndNote = false;
    bool PrintPreviousBalance = false;
    bool PrintDirect = false;
};

} // namespace cellstore
