#include "documents/Imei.h"

#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Operations.h"

namespace cellstore {

bool IsValidImei(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != kImeiLength) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool ImeiFailsCheckDigit(const QString& text) {
    if (!IsValidImei(text)) return false;
    const QString t = text.trimmed();
    // From the right, every second digit is doubled (and 9 taken off when
    // that gives two digits); the sum with the check digit ends in 0.
    int sum = 0;
    for (int i = 0; i < kImeiLength; ++i) {
        int d = t[kImeiLength - 1 - i].digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    return sum % 10 != 0;
}

void HoldImeiIntake(Database& db) {
    HoldName(db, QStringLiteral("IMEI intake"));
}

bool KeepImeiDespiteCheckDigit(Dialogs& dialogs, const ProgramValues& values, const QString& imei) {
    if (!values.AskImeiCheckDigit || !ImeiFailsCheckDigit(imei)) return true;
    return dialogs.ask(
        QStringLiteral("IMEI %1 fails its check digit. Keep it?").arg(imei.trimmed()),
        QStringLiteral("IMEI??"));
}

} // namespace cellstore
