// The lookups that run on every scanned IMEI and every name search must be
// answered from an index, never by reading all of Devices: a shop holds
// hundreds of thousands of handsets.
#include "database/Operations.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace cellstore;

namespace {

const QString kImei = QStringLiteral("350000000001234");

struct PlanCase {
    const char* what;
    QString sql;
    QVariantList values;
    QStringList sqliteShows; // texts the SQLite plan must hold
    QStringList postgresShows;
    // PostgreSQL rightly reads a table of a few thousand rows whole rather
    // than a trigram index; with sequential scans off it shows whether the
    // index can answer at all.
    bool noSeqScan = false;
};

class QueryPlanTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A few thousand handsets, so that PostgreSQL's statistics favour an
        // index where one can serve.
        db().run(QStringLiteral(
                     "INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, IME3, "
                     "IME4, Cost, Sale, Qty) "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "SELECT 'K' || CAST(i AS TEXT), 0, 'Phone model ' || CAST(i AS TEXT), 1, 1, "
                     "1, CAST(350000000000000 + i AS TEXT), CAST(860000000000000 + i AS TEXT), "
                     "'', '', 100, 150, 1 FROM n"),
                 {3000});
        if (engine() == Engine::Postgres) db().run(QStringLiteral("ANALYZE Devices"));
    }

    // The plan as text, one line per step. PostgreSQL cannot EXPLAIN a
    // statement with bound values, so the statement is prepared and explained
    // as executed with the test's own values (a plan made for those values, as
    // the program's statements get).
    QString plan(const QString& sql, const QVariantList& values, bool noSeqScan) {
        QStringList lines;
        if (engine() == Engine::Sqlite) {
            QSqlQuery q = db().run(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
            while (q.next())
                lines << q.value(3).toString();
            return lines.join(QLatin1Char('\n'));
        }
        QString numbered;
        int n = 0;
        for (const QChar c : sql)
            numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
        QStringList literals;
        for (const QVariant& v : values)
            literals << QLatin1Char('\'') + v.toString().replace('\'', QStringLiteral("''")) +
                            QLatin1Char('\'');
        db().run(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
        if (noSeqScan) db().run(QStringLiteral("SET enable_seqscan = off"));
        db().run(QStringLiteral("PREPARE planned AS ") + numbered);
        QSqlQuery q =
            db().run(QStringLiteral("EXPLAIN EXECUTE planned(%1)").arg(literals.join(',')));
        while (q.next())
            lines << q.value(0).toString();
        db().run(QStringLiteral("DEALLOCATE planned"));
        db().run(QStringLiteral("RESET plan_cache_mode"));
        db().run(QStringLiteral("RESET enable_seqscan"));
        return lines.join(QLatin1Char('\n'));
    }

    bool hasNameIndex() {
        return engine() == Engine::Sqlite ||
               db().run(QStringLiteral("SELECT 1 FROM pg_indexes WHERE "
                                       "indexname = 'devices_pname_trgm'"))
                   .next();
    }
};

TEST_P(QueryPlanTest, ImeiLookupsAndNameSearchUseIndexes) {
    const Where inStock = ImeiInStockCondition(kImei);
    const std::vector<PlanCase> cases{
        {"ImeiInStock",
         QStringLiteral("SELECT COUNT(*) FROM Devices WHERE ") + inStock.sql,
         inStock.values,
         {"MULTI-INDEX OR", "INDEX Devices_IME1 (IME1=?)", "INDEX Devices_IME2 (IME2=?)",
          "INDEX Devices_IME3 (IME3=?)", "INDEX Devices_IME4 (IME4=?)"},
         {"devices_ime1", "devices_ime2", "devices_ime3", "devices_ime4"}},
        {"QDevDetail by its first IMEI",
         QStringLiteral("SELECT * FROM QDevDetail WHERE IME1=?"),
         {kImei},
         {"SEARCH Devices USING INDEX Devices_IME1 (IME1=?)"},
         {"devices_ime1"}},
        {"QDevDetail by any IMEI of an item in stock",
         QStringLiteral("SELECT * FROM QDevDetail WHERE ") + inStock.sql,
         inStock.values,
         {"MULTI-INDEX OR", "INDEX Devices_IME1 (IME1=?)", "INDEX Devices_IME4 (IME4=?)"},
         {"devices_ime1", "devices_ime4"}},
        {"name search",
         QStringLiteral("SELECT RNDT, PName FROM Devices WHERE ") +
             db().dialect().deviceNameContains(),
         {Dialect::containsPattern(QStringLiteral("del 12"))},
         {"SCAN DevicesFts VIRTUAL TABLE"},
         {"devices_pname_trgm"},
         true},
    };
    // A full read of Devices, on either engine.
    const QRegularExpression fullScan(
        QStringLiteral("^\\s*SCAN Devices(\\s|$)|Seq Scan on devices"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (QLatin1String(c.what) == QLatin1String("name search") && !hasNameIndex()) {
            ADD_FAILURE() << "PostgreSQL has no trigram index on Devices.PName (pg_trgm missing)";
            continue;
        }
        const QString text = plan(c.sql, c.values, c.noSeqScan);
        SCOPED_TRACE(text.toStdString());
        const QStringList& shows = engine() == Engine::Sqlite ? c.sqliteShows : c.postgresShows;
        for (const QString& expected : shows)
            EXPECT_TRUE(text.contains(expected, Qt::CaseInsensitive)) << expected.toStdString();
        EXPECT_FALSE(fullScan.match(text).hasMatch());
    }
}

CELLSTORE_INSTANTIATE_ENGINES(QueryPlanTest);

} // namespace
