#pragma once

#include <QString>

namespace cellstore {
class Database;
class Dialogs;
struct ProgramValues;
} // namespace cellstore

namespace cellstore {

// The longest IMEI a box takes.
constexpr int kImeiLength = 15;

// A handset IMEI is valid when, trimmed, it is exactly 15 decimal digits.
bool IsValidImei(const QString& text);

// A valid IMEI whose last digit is not the check digit of the fourteen
// before it (the Luhn sum): almost always a slip in typing or scanning.
bool ImeiFailsCheckDigit(const QString& text);

// False when `imei` fails its check digit and the user, asked, does not keep
// it. Asked only while the shop's option for it is on.
// Makes the writes that bring IMEIs into stock (purchases, exchanges) wait for
// one another until the transaction ends, so that each one's check sees the
// IMEIs the other brought in.
void HoldImeiIntake(Database& db);

bool KeepImeiDespiteCheckDigit(Dialogs& dialogs, const ProgramValues& values, const QString& imei);

} // namespace cellstore
