#pragma once

#include <QString>

#include <optional>

namespace cellstore {

enum class Engine { Sqlite, Postgres };

// Where the shop's database lives: an SQLite file, or a PostgreSQL database
// named by a postgresql:// address (the form several counters share).
struct DatabaseLocation {
    Engine engine = Engine::Sqlite;
    QString filePath; // SQLite
    QString user;     // PostgreSQL
    QString password; // PostgreSQL; never shown (see describe())
    QString host;
    int port = 5432;
    QString name;
    QString options; // extra libpq connection options, "key=value;key=value"

    // Parses a --database value: a postgresql:// (or postgres://) address, or a file path.
    // Returns nothing and sets *error for an address that cannot be read.
    static std::optional<DatabaseLocation> parse(const QString& text, QString* error = nullptr);
    // The default: DataBase/Cellstore.db in the user's data folder.
    static DatabaseLocation defaultLocation();

    // How messages name the database: the file path, or the address without its password.
    QString describe() const;
};

} // namespace cellstore
