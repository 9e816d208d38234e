/*
 * Brings a database to the schema version this program writes, in numbered steps. ensureSchema
 * compares the version stored in CellstoreSchema with the last step, refuses a newer one, and runs
 * each later step in its own transaction, recording the step's version before committing. The one
 * step creates missing tables or adds missing columns, then views, indexes, triggers and the
 * default settings rows, each written so it can run over what already exists. rebuildSqliteTable
 * recreates a table from its definition where SQLite cannot add a column in place.
 */
#include "database/schema/Schema.h"

#include "database/Operations.h"
#include "database/schema/Tables.h"
#include "database/schema/Views.h"

#include <QSqlQuery>

#include <functional>
#include <vector>

namespace cellstore::schema {

namespace {
// Holds one row, the version of the last committed step; a database without this table reads as
// version 0.
const QString kVersionTable = QStringLiteral("CellstoreSchema");

struct Step {
    int version;
    std::function<void(Database&)> apply;
};

// The settings rows a new database holds, with their defaults.
struct InfoDefault {
    int nbr;
    const char* vallu;
    const char* vallu2;
};
// Each row is inserted only where no row of that NBR exists yet; a null pointer becomes SQL NULL
// through textOrNull.
const InfoDefault kInfoRows[] = {
    {1, nullptr, "1"},      {2, nullptr, "1"},
    {3, nullptr, "1"},      {4, nullptr, "1"},
    {5, nullptr, "1"},      {6, nullptr, "1"},
    {8, nullptr, "0"},      {9, nullptr, nullptr},
    {10, nullptr, "2"},     {11, nullptr, "0"},
    {12, nullptr, "0"},     {13, nullptr, "0"},
    {18, nullptr, nullptr}, {19, "Invoice End Note", nullptr},
    {20, "..", "0"},        {21, "..", nullptr},
};

QVariant textOrNull(const char* s) {
    return s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

void createTables(Database& db) {
    for (const TableDef& t : tables()) {
        if (!db.tableExists(t.name)) {
            db.run(createTableSql(t, db.dialect()));
            continue;
        }
        // An older database: add what is missing.
        const QStringList have = db.columns(t.name);
        for (const ColumnDef& c : t.columns) {
            if (have.contains(c.name.toLower())) continue;
            // SQLite cannot add a RowId column with ALTER TABLE, so the whole table is rebuilt
            // from its definition, which also brings every other missing column; that is why the
            // loop stops here.
            if (c.type == ColumnType::RowId && db.engine() == Engine::Sqlite) {
                rebuildSqliteTable(db, t.name);
                break;
            }
            db.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                       .arg(t.name, columnSql(c, db.dialect())));
        }
    }
}

void createViews(Database& db) {
    for (const ViewDef& v : supportViews())
        SaveQuery(db, v.name, v.sql);
    for (const ViewDef& v : upgradeViews())
        SaveQuery(db, v.name, v.sql);
}

void createIndexes(Database& db) {
    for (const QString& sql : indexStatements(db.dialect()))
        db.run(sql);
}

void createTriggers(Database& db) {
    if (db.engine() == Engine::Sqlite) {
        db.run(QStringLiteral("CREATE TRIGGER IF NOT EXISTS DevModels_Devices AFTER DELETE ON "
                              "DevModels BEGIN DELETE FROM Devices WHERE MdID = OLD.MdID; END"));
        // The trigram index behind the search of items by part of their name.
        db.run(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS DevicesFts USING fts5(PName, "
                              "content='Devices', content_rowid='RowID', tokenize='trigram')"));
        // These three triggers keep the external-content index in step with Devices on every
        // insert, delete, and change of PName or RowID.
        db.run(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS Devices_FtsInsert AFTER INSERT ON Devices BEGIN "
            "INSERT INTO DevicesFts(rowid, PName) VALUES (new.RowID, new.PName); END"));
        db.run(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS Devices_FtsDelete AFTER DELETE ON Devices BEGIN "
            "INSERT INTO DevicesFts(DevicesFts, rowid, PName) VALUES ('delete', old.RowID, "
            "old.PName); END"));
        db.run(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS Devices_FtsUpdate AFTER UPDATE OF PName, RowID ON "
            "Devices "
            "BEGIN INSERT INTO DevicesFts(DevicesFts, rowid, PName) VALUES ('delete', old.RowID, "
            "old.PName); INSERT INTO DevicesFts(rowid, PName) VALUES (new.RowID, new.PName); END"));
        // The triggers only see later changes, so the index is rebuilt from the rows already in
        // Devices; this also repairs it when the step runs again.
        db.run(QStringLiteral("INSERT INTO DevicesFts(DevicesFts) VALUES ('rebuild')"));
    } else {
        db.run(QStringLiteral("CREATE OR REPLACE FUNCTION devmodels_devices() RETURNS trigger "
                              "LANGUAGE plpgsql AS $$ BEGIN DELETE FROM Devices WHERE MdID = "
                              "OLD.MdID; RETURN OLD; END $$"));
        // Dropped and recreated because this CREATE TRIGGER has no IF NOT EXISTS, so a rerun would
        // otherwise fail on the existing trigger.
        db.run(QStringLiteral("DROP TRIGGER IF EXISTS DevModels_Devices ON DevModels"));
        db.run(QStringLiteral("CREATE TRIGGER DevModels_Devices AFTER DELETE ON DevModels FOR EACH "
                              "ROW EXECUTE FUNCTION devmodels_devices()"));
        // The trigram index is created only when pg_trgm is installed; without it, name searches
        // run without this index.
        if (db.run(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname='pg_trgm'")).next())
            db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS Devices_PName_Trgm ON Devices USING "
                                  "gin (PName gin_trgm_ops)"));
    }
}

