/*
 * Empties the four temporary line tables at most once per calendar day, recording in Info the ISO
 * date of the last emptying.
 */
#include "shell/LineBuffers.h"

#include "database/InfoSettings.h"

namespace cellstore {

bool EmptyLineBuffersOnceADay(Database& db, const QDate& today) {
    const QString stored = InfoText(db, info::kBuffersEmptied).trimmed();
    // A stored value that is empty or not an ISO date parses to an invalid date, which never
    // equals today, so the tables are emptied.
    if (QDate::fromString(stored, Qt::ISODate) == today) return false;
    // The four deletes and the new date are committed together at the end.
    Transaction t(db);
    for (const char* table : {"TempInv", "TempPR", "TempPurch", "TempSR"})
        db.run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    SetInfoText(db, info::kBuffersEmptied, today.toString(Qt::ISODate));
    t.commit();
    return true;
}

} // namespace cellstore
