/*
 * Finds single handsets in stock by IMEI, replaces their IMEIs in a checked transaction that also
 * writes a DevExchange record, and reads those records back. ExchangeHandsetImeis repeats
 * FindHandsetsInStock and ImeiInStockElsewhere under row holds, so a screen's earlier lookup is
 * only a preview. The result after those holds decides whether anything is written. HandsetFound
 * and DeviceExchange keep unused IMEI slots as empty text, which the counting and matching rely
 * on.
 */
#include "documents/DeviceExchanges.h"

#include "database/Operations.h"
#include "documents/Imei.h"

namespace cellstore {

namespace {
// Null becomes empty text, so unused IMEI columns look the same whether stored as null or as empty
// text.
QString textOf(const QVariant& v) {
    return v.isNull() ? QString(QStringLiteral("")) : v.toString();
}
} // namespace

// The scan runs from IME4 down, so a gap still counts: imeis {"A", "", "C", ""} gives 3.
int HandsetFound::imeiCount() const {
    for (int k = 4; k > 1; --k)
        if (!imeis[static_cast<size_t>(k - 1)].trimmed().isEmpty()) return k;
    return 1;
}

std::vector<HandsetFound> FindHandsetsInStock(Database& db, const QString& imei) {
    const QString x = imei.trimmed();
    // The trimmed IMEI is bound four times, once per IMEI column placeholder.
    Rows q = db.select(
        QStringLiteral("SELECT Devices.RNDT, Devices.PName, Company.CName, DevModels.MdName, "
                       "Devices.IME1, Devices.IME2, Devices.IME3, Devices.IME4 "
                       "FROM Company INNER JOIN (DevModels INNER JOIN Devices ON DevModels.MdID = "
                       "Devices.MdID) ON (Devices.CMP = Company.CMP) AND (Company.CMP = "
                       "DevModels.Cmp) WHERE (Devices.IME1=? OR Devices.IME2=? OR Devices.IME3=? "
                       "OR Devices.IME4=?) AND Devices.Qty=1 ORDER BY Devices.RNDT"),
        {x, x, x, x});
    std::vector<HandsetFound> found;
    while (q.next()) {
        HandsetFound h;
        h.rndt = q.value(0).toString();
        h.pname = textOf(q.value(1));
        h.company = textOf(q.value(2));
        h.model = textOf(q.value(3));
        for (int k = 0; k < 4; ++k)
            h.imeis[static_cast<size_t>(k)] = textOf(q.value(4 + k));
        found.push_back(std::move(h));
    }
    return found;
}

// The returned index counts skipped empty entries too: with {"", "X"} and X taken elsewhere, 1 is
// returned. Excluding rndt keeps the handset's own current IMEIs from counting against it.
int ImeiInStockElsewhere(Database& db, const QStringList& imeis, const QString& rndt) {
    for (int k = 0; k < imeis.size(); ++k) {
        const QString x = imeis[k].trimmed();
        if (x.isEmpty()) continue;
        Where w = ImeiInStockCondition(x);
        w.sql += QStringLiteral(" AND RNDT<>?");
        w.values << rndt;
        if (CountRows(db, QStringLiteral("Devices"), w) > 0) return k;
    }
    return -1;
}

ExchangeResult ExchangeHandsetImeis(Database& db, const HandsetExchange& ex) {
    using Outcome = ExchangeResult::Outcome;
    return RunInTransaction(db, [&]() -> ExchangeResult {
        // Both holds come before any read, so the checks below see the state that the update will
        // apply to.
        HoldImeiIntake(db);
        // Another counter selling or returning the handset at this moment
        // waits here, or has finished and is seen below.
        HoldRows(db, QStringLiteral("Devices"), QStringLiteral("RNDT"), {ex.rndt},
                 QStringLiteral("1=1"));
        const std::vector<HandsetFound> now = FindHandsetsInStock(db, ex.inShopImei);
        // The new list must have exactly as many entries as the handset carries. A handset with
        // IME1 and IME2 set and two new IMEIs passes; three new IMEIs answer HandsetGone.
        if (now.size() != 1 || now.front().rndt != ex.rndt ||
            now.front().imeiCount() != ex.newImeis.size())
            return {Outcome::HandsetGone, -1};
        const int taken = ImeiInStockElsewhere(db, ex.newImeis, ex.rndt);
        // Returning here, before either write, leaves the database unchanged.
        if (taken >= 0) return {Outcome::ImeiInStock, taken};

        const HandsetFound& before = now.front();
        std::array<QString, 4> after = before.imeis;
        QStringList sets;
        QVariantList values;
        // Only the first newImeis.size() columns are set. The rest keep their previous values in
        // `after`, which imeiCount guarantees are empty.
        for (int k = 0; k < ex.newImeis.size(); ++k) {
            after[static_cast<size_t>(k)] = ex.newImeis[k].trimmed();
            sets << QStringLiteral("IME%1=?").arg(k + 1);
            values << after[static_cast<size_t>(k)];
        }
        db.change(QStringLiteral("UPDATE Devices SET %1 WHERE RNDT=?")
                      .arg(sets.join(QStringLiteral(", "))),
                  values + QVariantList{ex.rndt});

        // Building the time from hour, minute and second drops milliseconds.
        const QTime time(ex.at.time().hour(), ex.at.time().minute(), ex.at.time().second());
        QVariantList row{ex.at.date(), time, ex.userId, ex.rndt};
        // The row is Dat, STime, USRID, RNDT, then four old and four new IMEIs: 12 values for the
        // 12 placeholders.
        for (const QString& imei : before.imeis)
            row << imei;
        for (const QString& imei : after)
            row << imei;
        db.change(QStringLiteral("INSERT INTO DevExchange (Dat, STime, USRID, RNDT, OldIME1, "
                                 "OldIME2, OldIME3, OldIME4, NewIME1, NewIME2, NewIME3, NewIME4) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  row);
        return {Outcome::Exchanged, -1};
    });
}

std::vector<DeviceExchange> ExchangesOf(Database& db, const QString& imei) {
    std::vector<DeviceExchange> out;
    const QString x = imei.trimmed();
    if (x.isEmpty()) return out; // an unused IMEI column holds empty text
    QStringList columns;
    QVariantList values;
    // This builds eight conditions, OldIME1 to OldIME4 and NewIME1 to NewIME4, joined by OR, each
    // bound to the same IMEI. ExNo DESC orders exchanges recorded in the same second.
    for (const char* side : {"Old", "New"})
        for (int k = 1; k <= 4; ++k) {
            columns << QStringLiteral("%1IME%2=?").arg(QLatin1String(side)).arg(k);
            values << x;
        }
    Rows q = db.select(QStringLiteral("SELECT Dat, STime, RNDT, USRID, OldIME1, OldIME2, OldIME3, "
                                      "OldIME4, NewIME1, NewIME2, NewIME3, NewIME4 FROM "
                                      "DevExchange WHERE %1 ORDER BY Dat DESC, STime DESC, "
                                      "ExNo DESC")
                           .arg(columns.join(QStringLiteral(" OR "))),
                       values);
    while (q.next()) {
        DeviceExchange e;
        e.date = q.value(0).toDate();
        e.time = q.value(1).toTime();
        e.rndt = q.value(2).toString();
        e.userId = q.value(3).toLongLong();
        for (int k = 0; k < 4; ++k) {
            e.oldImeis[static_cast<size_t>(k)] = textOf(q.value(4 + k));
            e.newImeis[static_cast<size_t>(k)] = textOf(q.value(8 + k));
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace cellstore
