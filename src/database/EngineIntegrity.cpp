/*
 * Runs SQLite's integrity_check and foreign_key_check and turns each reported problem into one
 * message line; on any other engine no statement is run.
 */
#include "database/EngineIntegrity.h"

#include <QSqlQuery>

namespace cellstore {

QStringList EngineIntegrityProblems(Database& db) {
    QStringList problems;
    if (db.engine() != Engine::Sqlite) return problems;
    QSqlQuery check = db.run(QStringLiteral("PRAGMA integrity_check"));
    while (check.next()) {
        const QString line = check.value(0).toString();
        // integrity_check answers with a single row "ok" when it finds nothing, so any other row
        // is a problem.
        if (line != QLatin1String("ok")) problems << QStringLiteral("SQLite: ") + line;
    }
    QSqlQuery keys = db.run(QStringLiteral("PRAGMA foreign_key_check"));
    // Column 0 of foreign_key_check is the table holding the row, and column 2 is the table that
    // row names.
    while (keys.next())
        problems << QStringLiteral("A row of %1 names a row of %2 that does not exist.")
                        .arg(keys.value(0).toString(), keys.value(2).toString());
    return problems;
}

} // namespace cellstore
