#include "database/Operations.h"
#include "support/TestDatabase.h"

using namespace cellstore;

namespace {

// Texts typed by the user travel as bound values: quotes, backslashes,
// pattern characters and letters of any script are stored and found as typed.
class TextValuesTest : public test::EngineTest {};

const QStringList& awkwardTexts() {
    static const QStringList texts{
        QStringLiteral("O'Brien's shop"),
        QStringLiteral("say \"cheese\""),
        QStringLiteral("C:\\Mono\\new\\x00"),
        QStringLiteral("100% off_now"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("موبائل شاپ"),
        QStringLiteral("Мобильный телефон"),
        QStringLiteral("Phone 📱 ✓"),
        QStringLiteral("ÄBC"),
    };
    return texts;
}

TEST_P(TextValuesTest, TextsRoundTripAndAreFoundAsTyped) {
    int cid = 1;
    for (const QString& text : awkwardTexts())
        db().run("INSERT INTO Customer (CID, CName) VALUES (?, ?)", {cid++, text});
    cid = 1;
    for (const QString& text : awkwardTexts()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ReadValue(db(), "Customer", "CName", Where("CID=?", {cid})).toString(), text);
        EXPECT_EQ(ReadValue(db(), "Customer", "CID", Where("CName=?", {text})).toInt(), cid);
        EXPECT_EQ(CountRows(db(), "Customer", Where("CName=?", {text})), 1);
        ++cid;
    }
}

TEST_P(TextValuesTest, ComparisonsIgnoreLetterCaseInEveryScript) {
    const QStringList stored{QStringLiteral("ÄBC"), QStringLiteral("Мобильный"),
                             QStringLiteral("Nokia 3310")};
    for (int i = 0; i < stored.size(); ++i)
        db().run("INSERT INTO Customer (CID, CName) VALUES (?, ?)", {i + 1, stored[i]});
    const Dialect& d = db().dialect();
    const struct {
        const char* typed;
        int cid;
    } equal[] = {{"äbc", 1}, {"ÄBC", 1}, {"МОБИЛЬНЫЙ", 2}, {"NOKIA 3310", 3}, {"abc", 0}};
    for (const auto& c : equal) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(ReadValue(db(), "Customer", "CID", Where(d.equalsIgnoringCase("CName"), {typed}))
                      .toInt(),
                  c.cid)
            << c.typed;
    }
    const struct {
        const char* pattern;
        int count;
    } like[] = {{"äb%", 1}, {"%ÄBC", 1}, {"%ильн%", 1}, {"nokia%", 1}, {"%3310%", 1}, {"%", 3}};
    for (const auto& c : like)
        EXPECT_EQ(CountRows(db(), "Customer",
                            Where(d.likeIgnoringCase("CName"), {QString::fromUtf8(c.pattern)})),
                  c.count)
            << c.pattern;
}

CELLSTORE_INSTANTIATE_ENGINES(TextValuesTest);

} // namespace
