// The sale invoice on a shop of realistic size: saving a 10-line invoice
// against inserting its bare rows in one transaction, finding an item by a
// scanned IMEI and by part of its name, and saving on the big shop against an
// empty one.
//
//   CELLSTORE_BENCH_DATABASE    as for bench_data_layer (used as it is: it is written to)
//   CELLSTORE_BENCH_SCALE       size of the generated shop (default 1)
//   CELLSTORE_BENCH_ITERATIONS  a fixed number of iterations (for callgrind)
//
// Instructions: run one benchmark at a time under callgrind, collecting only
// inside the measured function, e.g.
//   CELLSTORE_BENCH_ITERATIONS=20 valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='cellstore::bench::SaveTenLines(*' bench_invoice
//     --benchmark_filter=SaveTenLines/big
// (and 'cellstore::bench::InsertBareRows(*' with --benchmark_filter=InsertBareRows/big).
// The pattern names the measured function alone: a wider one ('*SaveTenLines*')
// also matches the benchmark's body BM_SaveTenLines, whose entry switches
// collecting on for its set-up and whose call of the save switches it off again.
//
// Every invoice a benchmark saves is taken out again (untimed), so the shop
// stays as it was.
#include "BenchDatabase.h"
#include "maintenance/shopgen/ShopGenerator.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "database/Operations.h"
#include "database/Recalc.h"
#include "database/schema/Schema.h"
#include "documents/DocumentSave.h"
#include "documents/LineBuffer.h"
#include "documents/StockDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace cellstore::bench {

// The two measured pieces, kept out of line so callgrind can collect inside them alone.
[[gnu::noinline]] DocumentSaved SaveTenLines(Database& db, const DocumentHeader& header,
                                             LineBuffer& buffer, const QDateTime& now) {
    return SaveDocument(db, traitsOf(DocumentKind::Invoice), header, buffer, now);
}

// An invoice's rows written as they are: the header, the lines and the
// ledger entry, in one transaction.
[[gnu::noinline]] void InsertBareRows(Database& db, qint64 invNo, qint64 cid,
                                      const std::vector<BufferLine>& lines) {
    Transaction tx(db);
    Money total;
    for (const BufferLine& l : lines)
        total += l.net;
    db.change(
        QStringLiteral("INSERT INTO InvM (InvNo, Dat, STime, CID, CName, Address, CNIC, "
                       "Contact, USRID, BillTot, Rec, PrevBal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {invNo, QDate(2024, 6, 1), QTime(12, 0), cid, QStringLiteral("Customer"),
         QStringLiteral("Address"), QStringLiteral("35202-1"), QStringLiteral("0300-1"), 1,
         total.toVariant(), 0, 0});
    const QString line =
        QStringLiteral("INSERT INTO Invoice (SNO, InvNo, RNDT, Cost, Sale, Qty, Net, Profit, IME1, "
                       "IME2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const BufferLine& l : lines)
        db.change(line, {l.sno, invNo, l.rndt, l.cost.toVariant(), l.sale.toVariant(), l.qty,
                         l.net.toVariant(), (l.sale - l.cost).toVariant(), l.ime1, l.ime2});
    db.change(
        QStringLiteral("INSERT INTO CustAcc (Dat, Details, CID, BillTot, AmtDue, AmtRec, USRID, "
                       "SNO, RefNo, LOC, Balance) VALUES (?, ?, ?, ?, ?, 0, 1, 1, ?, 1, 0)"),
        {QDate(2024, 6, 1), traitsOf(DocumentKind::Invoice).ledgerDetails(invNo), cid,
         total.toVariant(), total.toVariant(), invNo});
    tx.commit();
}

} // namespace cellstore::bench

