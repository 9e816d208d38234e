/*
 * Turns the program's argument list into a CommandLine and builds the usage text. parseCommandLine
 * walks the arguments once, left to right, and stops at the first error. The database text starts
 * as the environment value, and a later --database replaces it; it is parsed into a
 * DatabaseLocation only after the walk. Everything from the first bare word on is kept as the
 * command.
 */
#include "app/CommandLine.h"

namespace cellstore {

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentDatabase) {
    CommandLine cl;
    // A blank or whitespace-only environment value counts as unset, so without --database the
    // location stays empty and the default database is used.
    QString databaseText = environmentDatabase.trimmed();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Once a command word has been seen, every later argument goes to the command as it
        // stands, even one that looks like an option: in "report X --pdf out.pdf" the --pdf
        // belongs to the report, not to the program.
        if (!cl.command.isEmpty()) {
            cl.command << a;
        } else if (a == QLatin1String("--database") || a == QLatin1String("-d")) {
            // "--database" as the last argument has no value to take, so the parse stops there
            // with an error.
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("--database needs a file or a postgresql:// address.");
                return cl;
            }
            databaseText = arguments[++i];
        } else if (a.startsWith(QLatin1String("--database="))) {
            // Skips the 11 characters of "--database=", so "--database=shop.db" gives "shop.db";
            // "--database=" alone leaves an empty text, which falls back to the default.
            databaseText = a.mid(11);
        } else if (a == QLatin1String("--init-database")) {
            cl.initDatabase = true;
        } else if (a == QLatin1String("--sample-shop")) {
            cl.sampleShop = true;
        } else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            cl.showVersion = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl.showHelp = true;
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Options Qt itself understands (-platform, -style ...) are left to it.
            if (a == QLatin1String("-platform") || a == QLatin1String("-style") ||
                a == QLatin1String("-display") || a == QLatin1String("-qwindowgeometry"))
                ++i;
            else if (!a.startsWith(QLatin1String("-platform")) &&
                     !a.startsWith(QLatin1String("-style"))) {
                cl.error = QStringLiteral("Unknown option %1.").arg(a);
                return cl;
            }
        } else {
            cl.command << a;
        }
    }
    // Checked after the whole walk, so the two options may come in either order.
    if (cl.sampleShop && !cl.initDatabase) {
        cl.error = QStringLiteral("--sample-shop goes with --init-database.");
        return cl;
    }
    if (!databaseText.isEmpty()) {
        QString error;
        // Parsed once, after the loop, so when --database is given twice the last one counts.
        cl.database = DatabaseLocation::parse(databaseText, &error);
        if (!cl.database) cl.error = error;
    }
    return cl;
}

QString usageText() {
    return QStringLiteral(
        "Usage: cellstore [options]\n"
        "       cellstore [options] report NAME [--param KEY=VALUE ...]\n"
        "                                  (--pdf FILE | --csv FILE | --xlsx FILE)\n"
        "       cellstore report --list     print every report with its parameters\n"
        "       cellstore [options] backup [--to DIR]\n"
        "       cellstore [options] check\n"
        "       cellstore [options] restore FILE\n"
        "\n"
        "Options:\n"
        "  --database FILE             use this SQLite database file\n"
        "  --database postgresql://user@host:port/name\n"
        "                              use a PostgreSQL database (several counters)\n"
        "                              (default: $CELLSTORE_DATABASE, else the data folder's\n"
        "                              DataBase/Cellstore.db)\n"
        "  --init-database             create the database or upgrade it, then exit\n"
        "  --init-database --sample-shop\n"
        "                              fill a new database with a month of a small shop to\n"
        "                              try the program on (user demo, password demo)\n"
        "  --version                   print the version and exit\n"
        "  --help                      print this text and exit\n"
        "\n"
        "Commands:\n"
        "  report NAME ...             render a report to PDF or CSV\n"
        "  backup [--to DIR]           write today's verified copy (dd-MMM-yyyy.db, or .dump on\n"
        "                              PostgreSQL) into DIR or the chosen copy folder; copies\n"
        "                              older than a week go\n"
        "  check                       check the database's integrity, documents, stock and\n"
        "                              ledgers; exit 1 listing what is wrong\n"
        "  restore FILE                put an SQLite copy back, keeping the replaced file beside\n"
        "                              it\n");
}

} // namespace cellstore
