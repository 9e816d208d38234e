#pragma once

// Makes every later UPDATE of a table fail, on either engine: a write that
// recalculates afterwards must then leave nothing behind.

#include "database/Database.h"

namespace cellstore::test {

inline void refuseUpdates(Database& db, const QString& table) {
    if (db.engine() == Engine::Sqlite) {
        db.run(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE UPDATE ON %1 BEGIN SELECT "
                              "RAISE(ABORT, 'refused'); END")
                   .arg(table));
        return;
    }
    db.run(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE "
                          "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
    db.run(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE "
                          "FUNCTION refuse()")
               .arg(table));
}

} // namespace cellstore::test
