/*
 * Keeps the administrator password hash in the Info table and checks typed passwords against it.
 * Seeding writes the default password's hash when the row is missing or its value is null or
 * empty. Verifying seeds first, so a fresh database accepts the default password. Storing
 * overwrites the row through the dialect's upsert.
 */
#include "shell/AdminPassword.h"

#include "database/Dialect.h"
#include "database/InfoSettings.h"
#include "shell/Passwords.h"
#include "shell/ShellSettings.h"

#include <QSqlQuery>

#include <optional>

namespace cellstore {

namespace {
// The stored hash; nothing when its row is missing.
std::optional<QString> storedHash(Database& db) {
    QSqlQuery q =
        db.run(QStringLiteral("SELECT Vallu2 FROM Info WHERE NBR=?"), {info::kAdminPassword});
    if (!q.next()) return std::nullopt;
    // A null column reads as an empty text, so seeding treats null and '' alike.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}
QString defaultHash() {
    return HashPassword(settings::initialAdminPassword());
}
} // namespace

void SeedAdminPassword(Database& db) {
    const std::optional<QString> stored = storedHash(db);
    // A missing row is inserted; an empty one is updated. A row that already holds a hash is left
    // as it is.
    if (!stored)
        db.run(QStringLiteral("INSERT INTO Info (NBR, Vallu2) VALUES (?, ?)"),
               {info::kAdminPassword, defaultHash()});
    else if (stored->isEmpty())
        db.run(QStringLiteral(
                   "UPDATE Info SET Vallu2=? WHERE NBR=? AND (Vallu2 IS NULL OR Vallu2='')"),
               {defaultHash(), info::kAdminPassword});
}

bool VerifyAdminPassword(Database& db, const QString& typed) {
    SeedAdminPassword(db);
    // value_or gives an empty hash if the row is still absent after seeding.
    return VerifyPassword(storedHash(db).value_or(QString()), typed.trimmed());
}

void StoreAdminPassword(Database& db, const QString& password) {
    db.run(Dialect::upsert(QStringLiteral("Info"), {QStringLiteral("NBR")},
                           {QStringLiteral("Vallu2")}),
           {info::kAdminPassword, HashPassword(password.trimmed())});
}

} // namespace cellstore
