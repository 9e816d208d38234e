#include "BenchDatabase.h"

#include "maintenance/shopgen/ShopGenerator.h"

#include "database/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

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
    if (shopgen::ReadShopFacts(db).devices > 0) return;
    const shopgen::ShopSize size = shopgen::ShopSize::scaled(scale);
    std::fprintf(stderr, "Generating %s ...\n", qPrintable(size.describe()));
    shopgen::GenerateShop(db, size);
}
} // namespace

std::unique_ptr<Database> OpenBenchFile(const QString& file, bool create) {
    DatabaseLocation location;
    location.filePath = file;
    return Database::open(location, create);
}

std::unique_ptr<Database> OpenNamedShop() {
    const QString named = qEnvironmentVariable("CELLSTORE_BENCH_DATABASE");
    if (named.isEmpty()) return nullptr;
    QString error;
    const auto location = DatabaseLocation::parse(named, &error);
    if (!location) throw DbError(error);
    auto db = Database::open(*location, /*create=*/true);
    fillWhenEmpty(*db, BenchScale());
    return db;
}

QString CachedShopFile() {
    const double scale = BenchScale();
    const QString folder = QStringLiteral("/tmp/cellstore-bench");
    // The name carries the generator's revision: raise it when the shop it
    // writes changes, so that older cached shops are not used.
    constexpr int kRevision = 2;
    const QString cached =
        QStringLiteral("%1/shop-%2-r%3.db").arg(folder, QString::number(scale)).arg(kRevision);
    QDir().mkpath(folder);
    // Programs run side by side (ctest -j) wait for the one generating the shop.
    QLockFile lock(cached + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw DbError(QStringLiteral("Cannot lock %1.").arg(cached));
    if (!QFile::exists(cached)) {
        // Generated under another name and renamed when complete, so an
        // interrupted run never leaves half a shop behind.
        const QString part = cached + QStringLiteral(".part");
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(part + suffix);
        fillWhenEmpty(*OpenBenchFile(part, true), scale);
        if (!QFile::rename(part, cached))
            throw DbError(QStringLiteral("Cannot rename %1 to %2.").arg(part, cached));
    }
    // The cached shop may predate the program's latest schema steps.
    schema::ensureSchema(*OpenBenchFile(cached, false));
    return cached;
}

std::unique_ptr<Database> OpenWritableShop(const QString& copyPath) {
    if (auto named = OpenNamedShop()) return named;
    const QString cached = CachedShopFile();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copyPath + suffix);
    {
        // VACUUM INTO only reads the cached shop and leaves a copy without a
        // write-ahead log of its own.
        auto source = OpenBenchFile(cached, false);
        source->run(QStringLiteral("VACUUM INTO ?"), {copyPath});
    }
    return OpenBenchFile(copyPath, false);
}

} // namespace cellstore::bench
