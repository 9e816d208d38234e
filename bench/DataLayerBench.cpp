// The data layer on a shop of realistic size: stock recomputation, IMEI and
// key lookups, name search, document numbers and a long customer ledger.
//
//   CELLSTORE_BENCH_DATABASE  an SQLite file or a postgresql:// address; an
//                             empty database is filled first. Default: a file
//                             under /tmp/cellstore-bench/ per scale, made when missing.
//   CELLSTORE_BENCH_SCALE     size of a generated shop (default 1: 200,000 handsets).
//
// The shop is generated before any measurement and never inside a timed loop.
#include "BenchDatabase.h"
#include "maintenance/shopgen/ShopGenerator.h"

#include "database/Operations.h"
#include "database/Recalc.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

struct Shop {
    std::unique_ptr<Database> db;
    QStringList invoiceItems; // the items of one invoice with 10 lines
    QStringList imeis;        // IMEIs of handsets in stock (first and second ones)
    QStringList keys;         // item keys of handsets in stock
    QString namePart;         // part of a model name
    QString serverStat; // PostgreSQL: /proc/<pid>/schedstat of this connection's server process
    shopgen::ShopFacts facts;
};

Shop* shop = nullptr;

void note(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

std::unique_ptr<Database> openShopDatabase() {
    if (auto named = bench::OpenNamedShop()) return named;
    return bench::OpenBenchFile(bench::CachedShopFile(), false);
}

std::unique_ptr<Shop> openShop() {
    auto s = std::make_unique<Shop>();
    s->db = openShopDatabase();
    Database& db = *s->db;
    s->facts = shopgen::ReadShopFacts(db);
    if (db.engine() == Engine::Postgres) {
        QSqlQuery pid = db.run(QStringLiteral("SELECT pg_backend_pid()"));
        const QString stat =
            QStringLiteral("/proc/%1/schedstat").arg(pid.next() ? pid.value(0).toLongLong() : 0);
        if (QFile::exists(stat)) s->serverStat = stat;
    }
    const QStringList tenLines =
        ReadColumn(db, QStringLiteral("SELECT InvNo FROM Invoice GROUP BY InvNo "
                                      "HAVING COUNT(*) = 10 ORDER BY InvNo"));
    if (tenLines.isEmpty()) throw DbError(QStringLiteral("The shop has no invoice of 10 lines."));
    s->invoiceItems =
        ReadColumn(db, QStringLiteral("SELECT RNDT FROM Invoice WHERE InvNo=? ORDER BY SNO"),
                   {tenLines.first().toLongLong()});

    // 256 handsets in stock spread over the whole table; every other one is
    // looked up by its second IMEI where it has one.
    QSqlQuery q = db.run(QStringLiteral("SELECT RNDT, IME1, IME2 FROM Devices WHERE ITM=0 AND "
                                        "Qty>0 ORDER BY RowID"));
    struct Handset {
        QString key, ime1, ime2;
    };
    std::vector<Handset> inStock;
    while (q.next())
        inStock.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    if (inStock.empty()) throw DbError(QStringLiteral("The shop has no handset in stock."));
    const size_t samples = std::min<size_t>(256, inStock.size());
    for (size_t i = 0; i < samples; ++i) {
        const Handset& h = inStock[i * inStock.size() / samples];
        s->keys << h.key;
        s->imeis << ((i % 2 == 1 && !h.ime2.isEmpty()) ? h.ime2 : h.ime1);
    }

    s->namePart = QStringLiteral("A15");
    if (CountRows(db, QStringLiteral("Devices"),
                  Where(db.dialect().deviceNameContains(),
                        {Dialect::containsPattern(s->namePart)})) == 0) {
        // A very small shop may lack that model: take the model word of any handset.
        const QString name = ReadValue(db, QStringLiteral("Devices"), QStringLiteral("PName"),
                                       Where(QStringLiteral("RNDT=?"), {s->keys.first()}))
                                 .toString();
        s->namePart = name.section(QLatin1Char(' '), 1, 1);
    }
    return s;
}

Database& db() {
    return *shop->db;
}

// Reads every row of a query, as a screen filling a grid would.
int readAll(const QString& sql, const QVariantList& values) {
    QSqlQuery q = db().run(sql, values);
    int rows = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        ++rows;
    }
    return rows;
}

