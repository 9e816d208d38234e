// Searching items by part of their name: the same answers on both engines,
// whichever way the index is asked (phrase, LIKE, short text, wildcards).
#include "database/Operations.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace cellstore;

namespace {

class NameSearchTest : public test::EngineTest {
protected:
    QStringList search(const QString& text) {
        QStringList keys;
        QSqlQuery q =
            db().run(QStringLiteral("SELECT RNDT FROM Devices WHERE ") +
                         db().dialect().deviceNameContains() + QStringLiteral(" ORDER BY RNDT"),
                     {Dialect::containsPattern(text)});
        while (q.next())
            keys << q.value(0).toString();
        return keys;
    }
};

TEST_P(NameSearchTest, FindsEveryItemWhoseNameContainsTheText) {
    const struct {
        const char* key;
        const char* name;
    } items[] = {
        {"K1", "Samsung Galaxy A15 128GB Black"},
        {"K2", "samsung galaxy a15 64GB Blue"},
        {"K3", "Apple iPhone 15 Pro"},
        {"K4", "Nokia 105"},
        {"K5", "Cover \"Slim\" 50% Off"},
        {"K6", "Xiaomi Redmi_Note 13"},
    };
    for (const auto& i : items)
        db().run(QStringLiteral("INSERT INTO Devices (RNDT, PName) VALUES (?, ?)"),
                 {QString::fromUtf8(i.key), QString::fromUtf8(i.name)});
    // A renamed item is found by its new name only.
    db().run(QStringLiteral("UPDATE Devices SET PName=? WHERE RNDT='K4'"), {"Nokia 105 4G"});

    const struct {
        const char* text;
        QStringList keys;
    } cases[] = {
        {"A15", {"K1", "K2"}},                     // letter case ignored
        {"galaxy a15 128", {"K1"}},                // several words
        {"15", {"K1", "K2", "K3"}},                // under three characters
        {"105 4G", {"K4"}},                        // after a rename
        {"\"Slim\"", {"K5"}},                      // double quotes are plain text
        {"50%", {"K5"}},                           // % is a wildcard of the pattern
        {"i_Note", {"K6"}},                        // so is _
        {"a_15", {}},                              // ... which needs one character
        {"zzz", {}},                               // nothing
        {"", {"K1", "K2", "K3", "K4", "K5", "K6"}} // an empty text finds all
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.text)), c.keys) << c.text;
}

CELLSTORE_INSTANTIATE_ENGINES(NameSearchTest);

} // namespace
