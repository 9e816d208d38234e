#include "database/DatabaseLocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace cellstore {

std::optional<DatabaseLocation> DatabaseLocation::parse(const QString& text, QString* error) {
    // Spaces around the value are dropped, so they neither hide the address's start nor become
    // part of a file path.
    const QString t = text.trimmed();
    DatabaseLocation loc;
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        // The path "/shop" gives the name "shop"; a bare "/" gives an empty name and "/a/b" gives
        // "a/b", and both are refused below.
        const QString dbName = url.path().mid(1);
        if (!url.isValid() || dbName.isEmpty() || dbName.contains(QLatin1Char('/'))) {
            if (error)
                *error = QStringLiteral("The database address is not of the form "
                                        "postgresql://user@host:port/name.");
            return std::nullopt;
        }
        loc.engine = Engine::Postgres;
        loc.user = url.userName();
        loc.password = url.password();
        // An address without a host or a port means localhost on 5432.
        loc.host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
        loc.port = url.port(5432);
        loc.name = dbName;
        QStringList opts;
        // The query "?sslmode=require&connect_timeout=5" becomes
        // "sslmode=require;connect_timeout=5".
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        for (const auto& [key, value] : items)
            opts << key + QLatin1Char('=') + value;
        loc.options = opts.join(QLatin1Char(';'));
        return loc;
    }
    if (t.isEmpty()) {
        if (error) *error = QStringLiteral("No database was named.");
        return std::nullopt;
    }
    loc.engine = Engine::Sqlite;
    // Relative paths resolve against the current folder, and "." and ".." are folded, so
    // "data/../shop.db" run from "/srv" becomes "/srv/shop.db".
    loc.filePath = QDir::cleanPath(QDir::current().absoluteFilePath(t));
    return loc;
}

DatabaseLocation DatabaseLocation::defaultLocation() {
    DatabaseLocation loc;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The engine keeps its member default, SQLite.
    loc.filePath = QDir::cleanPath(base + QStringLiteral("/DataBase/Cellstore.db"));
    return loc;
}

QString DatabaseLocation::describe() const {
    if (engine == Engine::Sqlite) return filePath;
    QString text = QStringLiteral("postgresql://");
    // The password is never added, and the port is always written out, even when it is 5432.
    if (!user.isEmpty()) text += user + QLatin1Char('@');
    return text + host + QLatin1Char(':') + QString::number(port) + QLatin1Char('/') + name;
}

} // namespace cellstore