const QString& nextOf(const QStringList& list, size_t& i) {
    return list[static_cast<qsizetype>(i++ % static_cast<size_t>(list.size()))];
}

// The CPU time the PostgreSQL server spends for this connection, read from
// the scheduler's account of its process (a server on this machine only).
// Wall times hide it under the machine's load and the round trips.
class ServerTime {
public:
    explicit ServerTime(benchmark::State& state) : state_(state), start_(read()) {}
    ~ServerTime() {
        if (start_ < 0) return;
        state_.counters["server_ms"] =
            benchmark::Counter((read() - start_) * 1e3, benchmark::Counter::kAvgIterations);
    }
    // Leaves out what runs between pause() and resume() (the set-up of an iteration).
    void pause() { pausedAt_ = read(); }
    void resume() { start_ += read() - pausedAt_; }
    ServerTime(const ServerTime&) = delete;
    ServerTime& operator=(const ServerTime&) = delete;

private:
    static double read() {
        if (shop->serverStat.isEmpty()) return -1;
        QFile f(shop->serverStat);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        return f.readLine().split(' ').value(0).toDouble() / 1e9; // nanoseconds on the CPU
    }
    benchmark::State& state_;
    double start_;
    double pausedAt_ = 0;
};

// ---- stock quantities

void BM_RecalcStockAll(benchmark::State& state) {
    ServerTime server(state);
    for (auto _ : state)
        RecalcStockQty(db());
}

void BM_RecalcStockOfInvoice(benchmark::State& state) {
    ServerTime server(state);
    for (auto _ : state)
        RecalcStockQty(db(), shop->invoiceItems);
    state.counters["items"] = static_cast<double>(shop->invoiceItems.size());
}

// ---- handset lookups: by IMEI against the lookup by item key

void BM_ImeiInStock(benchmark::State& state) {
    ServerTime server(state);
    size_t i = 0;
    int found = 0;
    for (auto _ : state)
        found += ImeiInStock(db(), nextOf(shop->imeis, i)) ? 1 : 0;
    if (static_cast<size_t>(found) != i) state.SkipWithError("an IMEI in stock was not found");
}

void BM_InStockByKey(benchmark::State& state) {
    ServerTime server(state);
    size_t i = 0;
    int found = 0;
    for (auto _ : state)
        found += CountRows(db(), QStringLiteral("Devices"),
                           Where(QStringLiteral("RNDT=? AND Qty>0"), {nextOf(shop->keys, i)}));
    if (static_cast<size_t>(found) != i) state.SkipWithError("an item key was not found");
}

void BM_DevDetailByImei(benchmark::State& state) {
    ServerTime server(state);
    // The scanner's lookup: any of the four IMEIs, items in stock only.
    const QString sql = QStringLiteral("SELECT * FROM QDevDetail WHERE (IME1=? OR IME2=? OR "
                                       "IME3=? OR IME4=?) AND Qty>0");
    size_t i = 0;
    int rows = 0;
    for (auto _ : state) {
        const QString& imei = nextOf(shop->imeis, i);
        rows += readAll(sql, {imei, imei, imei, imei});
    }
    if (static_cast<size_t>(rows) != i) state.SkipWithError("an IMEI in stock was not found");
}

void BM_DevDetailByIme1(benchmark::State& state) {
    ServerTime server(state);
    const QString sql = QStringLiteral("SELECT * FROM QDevDetail WHERE IME1=?");
    size_t i = 0;
    for (auto _ : state)
        readAll(sql, {nextOf(shop->imeis, i)});
}

void BM_DevDetailByKey(benchmark::State& state) {
    ServerTime server(state);
    const QString sql = QStringLiteral("SELECT * FROM QDevDetail WHERE RNDT=?");
    size_t i = 0;
    int rows = 0;
    for (auto _ : state)
        rows += readAll(sql, {nextOf(shop->keys, i)});
    if (static_cast<size_t>(rows) != i) state.SkipWithError("an item key was not found");
}

// ---- search by part of the item name

void BM_NameSearchIndexed(benchmark::State& state) {
    ServerTime server(state);
    const QString sql = QStringLiteral("SELECT RNDT, PName FROM Devices WHERE ") +
                        db().dialect().deviceNameContains();
    const QVariantList values{Dialect::containsPattern(shop->namePart)};
    int rows = 0;
    for (auto _ : state)
        rows = readAll(sql, values);
    state.counters["rows"] = rows;
}

