#pragma once

#include "database/Database.h"

#include <QString>

#include <memory>

// The databases benchmarks run on.
namespace cellstore::bench {

// The size of a generated shop: CELLSTORE_BENCH_SCALE (default 1: 200,000
// handsets). Throws DbError for a value that is not a number in (0, 20].
double BenchScale();

// An SQLite file of the benchmarks.
std::unique_ptr<Database> OpenBenchFile(const QString& file, bool create);

// The shop named by CELLSTORE_BENCH_DATABASE (an SQLite file or a
// postgresql:// address), filled when empty; null when the variable is unset.
std::unique_ptr<Database> OpenNamedShop();

// The cached synthetic shop of the benchmark scale,
// /tmp/cellstore-bench/shop-<scale>-r<revision>.db: generated when missing, brought up to
// the program's schema, and returned as a path.
QString CachedShopFile();

// A private copy of the synthetic shop of that scale, for benchmarks that
// write: CELLSTORE_BENCH_DATABASE when set (used as it is), otherwise the
// cached file /tmp/cellstore-bench/shop-<scale>-r<revision>.db (generated when missing)
// copied to `copyPath`, so that other runs reading the cached shop are not
// disturbed.
std::unique_ptr<Database> OpenWritableShop(const QString& copyPath);

} // namespace cellstore::bench
