// The sale report and the dashboard's figures on the synthetic shop: the
// last 25,000 invoice lines (by day) listed in the sale report's grid
// (the first page the grid shows, with the row count below it), the same
// period's full-page report written as PDF, and the dashboard's figures as of
// the shop's last day, and the stock card's search. The PDF's counters give the peak memory of the
// process and the memory the report's rows take, so that a growth with the
// number of pages shows.
//
//   CELLSTORE_BENCH_SCALE       share of the row counts (default 1)
//   CELLSTORE_BENCH_DATABASE    a shop to use instead of the cached one
//   CELLSTORE_BENCH_ITERATIONS  a fixed number of iterations
#include "BenchDatabase.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "reports/PeriodReportForm.h"
#include "reports/ReportDocument.h"
#include "reports/SaleReports.h"
#include "reports/ShopFigures.h"
#include "reports/StockCard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

std::unique_ptr<Database> shop;
QDate monthStart, monthEnd, lastDay;
QString folder;

// Peak resident memory of the process, in MB.
double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

PeriodCriteria monthCriteria() {
    PeriodCriteria c;
    c.byDate = true;
    c.from = monthStart;
    c.to = monthEnd;
    return c;
}

// The period of the sale report: the last days of trading that hold about
// 25,000 invoice lines (a busy shop's month; the generated shop sells less
// a month, so the period spans more days), and the last day of trading.
constexpr qint64 kReportLines = 25000;

void choosePeriod(Database& db) {
    QSqlQuery q = db.run(QStringLiteral("SELECT InvM.Dat, COUNT(*) FROM Invoice INNER JOIN InvM ON "
                                        "Invoice.InvNo = InvM.InvNo GROUP BY InvM.Dat"));
    QMap<QDate, qint64> perDay;
    while (q.next()) {
        QDate d = q.value(0).toDate();
        if (!d.isValid()) d = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        if (d.isValid()) perDay[d] += q.value(1).toLongLong();
    }
    if (perDay.isEmpty()) return;
    lastDay = monthEnd = perDay.lastKey();
    const qint64 wanted = std::max<qint64>(1, qint64(kReportLines * bench::BenchScale()));
    qint64 lines = 0;
    for (auto it = perDay.cend(); it != perDay.cbegin() && lines < wanted;) {
        --it;
        lines += it.value();
        monthStart = it.key();
    }
}

void SaleListInGrid(benchmark::State& state) {
    ScriptedDialogs dialogs;
    const FixedClock clock{QDateTime(monthEnd, QTime(12, 0))};
    qint64 rows = 0;
    for (auto _ : state) {
        PeriodReportForm form(*shop, dialogs, clock, PeriodReportForm::Family::Sale, true);
        form.open();
        form.choose(SaleKind::Sale);
        form.criteria() = monthCriteria();
        if (!form.showList()) state.SkipWithError("the list failed");
        rows = form.list().totalRowCount(); // the count the screen can show
    }
    state.counters["lines"] = double(rows);
}

void SaleReportPdf(benchmark::State& state) {
    const QString file = QDir(folder).filePath(QStringLiteral("sale.pdf"));
    int pages = 0;
    qsizetype rows = 0;
    double before = 0, afterRows = 0;
    for (auto _ : state) {
        before = peakMb();
        Report report = saleReport(*shop, SaleKind::Sale, monthCriteria(), false, true, {});
        rows = report.rows.size();
        afterRows = peakMb();
        ReportDocument document(std::move(report), PageFormat::A4);
        if (!writeReportPdf(document, file)) state.SkipWithError("the PDF cannot be written");
        pages = document.knownPages();
    }
    state.counters["lines"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMb();
    state.counters["rows_MB"] = afterRows - before;
    state.counters["pdf_kB"] = double(QFile(file).size()) / 1024;
}

void DashboardFigures(benchmark::State& state) {
    for (auto _ : state) {
        const ShopFigures f = ReadShopFigures(*shop, lastDay);
        benchmark::DoNotOptimize(f.month.sales);
    }
}

// The stock card's grid refilled as a letter is typed into its search box,
// with the count of items below it.
void StockCardSearch(benchmark::State& state) {
    ScriptedDialogs dialogs;
    StockCard card(*shop, dialogs, true);
    card.open();
    qint64 found = 0;
    for (auto _ : state) {
        card.setSearch(QStringLiteral("Sam"));
        found = card.itemsDisplayed();
        state.PauseTiming();
        card.setSearch(QString());
        state.ResumeTiming();
    }
    state.counters["items"] = double(found);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    folder = QDir::temp().filePath(
        QStringLiteral("cellstore-bench-sale-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    try {
        shop = bench::OpenNamedShop();
        if (!shop) shop = bench::OpenBenchFile(bench::CachedShopFile(), false);
        choosePeriod(*shop);
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_sale_report: %s\n", qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr, "sale report %s to %s\n", qPrintable(monthStart.toString(Qt::ISODate)),
                 qPrintable(monthEnd.toString(Qt::ISODate)));
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    for (auto* b : {benchmark::RegisterBenchmark("SaleListInGrid", SaleListInGrid),
                    benchmark::RegisterBenchmark("SaleReportPdf", SaleReportPdf),
                    benchmark::RegisterBenchmark("DashboardFigures", DashboardFigures),
                    benchmark::RegisterBenchmark("StockCardSearch", StockCardSearch)}) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (iterations > 0) b->Iterations(iterations);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop.reset();
    QDir(folder).removeRecursively();
    return 0;
}