void insertInfoRows(Database& db) {
    const QString insert =
        QStringLiteral("INSERT INTO Info (NBR, Vallu, Vallu2) VALUES (?, ?, ?) ON CONFLICT (NBR) "
                       "DO NOTHING");
    // DO NOTHING leaves settings already stored untouched, so rerunning the step never resets them
    // to these defaults.
    for (const InfoDefault& row : kInfoRows)
        db.run(insert, {row.nbr, textOrNull(row.vallu), textOrNull(row.vallu2)});
}

const std::vector<Step>& steps() {
    // Kept in ascending version order: currentVersion reads the last entry and ensureSchema
    // applies them from the front.
    static const std::vector<Step> all{
        {1,
         [](Database& db) {
             createTables(db);
             createViews(db);
             createIndexes(db);
             createTriggers(db);
             insertInfoRows(db);
         }},
    };
    return all;
}

void tryCreateTrigramExtension(Database& db) {
    if (db.engine() != Engine::Postgres) return;
    try {
        db.run(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    } catch (const DbError&) {
        // Without the extension name searches still work, by a full scan.
    }
}
} // namespace

int currentVersion() {
    return steps().back().version;
}

// A database without the version table, whether new or older than the table, reads as version 0,
// so every step runs on it.
int storedVersion(Database& db) {
    if (!db.tableExists(kVersionTable)) return 0;
    QSqlQuery q = db.run(QStringLiteral("SELECT MAX(Version) FROM %1").arg(kVersionTable));
    return q.next() ? q.value(0).toInt() : 0;
}

QString SchemaResult::summary() const {
    if (created) return QStringLiteral("created a new database (schema version %1)").arg(toVersion);
    if (fromVersion == toVersion)
        return QStringLiteral("the database is up to date (schema version %1)").arg(toVersion);
    return QStringLiteral("upgraded the database from schema version %1 to %2")
        .arg(fromVersion)
        .arg(toVersion);
}

SchemaResult ensureSchema(Database& db) {
    SchemaResult result;
    result.fromVersion = storedVersion(db);
    result.toVersion = currentVersion();
    if (result.fromVersion > currentVersion())
        throw NewerSchemaError(
            QStringLiteral("The database was written by a newer version of Cellstore (schema "
                           "version %1; this program knows up to %2). It was left untouched.")
                .arg(result.fromVersion)
                .arg(currentVersion()));
    // An up-to-date database is left untouched: no extension is created and no transaction is
    // opened.
    if (result.fromVersion == currentVersion()) return result;
    // Decided before any step creates Info, so it tells whether the tables existed at the start.
    result.created = !db.tableExists(QStringLiteral("Info"));
    tryCreateTrigramExtension(db);
    for (const Step& step : steps()) {
        // With a stored version of 0 and the single step 1, step 1 runs; a stored version of 1 has
        // already returned above.
        if (step.version <= result.fromVersion) continue;
        Transaction tx(db);
        step.apply(db);
        // The version is written inside the step's transaction, so a step that throws leaves the
        // old version stored and runs again next time.
        db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Version INTEGER NOT NULL)")
                   .arg(kVersionTable));
        db.run(QStringLiteral("DELETE FROM %1").arg(kVersionTable));
        db.run(QStringLiteral("INSERT INTO %1 (Version) VALUES (?)").arg(kVersionTable),
               {step.version});
        tx.commit();
    }
    return result;
}

// Only for tables that no foreign key points at (Devices and the ledgers): on
// SQLite, dropping a parent table would run its cascades.
void rebuildSqliteTable(Database& db, const QString& table) {
    const TableDef* def = findTable(table);
    if (!def) throw DbError(QStringLiteral("No definition for table %1.").arg(table));
    Transaction tx(db);
    // Only columns that both the old table and the definition have are copied; any other column of
    // the new table starts empty or with its default.
    const QStringList have = db.columns(table);
    QStringList common;
    for (const ColumnDef& c : def->columns)
        if (have.contains(c.name.toLower())) common << c.name;
    const QString temp = def->name + QStringLiteral("_rebuild");
    TableDef copy = *def;
    copy.name = temp;
    db.run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(temp));
    db.run(createTableSql(copy, db.dialect()));
    const QString cols = common.join(QLatin1Char(','));
    db.run(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(temp, cols, def->name));
    // Views name the table; they are recreated after the rebuild by the caller.
    QSqlQuery views = db.run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='view'"));
    QStringList viewNames;
    while (views.next())
        viewNames << views.value(0).toString();
    // Every view in the database is dropped, not only those that name this table.
    for (const QString& v : viewNames)
        db.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v));
    db.run(QStringLiteral("DROP TABLE %1").arg(def->name));
    db.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temp, def->name));
    tx.commit();
}

} // namespace cellstore::schema
