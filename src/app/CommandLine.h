#pragma once

#include "database/DatabaseLocation.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cellstore {

struct CommandLine {
    std::optional<DatabaseLocation> database; // nothing: the default database
    bool initDatabase = false;
    bool sampleShop = false; // with initDatabase: fill the new database with a sample shop
    bool showVersion = false;
    bool showHelp = false;
    QStringList command; // a command word and its arguments (e.g. "report NAME ...")
    QString error;       // set when the arguments cannot be read
};

// Reads the program's arguments (without the program name). `environmentDatabase`
// is CELLSTORE_DATABASE; --database wins over it.
CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentDatabase);

QString usageText();

} // namespace cellstore
