// Kills a counter with SIGKILL in the middle of its saves, again and again,
// and after every kill checks that the shop's database is whole: no document
// half written, no save that returned lost, stock and ledgers as the
// documents say.
//
//   crash_test [--rounds N] [--seconds S] [--seed X]
//
// Stops after N kills (60) or S seconds (45; 0 for no limit), whichever comes
// first. Prints the seed; a failure names the seed and the round, and keeps
// the shop's file for a look. `--seed X` runs the same work with the same
// delays again (where a kill lands still varies with the machine's load).

#include "crash/ShopChecks.h"
#include "crash/ShopWork.h"
#include "database/schema/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cellstore;
using namespace cellstore::crash;

namespace {

struct Options {
    int rounds = 60;
    int seconds = 45;
    quint64 seed = std::random_device{}();
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--rounds")
            o.rounds = std::atoi(value);
        else if (name == "--seconds")
            o.seconds = std::atoi(value);
        else if (name == "--seed")
            o.seed = std::strtoull(value, nullptr, 10);
        else
            return false;
    }
    return argc % 2 == 1 && o.rounds > 0 && o.seconds >= 0;
}

// The counter: opens the shop, says so on `ready`, then saves until killed.
// It only ends by itself on an error, which the parent reports.
[[noreturn]] void work(const DatabaseLocation& location, quint64 seed, Progress& progress,
                       int ready) {
    try {
        auto db = Database::open(location);
        // As the login does: the name is held while the program runs.
        if (!db->takeCounterName(CounterName())) {
            std::fprintf(stderr, "counter: its name is held by another program\n");
            _exit(5);
        }
        ShopWork shop(*db, seed, progress);
        progress.phase = Progress::Working;
        const char opened = 1;
        if (write(ready, &opened, 1) != 1) _exit(4);
        for (;;)
            shop.step();
    } catch (const DbError& e) {
        std::fprintf(stderr, "counter: database error: %s\n", qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "counter: %s\n", e.what());
    }
    _exit(3);
}

struct Figures {
    int rounds = 0;
    int inSave = 0;    // killed inside a save
    int outside = 0;   // killed while entering lines or loading a document
    int notOpened = 0; // killed before it opened the shop
    long long saves = 0;
    int failures = 0;
};

// One round: a counter started, killed after `delayMs`, the shop checked.
// Returns the problems found.
QStringList runRound(const DatabaseLocation& location, quint64 seed, int delayMs,
                     Progress& progress, Figures& figures) {
    qint64 before = 0;
    {
        auto db = Database::open(location);
        before = CountDocuments(*db);
    } // no connection is carried into the counter
    progress.phase = Progress::Starting;
    progress.newDocuments = 0;
    progress.saves = 0;
    int ready[2];
    if (pipe(ready) != 0) return {QStringLiteral("pipe: %1").arg(std::strerror(errno))};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {QStringLiteral("fork: %1").arg(std::strerror(errno))};
    if (pid == 0) {
        close(ready[0]);
        work(location, seed, progress, ready[1]);
    }
    close(ready[1]);
    // The delay counts from the moment the counter has the shop open, so that
    // the kills land in its work rather than in its start.
    pollfd p{ready[0], POLLIN, 0};
    const bool opened = poll(&p, 1, 30000) == 1 && (p.revents & POLLIN) != 0;
    if (opened) usleep(static_cast<useconds_t>(delayMs) * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);

    QStringList problems;
    if (WIFEXITED(status))
        problems
            << QStringLiteral("the counter stopped by itself (exit %1)").arg(WEXITSTATUS(status));
    if (progress.phase == Progress::Starting)
        ++figures.notOpened;
    else if (progress.phase == Progress::Saving)
        ++figures.inSave;
    else
        ++figures.outside;
    figures.saves += progress.saves;
    auto db = Database::open(location);
    // The killed program let go of nothing: its name must be free all the same.
    if (!db->takeCounterName(CounterName()))
        problems << QStringLiteral("the killed counter's name is still held");
    problems << CheckShop(*db, before, progress);
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: crash_test [--rounds N] [--seconds S] [--seed X]\n");
        return 2;
    }
    std::printf("crash_test: seed %llu\n", static_cast<unsigned long long>(o.seed));
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cellstore-crash-XXXXXX"));
    DatabaseLocation location;
    location.engine = Engine::Sqlite;
    location.filePath = dir.filePath(QStringLiteral("shop.db"));
    {
        auto db = Database::open(location, /*create=*/true);
        schema::ensureSchema(*db);
        FillShop(*db);
    }
    // Where the counter was when it died, in memory the killed process shared.
    void* shared =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return 2;
    Progress* progress = new (shared) Progress;

    std::mt19937_64 rng(o.seed);
    std::uniform_int_distribution<int> delay(5, 80);
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    for (int r = 1; r <= o.rounds; ++r) {
        if (o.seconds > 0 && clock.elapsed() >= o.seconds * 1000LL) break;
        const quint64 counterSeed = rng();
        QStringList problems;
        try {
            problems = runRound(location, counterSeed, delay(rng), *progress, figures);
        } catch (const DbError& e) {
            problems << QStringLiteral("the shop cannot be read: %1").arg(e.text());
        }
        ++figures.rounds;
        if (!problems.isEmpty()) {
            ++figures.failures;
            for (const QString& line : problems)
                std::printf("FAILED seed %llu round %d: %s\n",
                            static_cast<unsigned long long>(o.seed), r, qPrintable(line));
            break; // the shop is broken now: later rounds would only repeat it
        }
    }
    std::printf("crash_test: %d rounds in %.1f s; killed inside a save %d, outside a save %d, "
                "before opening %d; %lld saves returned; %d rounds failed\n",
                figures.rounds, clock.elapsed() / 1000.0, figures.inSave, figures.outside,
                figures.notOpened, figures.saves, figures.failures);
    if (figures.failures > 0) {
        dir.setAutoRemove(false);
        std::printf("crash_test: the shop is kept in %s\n", qPrintable(location.filePath));
    }
    progress->~Progress();
    munmap(shared, sizeof(Progress));
    return figures.failures == 0 ? 0 : 1;
}