namespace {

const QString kCompName = QStringLiteral("[ BENCH ]");

struct Shop {
    QString label;
    std::unique_ptr<Database> db;
    qint64 cid = 0;                // a regular customer with an ordinary ledger
    std::vector<QStringList> tens; // sets of 10 handsets in stock
    QStringList imeis;             // IMEIs of handsets in stock, as a scanner reads them
    QString namePart;              // part of an item name
};

void note(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Handsets in stock spread over the whole table, in sets of ten.
void pickHandsets(Shop& s) {
    QSqlQuery q = s.db->run(QStringLiteral("SELECT RNDT, IME1 FROM Devices WHERE ITM=0 AND "
                                           "Qty>0 AND IME1<>'' ORDER BY RowID"));
    QStringList keys, imeis;
    while (q.next()) {
        keys << q.value(0).toString();
        imeis << q.value(1).toString();
    }
    if (keys.size() < 10)
        throw DbError(s.label + QStringLiteral(": fewer than 10 handsets in stock."));
    const qsizetype sets = std::min<qsizetype>(25, keys.size() / 10);
    const qsizetype step = keys.size() / (sets * 10);
    for (qsizetype set = 0; set < sets; ++set) {
        QStringList ten;
        for (qsizetype i = 0; i < 10; ++i)
            ten << keys[(set * 10 + i) * step];
        s.tens.push_back(ten);
    }
    const qsizetype samples = std::min<qsizetype>(256, imeis.size());
    for (qsizetype i = 0; i < samples; ++i)
        s.imeis << imeis[i * imeis.size() / samples];
}

std::unique_ptr<Shop> openBig(const QString& folder) {
    auto s = std::make_unique<Shop>();
    s->label = QStringLiteral("big");
    s->db = bench::OpenWritableShop(folder + QStringLiteral("/big.db"));
    Database& db = *s->db;
    // A regular customer with a ledger of the median length (not the one
    // with the longest history).
    const QStringList byLength = ReadColumn(
        db,
        QStringLiteral("SELECT CID FROM CustAcc WHERE CID IN (SELECT CID FROM Customer WHERE "
                       "Typ=0) AND CID<>? GROUP BY CID ORDER BY COUNT(*), CID"),
        {shopgen::kBigLedgerCustomer});
    if (byLength.isEmpty()) throw DbError(QStringLiteral("big: no regular customer has a ledger."));
    s->cid = byLength[byLength.size() / 2].toLongLong();
    pickHandsets(*s);
    s->namePart = QStringLiteral("A15");
    return s;
}

// An empty shop: its masters, one customer and the handsets to sell.
std::unique_ptr<Shop> openEmpty(const QString& folder) {
    auto s = std::make_unique<Shop>();
    s->label = QStringLiteral("empty");
    const QString file = folder + QStringLiteral("/empty.db");
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    DatabaseLocation location;
    location.filePath = file;
    s->db = Database::open(location, true);
    Database& db = *s->db;
    schema::ensureSchema(db);
    Transaction tx(db);
    db.run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (1, 'Samsung')"));
    db.run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, 'Galaxy A15', 1)"));
    db.run(QStringLiteral("INSERT INTO Category (CTID, CatName) VALUES (1, 'Mobiles')"));
    db.run(QStringLiteral("INSERT INTO Customer (CID, CName, Address, CNIC, Contact, Balance, "
                          "Typ) VALUES (3, 'Customer', 'Address', '35202-1', '0300-1', 0, 0)"));
    db.run(QStringLiteral("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-06-01', 1)"));
    const QString item =
        QStringLiteral("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, IME3, "
                       "IME4, Cost, Sale, Qty) VALUES (?, 0, 'Samsung Galaxy A15', 1, 1, 1, ?, '', "
                       "'', '', 30000, 34000, 0)");
    const QString line =
        QStringLiteral("INSERT INTO Purchase (SNO, Crd, RNDT, Cost, Sale, Qty, Net, ITM, IME1, "
                       "IME2) VALUES (?, 1, ?, 30000, 34000, 1, 30000, 0, ?, '')");
    for (int i = 1; i <= 250; ++i) {
        const QString key = QStringLiteral("E%1").arg(i, 19, 10, QLatin1Char('0'));
        const QString imei = QStringLiteral("35000000%1").arg(i, 7, 10, QLatin1Char('0'));
        db.change(item, {key, imei});
        db.change(line, {i, key, imei});
    }
    RecalcStockQty(db);
    tx.commit();
    s->cid = 3;
    pickHandsets(*s);
    s->namePart = QStringLiteral("A15");
    return s;
}

// SQLite: the log is emptied before a save, so that the pages its commit
// wrote can be counted afterwards.
void emptyLog(Database& db) {
    if (db.engine() == Engine::Sqlite) db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}
qint64 logPages(Database& db) {
    if (db.engine() != Engine::Sqlite) return 0;
    QSqlQuery q = db.run(QStringLiteral("PRAGMA page_size"));
    const qint64 page = q.next() ? q.value(0).toLongLong() : 4096;
    q.finish();
    const qint64 size = QFileInfo(db.location().filePath + QStringLiteral("-wal")).size();
    return size > 32 ? (size - 32) / (page + 24) : 0; // its header, then a header per page
}

Shop* bigShop = nullptr;
Shop* emptyShop = nullptr;

// This workstation's buffer holding one line per handset, as the screen stores them.
void fillBuffer(Database& db, LineBuffer& buffer, const QStringList& keys) {
    buffer.empty();
    qint64 sno = 1;
    for (const QString& key : keys) {
        QSqlQuery q = db.run(QStringLiteral("SELECT PName, CMP, MdID, IME1, IME2, IME3, IME4, "
                                            "Cost, Sale FROM Devices WHERE RNDT=?"),
                             {key});
        if (!q.next()) throw DbError(QStringLiteral("No item ") + key);
        BufferLine l;
        l.sno = sno++;
        l.rndt = key;
        l.pname = q.value(0).toString();
        l.cmp = q.value(1).toLongLong();
        l.cname = QStringLiteral("Samsung");
        l.mdid = q.value(2).toLongLong();
        l.mdname = QStringLiteral("Model");
        l.qty = 1;
        l.ime1 = q.value(3).toString();
        l.ime2 = q.value(4).toString();
        l.ime3 = q.value(5).toString();
        l.ime4 = q.value(6).toString();
        l.cost = Money::fromVariant(q.value(7));
        l.sale = Money::fromVariant(q.value(8));
        q.finish();
        buffer.store(l);
    }
}

// Takes a saved invoice out again: its header (with its lines), its ledger
// entry, and the stock and ledger it changed.
void undoInvoice(Shop& s, qint64 invNo, const QStringList& keys) {
    Database& db = *s.db;
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM InvM WHERE InvNo=?"), {invNo});
    db.run(QStringLiteral("DELETE FROM CustAcc WHERE RefNo=? AND LOC=1"), {invNo});
    RecalcStockQty(db, keys);
    RecalcCustomerLedger(db, 1, s.cid);
    tx.commit();
}

void BM_SaveTenLines(benchmark::State& state, Shop* s) {
    Database& db = *s->db;
    LineBuffer buffer(db, DocumentKind::Invoice, kCompName);
    DocumentHeader header;
    header.party = s->cid;
    header.name = QStringLiteral("Customer");
    header.address = QStringLiteral("Address");
    header.cnic = QStringLiteral("35202-1");
    header.contact = QStringLiteral("0300-1");
    header.date = QDate(2024, 6, 1);
    header.userId = 1;
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));
    size_t set = 0;
    int badCommits = 0;
    qint64 requests = 0, pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList& keys = s->tens[set++ % s->tens.size()];
        fillBuffer(db, buffer, keys);
        header.number = NextNumber(db, QStringLiteral("InvM"), QStringLiteral("InvNo"));
        const int commits = db.commitCount();
        emptyLog(db);
        const qint64 before = db.requestCount();
        state.ResumeTiming();
        const DocumentSaved saved = bench::SaveTenLines(db, header, buffer, now);
        state.PauseTiming();
        requests += db.requestCount() - before;
        pages += logPages(db);
        if (db.commitCount() - commits != 1) ++badCommits;
        undoInvoice(*s, saved.number, keys);
        state.ResumeTiming();
    }
    buffer.empty();
    state.counters["lines"] = 10;
    // Requests made of the database per save (round trips on PostgreSQL; the
    // first save also prepares its statements), and on SQLite the pages its
    // commit wrote to the log.
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
    if (db.engine() == Engine::Sqlite)
        state.counters["wal_pages"] =
            benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
    if (badCommits > 0) state.SkipWithError("a save did not run exactly one commit");
}

