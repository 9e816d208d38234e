/*
 * Replaces SQLite's lower() and upper() on one connection with functions that change case through
 * QString, so letters outside A-Z are folded too. registerSqliteFunctions reaches the raw sqlite3
 * handle through the Qt driver and returns without registering anything when the connection is not
 * SQLite or has no handle.
 */
#include "database/SqliteFunctions.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace cellstore {

namespace {
template <bool Upper> void foldCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (Upper ? s.toUpper() : s.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the result, which is needed because the buffer of out is
    // freed when the function returns.
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}
} // namespace

void registerSqliteFunctions(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    // Only the SQLite driver hands out a handle of this type name, so other engines keep their own
    // lower() and upper().
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    if (!handle) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "lower", 1, flags, nullptr, &foldCase<false>, nullptr, nullptr);
    sqlite3_create_function(handle, "upper", 1, flags, nullptr, &foldCase<true>, nullptr, nullptr);
}

} // namespace cellstore
