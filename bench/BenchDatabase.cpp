#include "BenchDatabase.h"

#include "ShopGenerator.h"

#include "database/schema/Schema.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace cellstore::bench {

double BenchScale() {
    bool ok = false;
    const double scale =
        qEnvironmentVariable("CELLSTORE_BENCH_SCALE", QStringLiteral("1")).toDouble(&ok);
    if (!ok || scale <= 0 || scale > 20)
        throw DbError(QStringLiteral("CELLSTORE_BENCH_SCALE takes a number above 0 (at most 20)."));
    return scale;
}

namespace {
void fillWhenEmpty(Database& db, double scale) {
    schema::ensureSchema(db);
    if (ReadShopFacts(db).devices > 0) return;
    const ShopSize size = ShopSize::scaled(scale);
    std::fprintf(stderr, "Generating %s ...\n", qPrintable(size.describe()));
    GenerateShop(db, size);
}

std::unique_ptr<Database> openFile(const QString& file, bool create) {
    DatabaseLocation location;
    location.filePath = file;
    return Database::open(location, create);
}
} // namespace

std::unique_ptr<Database> OpenWritableShop(const QString& copyPath) {
    const double scale = BenchScale();
    const QString named = qEnvironmentVariable("CELLSTORE_BENCH_DATABASE");
    if (!named.isEmpty()) {
        QString error;
        const auto location = DatabaseLocation::parse(named, &error);
        if (!location) throw DbError(error);
        auto db = Database::open(*location, /*create=*/true);
        fillWhenEmpty(*db, scale);
        return db;
    }
    const QString folder = QStringLiteral("/tmp/cellstore-bench");
    const QString cached = QStringLiteral("%1/shop-%2.db").arg(folder, QString::number(scale));
    if (!QFile::exists(cached)) {
        // Generated under another name and renamed when complete.
        const QString part = cached + QStringLiteral(".part");
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(part + suffix);
        QDir().mkpath(folder);
        fillWhenEmpty(*openFile(part, true), scale);
        if (!QFile::rename(part, cached))
            throw DbError(QStringLiteral("Cannot rename %1 to %2.").arg(part, cached));
    }
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copyPath + suffix);
    if (!QFile::copy(cached, copyPath))
        throw DbError(QStringLiteral("Cannot copy %1 to %2.").arg(cached, copyPath));
    // The cached shop may predate the program's latest schema steps.
    auto db = openFile(copyPath, false);
    schema::ensureSchema(*db);
    return db;
}

} // namespace cellstore::bench
