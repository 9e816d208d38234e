#include "database/schema/Schema.h"
#include "database/Operations.h"
#include "database/schema/Tables.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;

namespace {

class SchemaTest : public test::EngineTest {};

TEST_P(SchemaTest, NewDatabaseHasEveryTableAndTheSettingsRows) {
    for (const auto& t : schema::tables())
        EXPECT_TRUE(db().tableExists(t.name)) << t.name.toStdString();
    QList<int> rows;
    QSqlQuery q = db().run(QStringLiteral("SELECT NBR FROM Info ORDER BY NBR"));
    while (q.next())
        rows << q.value(0).toInt();
    EXPECT_EQ(rows, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21}));
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu", Where("NBR=19")).toString(), "Invoice End Note");
    EXPECT_EQ(ReadValue(db(), "Info", "Vallu2", Where("NBR=1")).toString(), "1");
}

TEST_P(SchemaTest, EnsuringTwiceChangesNothing) {
    const auto again = schema::ensureSchema(db());
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.fromVersion, schema::currentVersion());
}

CELLSTORE_INSTANTIATE_ENGINES(SchemaTest);

} // namespace
