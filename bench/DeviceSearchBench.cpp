// The device search on the synthetic shop: one handset traced by IMEI
// through the four documents (the grids' first pages, the quantity status,
// the exchanges, the warranty and the history), and "Other" with no box
// ticked over the 90 days the screen opens with (every line of the period).
//
//   CELLSTORE_BENCH_SCALE       share of the row counts (default 1)
//   CELLSTORE_BENCH_DATABASE    a shop to use instead of the cached one
//   CELLSTORE_BENCH_ITERATIONS  a fixed number of iterations
#include "BenchDatabase.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "reports/DeviceSearch.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

std::unique_ptr<Database> shop;
QDate lastDay;
QString soldImei; // a handset bought and sold

void chooseHandset(Database& db) {
    QSqlQuery q = db.run(QStringLiteral("SELECT MAX(Dat) FROM InvM"));
    if (q.next()) lastDay = dayOf(q.value(0));
    q = db.run(QStringLiteral("SELECT IME1 FROM Invoice WHERE IME1 <> '' ORDER BY InvNo DESC, SNO "
                              "LIMIT 1"));
    if (q.next()) soldImei = q.value(0).toString().trimmed();
}

void run(benchmark::State& state, bool byImei) {
    ScriptedDialogs dialogs;
    const FixedClock clock{QDateTime(lastDay, QTime(12, 0))};
    DeviceSearch search(*shop, dialogs, clock, true);
    search.open();
    search.criteria().byImei = byImei;
    search.criteria().imei = soldImei;
    for (auto _ : state)
        if (!search.search()) state.SkipWithError("the search failed");
    state.counters["purchased"] = double(search.status().purchased.roundedWhole());
    state.counters["sold"] = double(search.status().sold.roundedWhole());
    state.counters["history"] = double(search.history().size());
}

void DeviceSearchByImei(benchmark::State& state) {
    run(state, true);
}

void DeviceSearchOther90Days(benchmark::State& state) {
    run(state, false);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        shop = bench::OpenNamedShop();
        if (!shop) shop = bench::OpenBenchFile(bench::CachedShopFile(), false);
        chooseHandset(*shop);
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_device_search: %s\n", qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr, "IMEI %s, last day %s\n", qPrintable(soldImei),
                 qPrintable(lastDay.toString(Qt::ISODate)));
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    for (auto* b :
         {benchmark::RegisterBenchmark("DeviceSearchByImei", DeviceSearchByImei),
          benchmark::RegisterBenchmark("DeviceSearchOther90Days", DeviceSearchOther90Days)}) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (iterations > 0) b->Iterations(iterations);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop.reset();
    return 0;
}
