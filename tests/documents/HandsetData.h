#pragma once

// Handsets in stock for the tests of exchanging a handset's IMEIs.

#include "database/Database.h"
#include "support/ShopData.h"

#include <QString>
#include <QStringList>

namespace cellstore::test {

// A 15-digit IMEI ending in a right check digit, the 14 digits before it
// ending in `n`; different `n` give different IMEIs.
inline QString goodImei(int n) {
    const QString body = QStringLiteral("3569380%1").arg(n, 7, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 14; ++i) {
        // From the right of the whole number, the check digit being the first.
        int d = body[13 - i].digitValue();
        if (i % 2 == 0) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    return body + QString::number((10 - sum % 10) % 10);
}

// The same number with a wrong check digit.
inline QString slippedImei(int n) {
    QString x = goodImei(n);
    x[14] = QChar(u'0' + (x[14].digitValue() + 1) % 10);
    return x;
}

// Company 1 "Nokia" and model 1 "3310", and these handsets in stock:
// ONE (IMEI 1), TWO (2, 3), THREE (4, 5, 6), FOUR (7, 8, 9, 10); SOLD (11,
// quantity 0); TWINA and TWINB, both carrying IMEI 12 (goodImei numbers).
inline void addHandsets(Database& db) {
    addMasters(db);
    const auto imeis = [](std::initializer_list<int> ns) {
        QStringList out;
        for (int n : ns)
            out << goodImei(n);
        return out;
    };
    addDevice(db, QStringLiteral("ONE"), 0, imeis({1}));
    addDevice(db, QStringLiteral("TWO"), 0, imeis({2, 3}));
    addDevice(db, QStringLiteral("THREE"), 0, imeis({4, 5, 6}));
    addDevice(db, QStringLiteral("FOUR"), 0, imeis({7, 8, 9, 10}));
    addDevice(db, QStringLiteral("SOLD"), 0, imeis({11}), 1, 0);
    addDevice(db, QStringLiteral("TWINA"), 0, imeis({12}));
    addDevice(db, QStringLiteral("TWINB"), 0, imeis({12}));
}

} // namespace cellstore::test
