// Searching by part of a name: the same answers on both engines, whichever
// way the index is asked (phrase, LIKE, short text); %, _ and \ are plain text.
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
        {"K7", "Cable USB\\C 1m"},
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
        {"A15", {"K1", "K2"}},      // letter case ignored
        {"galaxy a15 128", {"K1"}}, // several words
        {"15", {"K1", "K2", "K3"}}, // under three characters
        {"105 4G", {"K4"}},         // after a rename
        {"\"Slim\"", {"K5"}},       // double quotes are plain text
        {"50%", {"K5"}},            // % is a plain character
        {"% Off", {"K5"}},          // ... also in front
        {"%", {"K5"}},              // ... also alone
        {"0%", {"K5"}},             // ... and in a short text
        {"i_Note", {"K6"}},         // so is _
        {"_", {"K6"}},              // ... which finds only itself
        {"a_15", {}},               // ... and stands for no other character
        {"y 5", {}},                // (no wildcard between)
        {"B\\C", {"K7"}},           // and so is the escape character
        {"\\", {"K7"}},
        {"zzz", {}},                                     // nothing
        {"", {"K1", "K2", "K3", "K4", "K5", "K6", "K7"}} // an empty text finds all
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.text)), c.keys) << c.text;
}

// The other name searches (customers, suppliers, companies, models) and the
// searches by the start of a name take their patterns from the data layer too.
TEST_P(NameSearchTest, PatternCharactersInOtherNameSearchesAreMatchedLiterally) {
    const char* names[] = {"100% Cotton", "A_B Traders", "AxB Traders", "Back\\Slash", "Abdul"};
    int cid = 0;
    for (const char* n : names)
        db().run("INSERT INTO Customer (CID, CName) VALUES (?, ?)", {++cid, QString::fromUtf8(n)});
    const auto found = [&](const QString& pattern) {
        QStringList out;
        QSqlQuery q = db().run(QStringLiteral("SELECT CName FROM Customer WHERE %1 ORDER BY CID")
                                   .arg(db().dialect().likeIgnoringCase(QStringLiteral("CName"))),
                               {pattern});
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const struct {
        QString pattern;
        QStringList names;
    } cases[] = {
        {Dialect::containsPattern("_"), {"A_B Traders"}},
        {Dialect::containsPattern("%"), {"100% Cotton"}},
        {Dialect::containsPattern("\\"), {"Back\\Slash"}},
        {Dialect::containsPattern("a_b"), {"A_B Traders"}},
        {Dialect::containsPattern("b t"), {"A_B Traders", "AxB Traders"}},
        {Dialect::prefixPattern("A_"), {"A_B Traders"}},
        {Dialect::prefixPattern("a"), {"A_B Traders", "AxB Traders", "Abdul"}},
        {Dialect::prefixPattern("100%"), {"100% Cotton"}},
        {Dialect::prefixPattern("%"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.pattern), c.names) << c.pattern.toStdString();
}

CELLSTORE_INSTANTIATE_ENGINES(NameSearchTest);

} // namespace