void BM_InsertBareRows(benchmark::State& state, Shop* s) {
    Database& db = *s->db;
    LineBuffer buffer(db, DocumentKind::Invoice, kCompName);
    size_t set = 0;
    qint64 requests = 0, pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList& keys = s->tens[set++ % s->tens.size()];
        fillBuffer(db, buffer, keys);
        const std::vector<BufferLine> lines = buffer.lines();
        const qint64 invNo = NextNumber(db, QStringLiteral("InvM"), QStringLiteral("InvNo"));
        emptyLog(db);
        const qint64 before = db.requestCount();
        state.ResumeTiming();
        bench::InsertBareRows(db, invNo, s->cid, lines);
        state.PauseTiming();
        requests += db.requestCount() - before;
        pages += logPages(db);
        undoInvoice(*s, invNo, keys);
        state.ResumeTiming();
    }
    buffer.empty();
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
    if (db.engine() == Engine::Sqlite)
        state.counters["wal_pages"] =
            benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}

// Enter in the search box: the lookup and, for one item, the line's boxes filled.
void findItems(benchmark::State& state, Shop* s, const QStringList& texts, bool handset) {
    ScriptedDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    ProgramValues values;
    StockDocument invoice(DocumentKind::Invoice, *s->db, dialogs, clock, kCompName, values);
    invoice.open();
    size_t i = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        invoice.type(DocBox::Search, texts[static_cast<qsizetype>(i++ % texts.size())]);
        invoice.key(DocBox::Search, StockDocument::Key::Enter);
        found += handset ? (invoice.text(DocBox::Code).isEmpty() ? 0 : 1)
                         : invoice.pickList().rows.size();
        benchmark::DoNotOptimize(invoice.text(DocBox::Sale));
    }
    if (handset && found != static_cast<qsizetype>(i))
        state.SkipWithError("a scanned IMEI did not fill the line");
    if (!handset) state.counters["rows"] = static_cast<double>(found) / static_cast<double>(i);
    if (!dialogs.shown.isEmpty()) state.SkipWithError(qPrintable(dialogs.shown.last().text));
}

