/*
 * Brings an older database up to the current tables and views, once per database. UpgradeCheck
 * reads the done marker in Info and, when it is 0, runs RunUpgradeSteps. Each step runs in a
 * transaction of its own: dropping an old key, adding missing columns, copying IMEIs into document
 * lines, recreating views, defaulting contact texts and filling invoice totals. The last step
 * writes the marker, so a later check skips the whole upgrade.
 */
#include "app/DataUpdate.h"

#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "database/schema/Schema.h"
#include "database/schema/Views.h"

#include <QSqlQuery>

#include <functional>

namespace cellstore {

namespace {
const QStringList kLineTables{QStringLiteral("Invoice"), QStringLiteral("Purchase"),
                              QStringLiteral("InvoiceR"), QStringLiteral("PReturn")};

// Each definition's first word is its column name, lowercased before the check: "IME1 VARCHAR(20)"
// looks for "ime1". A column already there is left alone, so the step can run again.
void addMissingColumns(Database& db, const QString& table, const QStringList& definitions) {
    const QStringList have = db.columns(table);
    for (const QString& def : definitions) {
        const QString name = def.section(QLatin1Char(' '), 0, 0);
        if (!have.contains(name.toLower()))
            db.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, def));
    }
}

// Drops the relationship from Devices to Category that older databases carry.
void dropDeviceCategoryKey(Database& db) {
    // SQLite has no way to drop a single constraint, so the table is rebuilt when such a key is
    // found. The query is finished first so that its statement is released before the rebuild.
    if (db.engine() == Engine::Sqlite) {
        QSqlQuery q = db.run(QStringLiteral("SELECT 1 FROM pragma_foreign_key_list('Devices') "
                                            "WHERE lower(\"table\")='category'"));
        if (q.next()) {
            q.finish();
            schema::rebuildSqliteTable(db, QStringLiteral("Devices"));
        }
        return;
    }
    QSqlQuery q = db.run(QStringLiteral(
        "SELECT c.conname FROM pg_constraint c JOIN pg_class t ON t.oid=c.conrelid "
        "JOIN pg_class r ON r.oid=c.confrelid JOIN pg_namespace n ON n.oid=t.relnamespace "
        "WHERE c.contype='f' AND t.relkind='r' AND lower(t.relname)='devices' "
        "AND lower(r.relname)='category' AND position('_' in c.conname) > 0 "
        "AND n.nspname=current_schema()"));
    // All names are collected before any is dropped, so the result is not read while the table
    // changes. A double quote inside a name is doubled to keep the quoted identifier whole.
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    for (const QString& name : names) {
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        db.run(QStringLiteral("ALTER TABLE Devices DROP CONSTRAINT \"%1\"").arg(quoted));
    }
}

// Gives lines that have no IMEIs yet the first two IMEIs of their device.
// Lines that already carry IMEIs keep them: they record the handset as it was
// when the line was written.
void copyDeviceImeis(Database& db, const QString& table) {
    // The EXISTS test leaves lines whose device is no longer in Devices untouched.
    db.run(QStringLiteral(
               "UPDATE %1 SET IME1 = (SELECT Devices.IME1 FROM Devices WHERE Devices.RNDT = "
               "%1.RNDT), IME2 = (SELECT Devices.IME2 FROM Devices WHERE Devices.RNDT = %1.RNDT) "
               "WHERE IME1 IS NULL AND IME2 IS NULL AND EXISTS (SELECT 1 FROM Devices WHERE "
               "Devices.RNDT = %1.RNDT)")
               .arg(table));
}

void fillInvoiceTotals(Database& db) {
    // Picks the first ledger row, by SNO, with LOC 1 for the invoice number; %1 becomes the column
    // to read.
    const QString ledger = QStringLiteral(
        "(SELECT CustAcc.%1 FROM CustAcc WHERE CustAcc.RefNo = InvM.InvNo AND CustAcc.LOC = 1 "
        "ORDER BY CustAcc.SNO LIMIT 1)");
    // Only invoices whose BillTot is null or 0 are filled, so a second run leaves filled ones
    // alone. An invoice with no ledger row gets 0 for both values.
    db.run(QStringLiteral("UPDATE InvM SET BillTot = COALESCE(%1, 0), Rec = COALESCE(%2, 0), "
                          "PrevBal = 0 WHERE BillTot IS NULL OR BillTot = 0")
               .arg(ledger.arg(QStringLiteral("BillTot")), ledger.arg(QStringLiteral("AmtRec"))));
}

void recreateViews(Database& db) {
    // The views the others rest on come first; a failure ends this step.
    for (const schema::ViewDef& v : schema::supportViews())
        if (!db.viewExists(v.name)) SaveQuery(db, v.name, v.sql);
    // Upgrade views are saved on every run, support views only when they are missing.
    for (const schema::ViewDef& v : schema::upgradeViews())
        SaveQuery(db, v.name, v.sql);
}
} // namespace

QList<int> RunUpgradeSteps(Database& db) {
    const QString money = db.dialect().typeName(ColumnType::Money);
    const QString text20 = db.dialect().typeName(ColumnType::Text20);
    const QStringList imeiColumns{QStringLiteral("IME1 ") + text20,
                                  QStringLiteral("IME2 ") + text20};
    // The order matters: the IMEI columns are added before they are filled, and InvM's columns
    // before fillInvoiceTotals writes them. A failed column step makes its later fill step fail
    // too.
    std::vector<std::function<void()>> steps{
        [&] { dropDeviceCategoryKey(db); },
        [&] { addMissingColumns(db, kLineTables[0], imeiColumns); },
        [&] { addMissingColumns(db, kLineTables[1], imeiColumns); },
        [&] { addMissingColumns(db, kLineTables[2], imeiColumns); },
        [&] { addMissingColumns(db, kLineTables[3], imeiColumns); },
        [&] { copyDeviceImeis(db, kLineTables[0]); },
        [&] { copyDeviceImeis(db, kLineTables[2]); },
        [&] { copyDeviceImeis(db, kLineTables[1]); },
        [&] { copyDeviceImeis(db, kLineTables[3]); },
        [&] { recreateViews(db); },
        [&] { DefaultInfoText(db, info::kBusinessContact2, QStringLiteral("..")); },
        [&] { DefaultInfoText(db, info::kBusinessContact3, QStringLiteral("..")); },
        [&] {
            addMissingColumns(db, QStringLiteral("InvM"),
                              {QStringLiteral("PrevBal ") + money,
                               QStringLiteral("BillTot ") + money, QStringLiteral("Rec ") + money});
        },
        [&] { fillInvoiceTotals(db); },
        [&] { SetInfoNumber(db, info::kDataUpdateDone, 1); },
    };
    QList<int> failed;
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            Transaction tx(db);
            steps[i]();
            tx.commit();
        } catch (const DbError&) {
            // Step numbers count from 1.
            failed << static_cast<int>(i + 1);
        }
    }
    return failed;
}

bool UpgradeCheck(Database& db) {
    DefaultInfoNumber(db, info::kDataUpdateDone, 0);
    const QVariant marker = ReadValue(db, QStringLiteral("Info"), QStringLiteral("Vallu2"),
                                      Where(QStringLiteral("NBR=?"), {info::kDataUpdateDone}));
    // The marker is trimmed text read as a number. Empty or non-numeric text gives 0, so the
    // upgrade runs; "1" skips it.
    if (marker.toString().trimmed().toDouble() != 0.0) return false;
    // Returns true whenever the steps ran, even if some failed; their numbers are dropped here.
    RunUpgradeSteps(db);
    return true;
}

} // namespace cellstore
