/*
 * Checks how user texts behave as bound values. Texts with quotes, backslashes, pattern characters
 * and several scripts are stored, read back and found exactly as typed. The dialect's case-blind
 * equality and LIKE conditions must match across Latin and Cyrillic letters. A value too long for
 * a 20-character column, or one containing a NUL character, must be refused by the program. The
 * refusal gives the same message on both engines, must not echo the value, and must leave Devices
 * unchanged.
 */
#include "database/Operations.h"
#include "support/TestDatabase.h"

using cellstore::test::count;
using cellstore::test::value;

using namespace cellstore;

namespace {

// Texts typed by the user travel as bound values: quotes, backslashes,
// pattern characters and letters of any script are stored and found as typed.
class TextValuesTest : public test::EngineTest {};

// Built once on first use; both loops of the first test walk it in the same order.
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
    // CIDs 1 to 9 follow list order, and the second loop counts them the same way to pair each
    // text with its row.
    for (const QString& text : awkwardTexts())
        db().run("INSERT INTO Customer (CID, CName) VALUES (?, ?)", {cid++, text});
    cid = 1;
    for (const QString& text : awkwardTexts()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ReadValue(db(), "Customer", "CName", Where("CID=?", {cid})).toString(), text);
        EXPECT_EQ(ReadValue(db(), "Customer", "CID", Where("CName=?", {text})).toInt(), cid);
        // Exactly one row must match, so no text matches another row or acts as a pattern.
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

// A text the column cannot hold is refused by the program itself, in the
// same words on both engines and without repeating the text; a lookup with a
// long text only finds nothing.
TEST_P(TextValuesTest, TooLongTextsAndNulCharactersAreRefusedBeforeTheDatabase) {
    db().run("INSERT INTO Devices (RNDT, PName) VALUES ('K1', 'Phone')");
    // One character over the 20-character limit, and exactly at it.
    const QString long21(21, QLatin1Char('7'));
    const QString just20(20, QLatin1Char('7'));
    // Twenty characters that each need two UTF-16 units: 40 QChars. They must still be stored, so
    // the limit counts characters, not QString length.
    QString emoji20;
    for (int i = 0; i < 20; ++i)
        emoji20 += QStringLiteral("📱");
    // The NUL sits between "Ali" and "Secret", so an error message that repeated the value would
    // contain "Secret".
    const QString secret = QStringLiteral("Ali") + QChar(0) + QStringLiteral("Secret");
    const struct {
        const char* name;
        const char* sql;
        QVariantList values;
        // A case whose refusal text is empty must be stored or run without error.
        const char* refusal; // part of the message; empty: stored
    } cases[] = {
        {"IMEI of 21 digits",
         "INSERT INTO Devices (RNDT, PName, IME1) VALUES (?, ?, ?)",
         {"K2", "Phone", long21},
         "The IMEI in IME1 is longer than 20 characters"},
        {"IMEI of 20 digits",
         "INSERT INTO Devices (RNDT, PName, IME1) VALUES (?, ?, ?)",
         {"K3", "Phone", just20},
         ""},
        {"20 characters outside the first plane",
         "INSERT INTO Devices (RNDT, PName, IME2) VALUES (?, ?, ?)",
         {"K4", "Phone", emoji20},
         ""},
        {"second row of many",
         "INSERT INTO Devices (RNDT, PName, Qty, IME2) VALUES (?, ?, 1, ?), (?, ?, 1, ?)",
         {"K5", "Phone", "1", "K6", "Phone", long21},
         "IME2 is longer than 20"},
        {"item code",
         "INSERT INTO Devices (RNDT, PName) VALUES (?, ?)",
         {long21, "Phone"},
         "The item code is longer than 20 characters"},
        {"update",
         "UPDATE Devices SET PName=?, IME3 = ? WHERE RNDT=?",
         {"Phone", long21, "K1"},
         "IME3 is longer than 20"},
        {"upsert",
         "INSERT INTO Devices (RNDT, PName, IME4) VALUES (?, ?, ?) ON CONFLICT (RNDT) DO UPDATE "
         "SET IME4=excluded.IME4",
         {"K1", "Phone", long21},
         "IME4 is longer than 20"},
        {"long text in an open column",
         "UPDATE Devices SET PName=? WHERE RNDT=?",
         {QString(500, QLatin1Char('x')), "K1"},
         ""},
        {"NUL in a name",
         "INSERT INTO Customer (CID, CName) VALUES (?, ?)",
         {1, secret},
         "NUL character"},
        {"NUL in a lookup",
         "SELECT COUNT(*) FROM Customer WHERE CName=?",
         {secret},
         "NUL character"},
        {"long text in a lookup", "SELECT COUNT(*) FROM Devices WHERE IME1=?", {long21}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Devices is counted before each statement, so a refused statement can be shown to have
        // written nothing.
        const int devices = count(db(), "Devices");
        try {
            db().run(QString::fromUtf8(c.sql), c.values);
            EXPECT_STREQ(c.refusal, "");
        } catch (const DbError& e) {
            // The `*c.refusal` term makes a case that was meant to succeed fail here if it throws.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusal)) && *c.refusal)
                << e.text().toStdString();
            EXPECT_FALSE(e.text().contains(QLatin1String("Secret")));
            EXPECT_FALSE(e.text().contains(long21));
            // The multi-row insert must not keep its valid first row, K5, when the second row is
            // refused.
            EXPECT_EQ(count(db(), "Devices"), devices);
        }
    }
    // The characters outside the first plane must read back unchanged.
    EXPECT_EQ(value(db(), "SELECT IME2 FROM Devices WHERE RNDT='K4'").toString(), emoji20);
}

CELLSTORE_INSTANTIATE_ENGINES(TextValuesTest);

} // namespace