void BM_FindByImei(benchmark::State& state, Shop* s) {
    findItems(state, s, s->imeis, true);
}

void BM_FindByName(benchmark::State& state, Shop* s) {
    findItems(state, s, {s->namePart}, false);
}

void registerBenchmarks() {
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    const auto add = [&](const std::string& name, void (*run)(benchmark::State&, Shop*), Shop* s,
                         benchmark::TimeUnit unit) {
        auto* b = benchmark::RegisterBenchmark((name + "/" + s->label.toStdString()).c_str(),
                                               [run, s](benchmark::State& st) { run(st, s); })
                      ->Unit(unit);
        if (iterations > 0) b->Iterations(iterations);
    };
    for (Shop* s : {bigShop, emptyShop}) {
        add("BM_SaveTenLines", BM_SaveTenLines, s, benchmark::kMillisecond);
        add("BM_InsertBareRows", BM_InsertBareRows, s, benchmark::kMillisecond);
    }
    add("BM_FindByImei", BM_FindByImei, bigShop, benchmark::kMicrosecond);
    add("BM_FindByName", BM_FindByName, bigShop, benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication app(argc, argv);
    const QString folder = QDir::temp().filePath(
        QStringLiteral("cellstore-bench-invoice-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    std::unique_ptr<Shop> big, empty;
    try {
        big = openBig(folder);
        empty = openEmpty(folder);
    } catch (const DbError& e) {
        note(QStringLiteral("bench_invoice: ") + e.text());
        QDir(folder).removeRecursively();
        return 1;
    }
    bigShop = big.get();
    emptyShop = empty.get();
    registerBenchmarks();
    benchmark::AddCustomContext("shop", shopgen::ReadShopFacts(*big->db).describe().toStdString());
    benchmark::AddCustomContext("customer", std::to_string(big->cid));
    benchmark::AddCustomContext("name_search", big->namePart.toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bigShop = emptyShop = nullptr;
    big.reset();
    empty.reset();
    QDir(folder).removeRecursively();
    return 0;
}
