// Reports on a shop with many customers: the customer list of 5,000 rows read
// and written as PDF, and the time from asking for a list of 200 pages until
// its preview has painted the first page (the preview lays out only that page
// before it shows; the others are counted afterwards).
//
//   CELLSTORE_BENCH_SCALE       share of the row counts (default 1)
//   CELLSTORE_BENCH_ITERATIONS  a fixed number of iterations
#include "BenchDatabase.h"

#include "base/Dialogs.h"
#include "database/InfoSettings.h"
#include "database/schema/Schema.h"
#include "reports/ListReports.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRegistry.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

// Scaled by BenchScale in `main`, and never below 1 row.
constexpr int kPdfRows = 5000;
// A page target, also scaled in `main` and never below 2 pages. `rowsForPages` turns it into a row
// count.
constexpr int kPreviewPages = 200;

struct Shop {
    std::unique_ptr<Database> db;
    // The number of customers inserted, reported as the "rows" counter.
    int rows = 0;
};

// The columns of customer `i`, as the customer list reads them.
QVariantList customer(int i) {
    // Values in the order of the insert's placeholders. For i=1 the balance is 7919 − 20000,
    // giving "-12081.50"; for i=3 the address names Shop 4.
    return {i,
            QStringLiteral("Customer %1 Mobile Traders").arg(i),
            QStringLiteral("Shop %1, Hall Road, Lahore").arg(i % 400 + 1),
            QStringLiteral("0300-%1").arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("35202-%1-1").arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("%1.50").arg((i * 7919) % 250000 - 20000)};
}

// A shop whose only data are `rows` customers, with the business heading on.
std::unique_ptr<Shop> openShop(const QString& file, int rows) {
    // Removes the database file and its -wal and -shm companions left by an earlier run, so every
    // shop is built fresh.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    auto shop = std::make_unique<Shop>();
    DatabaseLocation location;
    location.filePath = file;
    shop->db = Database::open(location, true);
    Database& db = *shop->db;
    schema::ensureSchema(db);
    Transaction tx(db);
    SetInfoNumber(db, info::kMasterReports, 1);
    const QString insert =
        QStringLiteral("INSERT INTO Customer (CID, CName, Address, Contact, CNIC, Balance, Typ) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0)");
    // All customers are inserted inside one transaction, committed once.
    for (int i = 1; i <= rows; ++i)
        db.change(insert, customer(i));
    tx.commit();
    shop->rows = rows;
    return shop;
}

// Fixed values, shared by the real report and the page probe, so both lay out the same heading.
ReportRequest request() {
    ReportRequest r;
    r.today = QDate(2021, 3, 5);
    r.values.BusinessName = QStringLiteral("Star Mobiles");
    r.values.BusinessAddress = QStringLiteral("12 Mall Road, Lahore");
    r.values.BusinessPhone = QStringLiteral("0300-1234567");
    return r;
}

Report customerList(Database& db) {
    // Looks up "rptCustomer" in the shop registry and runs it against `db` with the fixed request.
    return (*ReportRegistry::shop().find(QStringLiteral("rptCustomer")))(db, request());
}

// How many customers fill `pages` A4 pages of the customer list.
int rowsForPages(int pages) {
    // Builds a report in memory with the customer list's layout and heading, and counts its A4
    // pages without touching a database.
    Report probe;
    probe.layout = customerReportLayout();
    probe.printedOn = request().today;
    SetReportHeading(probe, request().values);
    const auto pagesOf = [&](int rows) {
        // Appends customers up to the needed count, or trims extras, so the same probe serves
        // every trial size.
        while (probe.rows.size() < rows)
            probe.rows.append(customer(int(probe.rows.size()) + 1));
        probe.rows.resize(rows);
        return ReportDocument(probe, PageFormat::A4).pageCount();
    };
    constexpr int kSample = 1000;
    // Scales from a 1000-row sample. If 1000 rows make 25 pages, a 200-page target starts at 1000
    // × 199 / 25 = 7960 rows.
    int rows = std::max(1, kSample * (pages - 1) / pagesOf(kSample));
    // Grows by 10 rows until the target is reached, so the result can be up to 9 rows above the
    // least that fills it.
    while (pagesOf(rows) < pages)
        rows += 10;
    return rows;
}

Shop* pdfShop = nullptr;
Shop* previewShop = nullptr;
QString folder;

void PdfOfCustomerList(benchmark::State& state) {
    const QString file = QDir(folder).filePath(QStringLiteral("list.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Each iteration reads the list again and overwrites the same PDF file.
        ReportDocument document(customerList(*pdfShop->db), PageFormat::A4);
        if (!writeReportPdf(document, file)) state.SkipWithError("the PDF cannot be written");
        pages = document.knownPages();
    }
    state.counters["rows"] = pdfShop->rows;
    state.counters["pages"] = pages;
    // The size of the file left by the last iteration.
    state.counters["pdf_kB"] = double(QFile(file).size()) / 1024;
}

void PreviewFirstPage(benchmark::State& state) {
    ScriptedDialogs dialogs; // never asked
    int pages = 0;
    for (auto _ : state) {
        // A new preview each iteration, so no page layout carries over between iterations.
        ReportPreview preview(customerList(*previewShop->db), PageFormat::A4, dialogs);
        preview.resize(900, 700);
        const QPixmap shown = preview.grab(); // paints the page as the screen would
        // Uses the grabbed picture, so the grab cannot be optimised away.
        benchmark::DoNotOptimize(shown.cacheKey());
        // Counting every page lays out the rest of them, so it stays outside the measured time.
        state.PauseTiming();
        pages = preview.document().pageCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = previewShop->rows;
    state.counters["pages"] = pages;
}

void registerBenchmarks() {
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    for (auto* b : {benchmark::RegisterBenchmark("PdfOfCustomerList", PdfOfCustomerList),
                    benchmark::RegisterBenchmark("PreviewFirstPage", PreviewFirstPage)}) {
        // Reports wall-clock time rather than CPU time.
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (iterations > 0) b->Iterations(iterations);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Runs without a display unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A folder per process id, so parallel runs do not share files.
    folder = QDir::temp().filePath(
        QStringLiteral("cellstore-bench-report-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    std::unique_ptr<Shop> pdf, preview;
    try {
        const double scale = bench::BenchScale();
        pdf = openShop(QDir(folder).filePath(QStringLiteral("pdf.db")),
                       std::max(1, int(kPdfRows * scale)));
        // Sized by the page probe: the row count that first fills the scaled page target.
        preview = openShop(QDir(folder).filePath(QStringLiteral("preview.db")),
                           rowsForPages(std::max(2, int(kPreviewPages * scale))));
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_report: %s\n", qPrintable(e.text()));
        QDir(folder).removeRecursively();
        return 1;
    }
    pdfShop = pdf.get();
    previewShop = preview.get();
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shops are closed before their folder is removed.
    pdfShop = previewShop = nullptr;
    pdf.reset();
    preview.reset();
    QDir(folder).removeRecursively();
    return 0;
}
