// The accounts screens on a shop of realistic size: a manual entry on the
// customer with the longest ledger (thousands of entries), saved as the
// "Customer Accounts" screen saves it (the entry, the recalculation and the
// first page of the ledger list), and a month of the cash book opened as its
// screen opens it (three grids and their totals).
//
//   CELLSTORE_BENCH_DATABASE    as for bench_data_layer (used as it is: it is written to)
//   CELLSTORE_BENCH_SCALE       size of the generated shop (default 1)
//   CELLSTORE_BENCH_ITERATIONS  a fixed number of iterations (for callgrind)
//
// The entries a benchmark saves are taken out again (untimed).
#include "BenchDatabase.h"
#include "maintenance/shopgen/ShopGenerator.h"

#include "accounts/AccountLedger.h"
#include "accounts/CashBook.h"
#include "database/Recalc.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

std::unique_ptr<Database> shopDb;

void note(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void BM_ManualEntryOnLongLedger(benchmark::State& state) {
    Database& db = *shopDb;
    const qint64 cid = shopgen::kBigLedgerCustomer;
    db.run(QStringLiteral("UPDATE Customer SET Typ=0 WHERE CID=?"), {cid});
    RecalcCustomerLedger(db, 1, cid);
    ScriptedDialogs dialogs;
    FixedClock clock(QDateTime::currentDateTime());
    AccountLedger ledger(Ledger::Customer, db, dialogs, clock, AccountRights::all());
    ledger.open();
    {
        QSqlQuery count = db.run(QStringLiteral("SELECT COUNT(*) FROM CustAcc WHERE CID=?"), {cid});
        state.counters["entries"] = count.next() ? count.value(0).toDouble() : 0;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ledger.clear();
        ledger.code = QString::number(cid);
        ledger.lookup();
        ledger.details = QStringLiteral("cash received");
        ledger.recovery = QStringLiteral("1500");
        ledger.payments = QStringLiteral("0");
        state.ResumeTiming();
        if (!ledger.save()) state.SkipWithError("the entry was refused");
    }
    db.run(QStringLiteral("DELETE FROM CustAcc WHERE CID=? AND LOC=0 AND Details='cash "
                          "received'"),
           {cid});
    RecalcCustomerLedger(db, 1, cid);
}

void BM_CashBookMonth(benchmark::State& state) {
    Database& db = *shopDb;
    // The month of the latest invoice: the busiest the shop has.
    QSqlQuery q = db.run(QStringLiteral("SELECT MAX(Dat) FROM InvM"));
    QDate last = q.next() ? q.value(0).toDate() : QDate();
    if (!last.isValid()) last = QDate::fromString(q.value(0).toString(), Qt::ISODate);
    q.finish();
    CashBook book(db, last);
    book.from = QDate(last.year(), last.month(), 1);
    book.to = book.from.addMonths(1).addDays(-1);
    for (auto _ : state) {
        book.refresh();
        benchmark::DoNotOptimize(book.sales().rowCount());
    }
    state.counters["sale items"] = book.sales().rowCount();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    try {
        shopDb = bench::OpenWritableShop(folder.filePath(QStringLiteral("accounts.db")));
    } catch (const DbError& e) {
        note(QStringLiteral("bench_accounts: ") + e.text());
        return 1;
    }
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    auto* entry =
        benchmark::RegisterBenchmark("BM_ManualEntryOnLongLedger", BM_ManualEntryOnLongLedger)
            ->Unit(benchmark::kMillisecond);
    auto* cash = benchmark::RegisterBenchmark("BM_CashBookMonth", BM_CashBookMonth)
                     ->Unit(benchmark::kMillisecond);
    if (iterations > 0) {
        entry->Iterations(iterations);
        cash->Iterations(iterations);
    }
    benchmark::AddCustomContext("database", shopDb->location().describe().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shopDb.reset();
    return 0;
}
