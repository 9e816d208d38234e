#pragma once

#include "base/Clock.h"
#include "database/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cellstore {

// One exchange of a handset's IMEIs (table DevExchange): the item keeps its
// key (RNDT) and its documents, only its numbers change.
struct DeviceExchange {
    QDate date;
    QString rndt;
    QStringList oldImeis, newImeis; // the non-empty ones, in IME1..IME4 order
};

// Every exchange of the items `rndts`, oldest first.
QList<DeviceExchange> ExchangesOf(Database& db, const QStringList& rndts);
// "Exchanged 05-Mar-2021: 111..., 222... for 333..."
QString exchangeText(const DeviceExchange& exchange);

// The handsets an IMEI was ever carried by: items with it in IME1..IME4 now,
// document lines saved with it, and items whose IMEIs were exchanged from or
// to it. Keys in key order, each once; none for a blank IMEI.
QStringList HandsetKeys(Database& db, const QString& imei);

// The warranty of a sold handset, from the day it was sold and its
// category's months (0: no warranty): "In warranty until 05-Mar-2022" up to
// and including that day, "Warranty ended 05-Mar-2022" after it; empty when
// there is no warranty or no sale.
QString warrantyText(const QDate& sold, int months, const QDate& today);

// The warranty of item `rndt` as warrantyText gives it, from its last sale.
// Empty when the item is not with a customer now (never sold, or every sale
// of it returned) or its category gives no warranty.
QString HandsetWarranty(Database& db, const QString& rndt, const QDate& today);

// One document (or exchange) a handset is on, with the quantity it moved and
// the handset's quantity after it.
struct HistoryLine {
    QDate date;
    QString time;     // as saved, empty when none
    QString document; // "Purchase", "Sale", "Sale Return", "Purchase Return", "IMEI Exchange"
    qint64 number = 0;
    QString party;  // supplier or customer; the IMEIs for an exchange
    QString imeis;  // IME1 and IME2 of the line
    qint64 qty = 0; // + into the shop, - out of it
    qint64 balance = 0;
};

// What a handset went through: every line of the four documents for the
// items `rndts` and their exchanges, in date order (and by time within a
// day), with the running quantity: purchase +, sale -, sale return +,
// purchase return -.
QList<HistoryLine> HandsetHistory(Database& db, const QStringList& rndts);

// The day a database date column holds, read on either engine.
QDate dayOf(const QVariant& value);
// "05-Mar-2021".
QString dayText(const QDate& day);
// A time column as "16:40:05"; empty for none.
QString timeText(const QVariant& value);

} // namespace cellstore
