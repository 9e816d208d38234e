#pragma once

#include "database/Database.h"
#include "database/schema/Schema.h"

#include <QString>

#include <memory>

namespace cellstore {

// Why the program cannot start: a text that names the database and the reason.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct OpenedDatabase {
    std::unique_ptr<Database> db;
    schema::SchemaResult schema;
    QString networkFileSystem; // "NFS", "SMB/CIFS" or empty
};

// Opens the shop's database and brings its schema up to date. The default
// database and any database under --init-database are created when missing;
// a named file that does not exist is an error (nothing is created).
// Throws StartupError.
OpenedDatabase openShopDatabase(const DatabaseLocation& location, bool isDefault, bool create);

// The program must be able to write its database and its data folders; this
// is what "running as administrator" stood for. Returns false when it cannot.
bool canWriteDataPlaces(const DatabaseLocation& location);

} // namespace cellstore
