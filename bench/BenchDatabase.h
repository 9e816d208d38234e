#pragma once

#include "database/Database.h"

#include <QString>

#include <memory>

// The databases benchmarks run on.
namespace cellstore::bench {

// The size of a generated shop: CELLSTORE_BENCH_SCALE (default 1: 200,000
// handsets). Throws DbError for a value that is not a number in (0, 20].
double BenchScale();

// A private copy of the synthetic shop of that scale, for benchmarks that
// write: CELLSTORE_BENCH_DATABASE when set (used as it is), otherwise the
// cached file /tmp/cellstore-bench/shop-<scale>.db (generated when missing)
// copied to `copyPath`, so that other runs reading the cached shop are not
// disturbed.
std::unique_ptr<Database> OpenWritableShop(const QString& copyPath);

} // namespace cellstore::bench
