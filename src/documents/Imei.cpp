#include "documents/Imei.h"

namespace cellstore {

bool IsValidImei(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != kImeiLength) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace cellstore
