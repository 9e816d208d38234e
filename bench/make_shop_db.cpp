// make_shop_db --database FILE|postgresql://... [--scale 0.1] [--seed N]
//
// Creates a synthetic shop database for trying the program or measuring it
// by hand: the full-size shop (scale 1) has 200,000 handsets, 5,000
// accessories, 30,000 documents with 300,000 lines, 2,000 customers and 100
// suppliers. The database must not hold a shop yet.
#include "maintenance/shopgen/ShopGenerator.h"

#include "database/schema/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace cellstore;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("make_shop_db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a synthetic shop database."));
    parser.addHelpOption();
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("The database: a file path or a postgresql:// address."),
        QStringLiteral("location"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Size relative to the full shop (default 1)."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the generator (default 20240601)."),
                                  QStringLiteral("number"), QStringLiteral("20240601"));
    parser.addOptions({database, scale, seed});
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    if (!parser.isSet(database)) {
        err << "make_shop_db: --database is required\n";
        return 2;
    }
    bool scaleOk = false, seedOk = false;
    const double factor = parser.value(scale).toDouble(&scaleOk);
    const uint seedValue = parser.value(seed).toUInt(&seedOk);
    if (!scaleOk || factor <= 0 || factor > 20 || !seedOk) {
        err << "make_shop_db: --scale takes a number above 0 (at most 20), --seed a whole "
               "number\n";
        return 2;
    }
    QString error;
    const auto location = DatabaseLocation::parse(parser.value(database), &error);
    if (!location) {
        err << "make_shop_db: " << error << '\n';
        return 2;
    }
    try {
        auto db = Database::open(*location, /*create=*/true);
        schema::ensureSchema(*db);
        if (shopgen::ReadShopFacts(*db).devices > 0) {
            err << "make_shop_db: " << location->describe()
                << " already holds items; name a new or empty database\n";
            return 1;
        }
        const shopgen::ShopSize size = shopgen::ShopSize::scaled(factor);
        out << "Generating " << size.describe() << " into " << location->describe() << '\n';
        out.flush();
        QElapsedTimer timer;
        timer.start();
        const shopgen::ShopFacts facts = shopgen::GenerateShop(*db, size, seedValue);
        out << "Wrote " << facts.describe() << " in " << timer.elapsed() / 1000.0 << " s\n";
    } catch (const DbError& e) {
        err << "make_shop_db: " << e.text() << '\n';
        return 1;
    }
    return 0;
}