void BM_NameSearchScan(benchmark::State& state) {
    ServerTime server(state);
    // The same search without the trigram index. PostgreSQL would answer a
    // plain LIKE from that index as well, so its bitmap scans are switched off here.
    const bool pg = db().engine() == Engine::Postgres;
    if (pg) db().run(QStringLiteral("SET enable_bitmapscan = off"));
    const QString sql = QStringLiteral("SELECT RNDT, PName FROM Devices WHERE PName LIKE ?");
    const QVariantList values{Dialect::containsPattern(shop->namePart)};
    int rows = 0;
    for (auto _ : state)
        rows = readAll(sql, values);
    state.counters["rows"] = rows;
    if (pg) db().run(QStringLiteral("RESET enable_bitmapscan"));
}

// ---- document numbers

void BM_NextNumberInvM(benchmark::State& state) {
    ServerTime server(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(NextNumber(db(), QStringLiteral("InvM"), QStringLiteral("InvNo")));
}

// ---- the ledger of the customer with the longest history

void BM_LedgerFirstRun(benchmark::State& state) {
    ServerTime server(state);
    // Every row's balance is wrong (empty) before the run, so every row is written.
    for (auto _ : state) {
        state.PauseTiming();
        server.pause();
        db().run(QStringLiteral("UPDATE CustAcc SET Balance=NULL WHERE CID=?"),
                 {shopgen::kBigLedgerCustomer});
        server.resume();
        state.ResumeTiming();
        RecalcCustomerLedger(db(), 1, shopgen::kBigLedgerCustomer);
    }
    state.counters["entries"] = static_cast<double>(
        CountRows(db(), QStringLiteral("CustAcc"),
                  Where(QStringLiteral("CID=?"), {shopgen::kBigLedgerCustomer})));
}

void BM_LedgerSteady(benchmark::State& state) {
    ServerTime server(state);
    RecalcCustomerLedger(db(), 1, shopgen::kBigLedgerCustomer);
    for (auto _ : state)
        RecalcCustomerLedger(db(), 1, shopgen::kBigLedgerCustomer);
}

void registerBenchmarks() {
    struct Entry {
        const char* name;
        void (*run)(benchmark::State&);
        benchmark::TimeUnit unit;
    };
    const Entry all[] = {
        {"BM_RecalcStockAll", BM_RecalcStockAll, benchmark::kMillisecond},
        {"BM_RecalcStockOfInvoice", BM_RecalcStockOfInvoice, benchmark::kMicrosecond},
        {"BM_ImeiInStock", BM_ImeiInStock, benchmark::kMicrosecond},
        {"BM_InStockByKey", BM_InStockByKey, benchmark::kMicrosecond},
        {"BM_DevDetailByImei", BM_DevDetailByImei, benchmark::kMicrosecond},
        {"BM_DevDetailByIme1", BM_DevDetailByIme1, benchmark::kMicrosecond},
        {"BM_DevDetailByKey", BM_DevDetailByKey, benchmark::kMicrosecond},
        {"BM_NameSearchIndexed", BM_NameSearchIndexed, benchmark::kMicrosecond},
        {"BM_NameSearchScan", BM_NameSearchScan, benchmark::kMillisecond},
        {"BM_NextNumberInvM", BM_NextNumberInvM, benchmark::kMicrosecond},
        {"BM_LedgerFirstRun", BM_LedgerFirstRun, benchmark::kMillisecond},
        {"BM_LedgerSteady", BM_LedgerSteady, benchmark::kMillisecond},
    };
    // A fixed number of iterations, for counting instructions under callgrind.
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    for (const Entry& e : all) {
        auto* b = benchmark::RegisterBenchmark(e.name, e.run)->Unit(e.unit);
        if (iterations > 0) b->Iterations(iterations);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication app(argc, argv);
    std::unique_ptr<Shop> opened;
    try {
        opened = openShop();
    } catch (const DbError& e) {
        note(QStringLiteral("bench_data_layer: ") + e.text());
        return 1;
    }
    shop = opened.get();
    registerBenchmarks();
    benchmark::AddCustomContext("shop", shop->facts.describe().toStdString());
    benchmark::AddCustomContext("database", shop->db->location().describe().toStdString());
    benchmark::AddCustomContext("name_search", shop->namePart.toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop = nullptr;
    return 0;
}
