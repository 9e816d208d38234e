// Saving purchase cards, checking IMEIs as they are typed and importing a
// shipment file of handsets, on an empty database and on the benchmark shop
// (200,000 handsets at scale 1).
//
//   CELLSTORE_BENCH_DATABASE  the shop: an SQLite file or a postgresql://
//                             address (an empty one is filled first), used as
//                             it is: the cards stay in it. Default: a copy of
//                             the cached shop /tmp/cellstore-bench/shop-<scale>-r<revision>.db.
//   CELLSTORE_BENCH_SCALE     size of a generated shop (default 1).
//   CELLSTORE_BENCH_ITERATIONS a fixed number of iterations (for callgrind).
//
// Instructions, under callgrind: only the measured calls are collected, so
//   valgrind --tool=callgrind --collect-atstart=no bench_purchase --benchmark_filter=NAME
// counts what one benchmark's calls cost ("Collected" / iterations).
#include "BenchDatabase.h"

#include "database/Operations.h"
#include "database/schema/Schema.h"
#include "documents/PurchaseCard.h"
#include "documents/PurchaseSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <memory>

using namespace cellstore;

namespace {

// A database to save cards into, with the masters a card names.
struct Target {
    // Owns the connection. Only `shop()` and `empty()` set it, and `main` resets it before
    // returning.
    std::unique_ptr<Database> db;
    // The first supplier with Typ=0 in SID order. If there is none, `first` gives a null value and
    // this becomes 0.
    qint64 sid = 0;
    // Company and model of the first Devices row with ITM=0 in RowID order. `handset()` copies
    // both into every line.
    qint64 cmp = 0, mdid = 0;
    // Built from that row's CTID: CTID 3 gives "3     Phones". `handset()` puts it in each line's
    // catName.
    QString catName;
    // Row counts printed once, and only for the shop, when it is first opened.
    QString describe;
};

// Points at a QTemporaryDir on `main`'s stack. `openShop` and `openEmpty` place their files in it,
// so they may run only after `main` sets it.
QTemporaryDir* work = nullptr;
std::unique_ptr<Target> shopTarget, emptyTarget;
// One counter feeds both `nextKey` and `nextImei`. A key and an IMEI drawn in the same run
// therefore never take the same number, across all benchmarks and iterations.
qint64 serial = 0; // makes every key and IMEI of the run unique

void note(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Gives the first column of the first row, or a null QVariant when the query returns no row.
QVariant first(Database& db, const QString& sql) {
    QSqlQuery q = db.run(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Fills the supplier, company, model and category a card needs. Throws DbError when no ITM=0 row
// exists, and `main` catches it.
void readMasters(Target& t) {
    Database& db = *t.db;
    // A regular supplier with a ledger of its own, and a handset's company, model and category.
    t.sid =
        first(db, QStringLiteral("SELECT SID FROM Supplier WHERE Typ=0 ORDER BY SID")).toLongLong();
    QSqlQuery q = db.run(QStringLiteral("SELECT CMP, MdID, CTID FROM Devices WHERE ITM=0 ORDER BY "
                                        "RowID"));
    if (!q.next()) throw DbError(QStringLiteral("The shop has no handset."));
    t.cmp = q.value(0).toLongLong();
    t.mdid = q.value(1).toLongLong();
    t.catName = QStringLiteral("%1     Phones").arg(q.value(2).toLongLong());
    // Releases this result set before CountRows runs its own queries on the same connection.
    q.finish();
    t.describe = QStringLiteral("%1 items, %2 supplier ledger entries of supplier %3")
                     .arg(CountRows(db, QStringLiteral("Devices"), Where("1=1")))
                     .arg(CountRows(db, QStringLiteral("SuppAcc"), Where("SID=?", {t.sid})))
                     .arg(t.sid);
}

// The shop to save cards into: a private copy of the benchmark shop.
std::unique_ptr<Database> openShop() {
    // A copy of the benchmark shop inside the temporary folder, so saved cards never reach the
    // cached shop.
    return bench::OpenWritableShop(work->filePath(QStringLiteral("shop.db")));
}

std::unique_ptr<Database> openEmpty() {
    auto db = bench::OpenBenchFile(work->filePath(QStringLiteral("empty.db")), true);
    // Creates the tables, then adds exactly one company, model, category and Typ=0 supplier, plus
    // one ITM=0 device. This is the least `readMasters` needs to find its masters.
    schema::ensureSchema(*db);
    db->run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia')"));
    db->run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1)"));
    db->run(QStringLiteral("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones')"));
    db->run(
        QStringLiteral("INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES (2, 'Ali', 0, 0)"));
    // The seed device has Qty 0 and no IMEI.
    db->run(QStringLiteral("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, Qty) VALUES "
                           "('SEED', 0, 'Seed', 1, 1, 1, 0)"));
    return db;
}

// The two databases, opened when a benchmark first needs them (a run under
// callgrind of the empty database's benchmarks never copies the shop).
Target& shop() {
    // Opened on first use and kept for every later benchmark, so cards saved by earlier benchmarks
    // stay in it.
    if (!shopTarget) {
        shopTarget = std::make_unique<Target>();
        shopTarget->db = openShop();
        readMasters(*shopTarget);
        note(QStringLiteral("shop: ") + shopTarget->describe);
    }
    return *shopTarget;
}
Target& empty() {
    if (!emptyTarget) {
        emptyTarget = std::make_unique<Target>();
        emptyTarget->db = openEmpty();
        readMasters(*emptyTarget);
    }
    return *emptyTarget;
}

QString nextKey() {
    // Pads the counter to 19 digits: serial 42 gives "B0000000000000000042", 20 characters in all.
    return QStringLiteral("B%1").arg(++serial, 19, 10, QLatin1Char('0'));
}
QString nextImei() {
    // Two fixed digits followed by the counter padded to 13: serial 7 gives "990000000000007", 15
    // digits.
    return QStringLiteral("99%1").arg(++serial, 13, 10, QLatin1Char('0'));
}

// Each call uses three serials: one key and two IMEIs. IME3 and IME4 are empty, and `net` is left
// as `BufferLine` sets it; `bareRows` fills it in itself.
BufferLine handset(const Target& t, qint64 sno) {
    BufferLine l;
    l.sno = sno;
    l.rndt = nextKey();
    l.pname = QStringLiteral("Nokia 3310");
    l.catName = t.catName;
    l.cmp = t.cmp;
    l.cname = QStringLiteral("Nokia");
    l.mdid = t.mdid;
    l.mdname = QStringLiteral("3310");
    l.qty = 1;
    l.cost = Money::whole(9000);
    l.sale = Money::whole(9500);
    l.ime1 = nextImei();
    l.ime2 = nextImei();
    l.ime3 = QStringLiteral("");
    l.ime4 = QStringLiteral("");
    return l;
}

void fillBuffer(const Target& t, LineBuffer& buffer, int lines) {
    // Clears the lines left by the previous iteration, then stores lines numbered 1 to `lines`.
    buffer.empty();
    // All stores commit together. `saveCards` calls this before reading `commitCount`, so this
    // commit is not counted against the save.
    Transaction tx(*t.db);
    for (int i = 1; i <= lines; ++i)
        buffer.store(handset(t, i));
    tx.commit();
}

DocumentHeader header(const Target& t) {
    DocumentHeader h;
    // Asks for the next number from PurchM's CRD column. Cards saved earlier in the run therefore
    // raise it each iteration.
    h.number = NextNumber(*t.db, QStringLiteral("PurchM"),
                          QStringLiteral("CRD")); // as the screen shows it
    h.date = QDate(2024, 6, 1);
    // The supplier whose ledger the save writes into. On the shop this is the first Typ=0
    // supplier; on the empty database it is SID 2.
    h.party = t.sid;
    h.name = QStringLiteral("Ali");
    h.address = QStringLiteral("Hall Road");
    h.cnic = QStringLiteral("35202-1");
    h.contact = QStringLiteral("0300-1");
    h.paid = Money::whole(1000);
    h.userId = 1;
    return h;
}

// Kept out of line so the two toggles wrap exactly this save. With --collect-atstart=no, the first
// toggle starts collection and the second stops it.
[[gnu::noinline]] void saveCard(Database& db, const DocumentHeader& h, LineBuffer& buffer) {
    CALLGRIND_TOGGLE_COLLECT;
    SavePurchase(db, h, buffer, QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    CALLGRIND_TOGGLE_COLLECT;
}

// Saves cards of `lines` handsets; each save must be one commit.
void saveCards(benchmark::State& state, Target& t, int lines) {
    Database& db = *t.db;
    // One buffer serves every iteration; `fillBuffer` empties and refills it each time.
    LineBuffer buffer(db, DocumentKind::Purchase, QStringLiteral("[ BENCH ]"));
    qint64 requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillBuffer(t, buffer, lines);
        const DocumentHeader h = header(t);
        // Both counters are read after `fillBuffer` and `header` have run, so only the save's
        // commits and requests are counted.
        const int commits = db.commitCount();
        const qint64 before = db.requestCount();
        state.ResumeTiming();
        saveCard(db, h, buffer);
        state.PauseTiming();
        requests += db.requestCount() - before;
        // A save must raise the commit count by exactly one; any other change ends the benchmark
        // with an error.
        if (db.commitCount() != commits + 1) state.SkipWithError("a save ran more than one commit");
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["commits_per_save"] = 1;
    // Requests made of the database per save (round trips on PostgreSQL).
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
}

// The rows a card of `lines` handsets writes, inserted plainly in one
// transaction: what a save cannot do with less.
[[gnu::noinline]] void insertBareRows(const Target& t, const DocumentHeader& h,
                                      const std::vector<BufferLine>& lines) {
    // Collected under callgrind like `saveCard`, so the two can be compared. For n lines it runs 3
    // + 2n statements: 23 for 10 lines.
    CALLGRIND_TOGGLE_COLLECT;
    Database& db = *t.db;
    Transaction tx(db);
    db.change(
        QStringLiteral("UPDATE Supplier SET SName=?, Address=?, CNIC=?, Contact=? WHERE SID=?"),
        {h.name, h.address, h.cnic, h.contact, h.party});
    db.change(
        QStringLiteral("INSERT INTO PurchM (CRD, Dat, STime, SID, SName, Address, CNIC, "
                       "Contact, USRID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {h.number, h.date, QTime(12, 0), h.party, h.name, h.address, h.cnic, h.contact, h.userId});
    // Each device is written with ITM 0, Qty 1 and CTID 1, whatever category the line names.
    const QString item =
        QStringLiteral("INSERT INTO Devices (RNDT, PName, CMP, MdID, IME1, IME2, IME3, IME4, Cost, "
                       "Sale, ITM, Qty, CTID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 1)");
    const QString line =
        QStringLiteral("INSERT INTO Purchase (SNO, Crd, RNDT, Cost, Sale, Qty, Net, ITM, IME1, "
                       "IME2) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    // Sums the lines' `net`. Since `bareRows` sets net to cost, 10 lines give 10 × 9000 = 90000.
    Money total;
    for (const BufferLine& l : lines) {
        db.change(item, {l.rndt, l.pname, l.cmp, l.mdid, l.ime1, l.ime2, l.ime3, l.ime4,
                         l.cost.toVariant(), l.sale.toVariant()});
        db.change(line, {l.sno, h.number, l.rndt, l.cost.toVariant(), l.sale.toVariant(), l.qty,
                         l.net.toVariant(), l.ime1, l.ime2});
        total += l.net;
    }
    // A single ledger row: BillTot and AmtDue both hold the total, AmtPaid holds the header's paid
    // amount, and Balance is 0.
    db.change(
        QStringLiteral("INSERT INTO SuppAcc (SNO, SID, Dat, RefNo, LOC, Details, BillTot, "
                       "AmtDue, AmtPaid, Balance, USRID) VALUES (1, ?, ?, ?, 1, ?, ?, ?, ?, 0, ?)"),
        {h.party, h.date, h.number, traitsOf(DocumentKind::Purchase).ledgerDetails(h.number),
         total.toVariant(), total.toVariant(), h.paid.toVariant(), h.userId});
    tx.commit();
    CALLGRIND_TOGGLE_COLLECT;
}

void bareRows(benchmark::State& state, Target& t, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        // The lines and header are built while timing is paused, so only the inserts are measured.
        std::vector<BufferLine> lines;
        for (int i = 1; i <= count; ++i) {
            lines.push_back(handset(t, i));
            // Nothing else sets `net` for these lines, so it is set to the cost to give the ledger
            // total a value.
            lines.back().net = lines.back().cost;
        }
        const DocumentHeader h = header(t);
        state.ResumeTiming();
        insertBareRows(t, h, lines);
    }
    state.counters["lines"] = count;
}

// Enter in IME1 on a card of 20 lines, as the user types each handset: the
// buffer, the stock and the format are checked, IME2 opens.
void imeiCheck(benchmark::State& state, bool inStock) {
    Database& db = *shop().db;
    ScriptedDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    ProgramValues values;
    values.MaxImeiCount = 2;
    // Opened once and reused for every Enter. Only the IME1 text changes between iterations.
    PurchaseCard card(db, dialogs, clock, QStringLiteral("[ BENCH ]"), values);
    card.open();
    {
        // Scoped so this buffer is destroyed before the loop starts. It is filled with 20 lines
        // under the same name the card is given.
        LineBuffer buffer(db, DocumentKind::Purchase, QStringLiteral("[ BENCH ]"));
        fillBuffer(shop(), buffer, 20);
    }
    QStringList stocked;
    // Collects up to 256 IME1 values of devices in stock, in RowID order, for the in-stock case to
    // cycle through.
    QSqlQuery q = db.run(QStringLiteral("SELECT IME1 FROM Devices WHERE ITM=0 AND Qty>0 AND "
                                        "IME1<>'' ORDER BY RowID"));
    while (q.next() && stocked.size() < 256)
        stocked << q.value(0).toString();
    q.finish();
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared before each Enter, so only dialogs from this keypress are counted.
        dialogs.shown.clear();
        card.setFocus(PurchaseBox::Ime1);
        // An in-stock IMEI is reused cyclically: the 257th iteration types the first one again. A
        // new IMEI is always fresh from `serial`.
        card.type(PurchaseBox::Ime1, inStock ? stocked[i++ % stocked.size()] : nextImei());
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        card.key(PurchaseBox::Ime1, PurchaseCard::Key::Enter);
        CALLGRIND_TOGGLE_COLLECT;
        state.PauseTiming();
        // Any dialog counts as a refusal. An in-stock IMEI must be refused and a new one accepted;
        // either mismatch ends the benchmark.
        const bool refused = !dialogs.shown.isEmpty();
        if (refused != inStock) state.SkipWithError("the IMEI check answered wrongly");
        state.ResumeTiming();
    }
}

// A shipment file of `count` handsets, two IMEIs each, naming the shop's
// company and model and the prices.
QString shipmentFile(Database& db, const Target& t, int count) {
    // Looks up the names of `readMasters`' company and model, and throws DbError when the join
    // finds no row.
    QSqlQuery q = db.run(QStringLiteral("SELECT c.CName, m.MdName FROM Company c JOIN DevModels m "
                                        "ON m.Cmp=c.CMP WHERE c.CMP=? AND m.MdID=?"),
                         {t.cmp, t.mdid});
    if (!q.next()) throw DbError(QStringLiteral("The shop's handset has no company or model."));
    // Every row has the same tail. For company "Nokia" and model "3310" it is
    // ";Nokia;3310;9000;9500\n".
    const QString item =
        QStringLiteral(";%1;%2;9000;9500\n").arg(q.value(0).toString(), q.value(1).toString());
    q.finish();
    // A header row, then `count` rows of two fresh IMEIs each: 1000 handsets use 2000 serials.
    QString text = QStringLiteral("IMEI1;IMEI2;Company;Model;Cost;Sale\n");
    for (int i = 0; i < count; ++i)
        text += nextImei() + QLatin1Char(';') + nextImei() + item;
    return text;
}

// Times the import and the save separately and adds each time to its running total. Collection is
// on for both calls.
[[gnu::noinline]] void importAndSave(PurchaseCard& card, ScriptedDialogs& dialogs,
                                     const QString& file, qint64& importNs, qint64& saveNs) {
    CALLGRIND_TOGGLE_COLLECT;
    QElapsedTimer timer;
    timer.start();
    card.importHandsets(file);
    importNs += timer.nsecsElapsed();
    // Set just before the save, so that a yes is the scripted answer for a question the save asks.
    dialogs.answers = {true};
    timer.restart();
    card.save();
    saveNs += timer.nsecsElapsed();
    CALLGRIND_TOGGLE_COLLECT;
}

// A file of 1,000 handsets imported onto a new card, which is then saved.
void importCards(benchmark::State& state, Target& t, int count) {
    Database& db = *t.db;
    ScriptedDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    ProgramValues values;
    values.MaxImeiCount = 2;
    qint64 importNs = 0, saveNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = shipmentFile(db, t, count);
        // A new card each iteration, so each import starts on an empty grid.
        PurchaseCard card(db, dialogs, clock, QStringLiteral("[ BENCH ]"), values);
        card.setRights({true, true, true}, 1);
        card.open();
        // Typing the supplier's SID and pressing Enter selects the supplier before the import.
        card.type(PurchaseBox::SupplierCode, QString::number(t.sid));
        card.key(PurchaseBox::SupplierCode, PurchaseCard::Key::Enter);
        // Drops dialogs raised while setting up, so a failure report names a dialog raised by the
        // import or the save.
        dialogs.shown.clear();
        state.ResumeTiming();
        importAndSave(card, dialogs, file, importNs, saveNs);
        state.PauseTiming();
        // Fails unless the card reports Saved and its grid holds exactly `count` lines. The first
        // dialog shown becomes the error text.
        if (card.state() != PurchaseCard::State::Saved ||
            static_cast<int>(card.gridLines().size()) != count)
            state.SkipWithError(qPrintable(dialogs.shown.isEmpty() ? QStringLiteral("not saved")
                                                                   : dialogs.shown.first().text));
        state.ResumeTiming();
    }
    state.counters["lines"] = count;
    // Totals in nanoseconds, converted to milliseconds and averaged over iterations. For example,
    // 6e9 ns over 3 iterations shows 2000.
    state.counters["import_ms"] =
        benchmark::Counter(static_cast<double>(importNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["save_ms"] =
        benchmark::Counter(static_cast<double>(saveNs) / 1e6, benchmark::Counter::kAvgIterations);
}

void registerBenchmarks() {
    // Gives 0 when the variable is unset or not a number, so 0 means no override.
    const int iterations = qEnvironmentVariableIntValue("CELLSTORE_BENCH_ITERATIONS");
    // The environment count, when set, applies to every benchmark. Otherwise `fixed` applies when
    // given, and the library chooses for the rest.
    const auto add = [&](const char* name, auto run, benchmark::TimeUnit unit, int fixed = 0) {
        auto* b = benchmark::RegisterBenchmark(name, run)->Unit(unit);
        if (iterations > 0)
            b->Iterations(iterations);
        else if (fixed > 0)
            b->Iterations(fixed);
    };
    add(
        "BM_SaveCard10_Empty", [](benchmark::State& s) { saveCards(s, empty(), 10); },
        benchmark::kMillisecond);
    add(
        "BM_BareRows10_Empty", [](benchmark::State& s) { bareRows(s, empty(), 10); },
        benchmark::kMillisecond);
    add(
        "BM_SaveCard10_Shop", [](benchmark::State& s) { saveCards(s, shop(), 10); },
        benchmark::kMillisecond);
    add(
        "BM_BareRows10_Shop", [](benchmark::State& s) { bareRows(s, shop(), 10); },
        benchmark::kMillisecond);
    add(
        "BM_SaveCard20_Empty", [](benchmark::State& s) { saveCards(s, empty(), 20); },
        benchmark::kMillisecond);
    add(
        "BM_SaveCard20_Shop", [](benchmark::State& s) { saveCards(s, shop(), 20); },
        benchmark::kMillisecond);
    add(
        "BM_ImeiCheck_New_Shop", [](benchmark::State& s) { imeiCheck(s, false); },
        benchmark::kMicrosecond);
    add(
        "BM_ImeiCheck_InStock_Shop", [](benchmark::State& s) { imeiCheck(s, true); },
        benchmark::kMicrosecond);
    // Limited to 3 iterations unless the environment sets a count.
    add(
        "BM_SaveCard1000_Shop", [](benchmark::State& s) { saveCards(s, shop(), 1000); },
        benchmark::kMillisecond, 3);
    add(
        "BM_Import1000_Shop", [](benchmark::State& s) { importCards(s, shop(), 1000); },
        benchmark::kMillisecond, 3);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication app(argc, argv);
    // Holds the databases' files and is deleted when `main` returns.
    QTemporaryDir dir;
    work = &dir;
    registerBenchmarks();
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const DbError& e) {
        note(QStringLiteral("bench_purchase: ") + e.text());
        // The shops' connections go before the application object.
        shopTarget.reset();
        emptyTarget.reset();
        return 1;
    }
    benchmark::Shutdown();
    // On success the connections are also closed here, before the locals `dir` and `app` are
    // destroyed. The globals themselves would otherwise outlive `main`.
    shopTarget.reset();
    emptyTarget.reset();
    return 0;
}
