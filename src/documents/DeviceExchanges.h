#pragma once

#include "database/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

// A handset's IMEIs exchanged for those of a handset received from outside:
// finding the handset, the exchange with its record, and reading the records.
namespace cellstore {

// A handset in stock as the replace screen finds it.
struct HandsetFound {
    QString rndt;
    QString pname;
    QString company;              // Company.CName
    QString model;                // DevModels.MdName
    std::array<QString, 4> imeis; // IME1..IME4, empty text where unused
    // The highest of IME1..IME4 that is not empty (1 when none is).
    int imeiCount() const;
};

// The handsets in stock (quantity exactly 1) whose company and model exist
// and that carry `imei` in any of IME1..IME4, in key order.
std::vector<HandsetFound> FindHandsetsInStock(Database& db, const QString& imei);

// The position in `imeis` of the first one that an item in stock other than
// `rndt` carries in any of its IMEI columns; -1 when none does. Empty texts
// are not looked for.
int ImeiInStockElsewhere(Database& db, const QStringList& imeis, const QString& rndt);

// One exchange as the replace screen asks for it.
struct HandsetExchange {
    QString inShopImei;   // the IMEI the handset was found by
    QString rndt;         // the handset found, with...
    QStringList newImeis; // ...as many IMEIs as it carries: they replace IME1, IME2, ...
    QDateTime at;
    qint64 userId = 0;
};

struct ExchangeResult {
    enum class Outcome {
        Exchanged,
        // The IMEI no longer finds exactly that one handset in stock, with
        // as many IMEIs: it was sold, returned or changed meanwhile.
        HandsetGone,
        // newImeis[taken] is on another item in stock now.
        ImeiInStock,
    };
    Outcome outcome = Outcome::Exchanged;
    int taken = -1;
};

// In one transaction: reads the handset again and checks that the IMEI still
// finds exactly that handset in stock and that no new IMEI is on another
// item in stock; then writes the new IMEIs into the handset and records the
// exchange in DevExchange (the date and time, the user, the item key, the
// four IMEIs before and after). Writes nothing unless it answers Exchanged.
ExchangeResult ExchangeHandsetImeis(Database& db, const HandsetExchange& exchange);

// One recorded exchange.
struct DeviceExchange {
    QDate date;
    QTime time;
    QString rndt;
    qint64 userId = 0;
    std::array<QString, 4> oldImeis; // empty text where unused
    std::array<QString, 4> newImeis;
};

// The exchanges whose old or new IMEIs include `imei`, newest first. An empty
// IMEI finds none.
std::vector<DeviceExchange> ExchangesOf(Database& db, const QString& imei);

} // namespace cellstore
