// A distributor's shipment file taken onto the purchase card: each handset
// checked as a typed one, the good ones added as lines all at once, and the
// user told what was refused and why.
#include "documents/ShipmentImport.h"
#include "documents/HandsetData.h"
#include "documents/PurchaseCardFixture.h"

#include <QSet>

using namespace cellstore;
using namespace cellstore::test;

namespace {

// Short alias used by every case below; g(90) and g(91) in SetUp are the IMEIs of the handset
// already in stock, so any file row that reuses them collides with stock.
QString g(int n) {
    return goodImei(n);
}

// How files are split into rows and fields.
TEST(ShipmentFileTest, RowsAndFieldsOfEachLayout) {
    // One entry per layout: the text handed to ReadShipmentFile, whether a header row should be
    // detected, and the rows expected back, compared field by field in the loop.
    struct Case {
        const char* name;
        QString text;
        bool header;
        // each row: line, IMEIs, company, model, cost, sale
        std::vector<ShipmentRow> rows;
    };
    const Case cases[] = {
        {"plain list, blank lines and CRLF",
         "\r\n111\r\n\r\n222 333\r\n  \r\n",
         false,
         {{2, {"111"}, "", "", "", ""}, {4, {"222", "333"}, "", "", "", ""}}},
        {"CSV header in any case, columns in any order, quoted fields",
         "\xEF\xBB\xBFmodel,IMEI2,Sale,imei1,COMPANY,Cost,Colour\n"
         "\"3310\",222,\"1,500\",111,\"Nokia, Finland\",1200,Red\n"
         "A10,,900,444,Samsung,800\n",
         true,
         {{2, {"111", "222"}, "Nokia, Finland", "3310", "1200", "1,500"},
          {3, {"444"}, "Samsung", "A10", "800", "900"}}},
        {"semicolons, spaced names, a quoted line break",
         "IME 1;IME 2;Device Model\n111;222;\"Galaxy\nNote\"\n333;;X\n",
         true,
         {{2, {"111", "222"}, "", "Galaxy\nNote", "", ""}, {4, {"333"}, "", "X", "", ""}}},
        {"tabs, unnumbered IMEI columns in file order",
         "IMEI\tIMEI\tMake\n111\t222\tNokia\n",
         true,
         {{2, {"111", "222"}, "Nokia", "", "", ""}}},
        {"commas without a header: every field an IMEI",
         "111,222\n333,,444\n",
         false,
         {{1, {"111", "222"}, "", "", "", ""}, {2, {"333", "444"}, "", "", "", ""}}},
        {"header only", "IMEI1,IMEI2\n\n", true, {}},
        {"empty", "", false, {}},
    };
    // SCOPED_TRACE tags each failure with the case name, so one loop covers all layouts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShipmentFile f = ReadShipmentFile(c.text);
        EXPECT_FALSE(f.unreadable);
        EXPECT_EQ(f.header, c.header);
        // An ASSERT failure returns from the whole test, which keeps the index loop below from
        // reading past f.rows.
        ASSERT_EQ(f.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const ShipmentRow& got = f.rows[i];
            const ShipmentRow& want = c.rows[i];
            EXPECT_EQ(got.line, want.line);
            EXPECT_EQ(got.imeis, want.imeis);
            EXPECT_EQ(got.company, want.company);
            EXPECT_EQ(got.model, want.model);
            EXPECT_EQ(got.cost, want.cost);
            EXPECT_EQ(got.sale, want.sale);
        }
    }
    // Kept outside the table because it expects the unreadable flag rather than rows. The explicit
    // length of 6 keeps the embedded NUL characters in the string.
    EXPECT_TRUE(ReadShipmentFile(QString::fromLatin1("PK\x03\x04\0\0", 6)).unreadable);
}

// A long list of refusals shows its first twenty; a long text in an IMEI column is cut.
TEST(ShipmentFileTest, TheSummaryShowsTheFirstTwentyRefusals) {
    // 23 refusals on rows 2 to 24: three more than the twenty the summary lists, so three must be
    // folded into a closing line.
    std::vector<ShipmentRefusal> refused;
    for (int i = 1; i <= 23; ++i)
        refused.push_back({i + 1, QString::number(i), QStringLiteral("already in stock")});
    // A 40-character IMEI is expected to be cut to its first 24 characters followed by "...".
    refused[0].imei = QString(40, QLatin1Char('7'));
    const QStringList text = ShipmentSummary(5, refused).split(QLatin1Char('\n'));
    // 22 lines: one headline, twenty refusals (rows 2 to 21) and one "and 3 more" line for
    // refusals 21 to 23.
    ASSERT_EQ(text.size(), 22);
    EXPECT_EQ(text[0], "5 handsets added, 23 refused.");
    EXPECT_EQ(text[1], "row 2: IMEI " + QString(24, QLatin1Char('7')) + "...: already in stock");
    // text[20] is the twentieth refusal, i = 20 on row 21; the list stops there.
    EXPECT_EQ(text[20], "row 21: IMEI 20: already in stock");
    EXPECT_EQ(text[21], "... and 3 more refused.");
}

// Each test starts with one handset saved in stock and a cleared card, so the stock-duplicate
// refusal has something to hit.
class ShipmentImportTest : public PurchaseCardFixture {
protected:
    void SetUp() override {
        PurchaseCardFixture::SetUp();
        // A fatal failure or skip in the base SetUp leaves no card to work with, so nothing more
        // is built.
        if (HasFatalFailure() || IsSkipped()) return;
        // In stock: the handset carrying g(90) and g(91).
        startHandsets();
        handset(g(90), g(91));
        saveYes();
        // The save must succeed before clearing, or the stocked IMEIs g(90) and g(91) would not be
        // in the database for the duplicate checks.
        ASSERT_EQ(card->state(), State::Saved);
        card->clearButton();
    }
    // A new card of supplier 1; the Nokia 3310 at 100/150 described in the boxes when asked.
    void newCard(bool describe) {
        // One Yes is queued for any question the clear raises, then the queue is emptied so later
        // questions get no scripted answer.
        dialogs.answers = {true};
        card->clearButton();
        dialogs.answers.clear();
        enter(B::SupplierCode, "1");
        if (describe) describeHandset();
    }
    // Counts this workstation's rows in TempPurch; every import must grow it by exactly the number
    // it reports as added.
    int bufferLines() { return count(db(), "TempPurch", "CompN='[ A ]'"); }
};

// Each kind of file, and what the import adds and says of it.
TEST_P(ShipmentImportTest, EachFileAddsItsGoodHandsetsAndSaysWhyTheOthersWereRefused) {
    // A file, the card's setup before the import, and the count, message and icon the import must
    // produce.
    struct Case {
        const char* name;
        QString file;
        bool describe;      // the card's boxes describe a handset
        bool askDigit;      // the check digit option
        QString typedFirst; // a handset typed on the card before the import
        int added;
        QString said;
        MessageIcon icon;
    };
    const MessageIcon told = MessageIcon::Information, warned = MessageIcon::Warning;
    // Worked case: in "an IMEI twice in the file", the first g(1) and g(2) go in and the g(1) on
    // row 3 is refused, pointing back at row 1, giving 2 added and 1 refused. "already in stock"
    // uses g(91) from SetUp. With more IMEIs than the setting allows, the row is reported under
    // its first IMEI. Empty and header-only files get a warning icon instead of a summary.
    const Case cases[] = {
        {"header and three rows",
         "IMEI1,IMEI2,Cost,Sale\n" + g(1) + "," + g(2) + ",100,150\n" + g(3) + "," + g(4) +
             ",120,160\n" + g(5) + ",,130,170\n",
         true, false, "", 3, "3 handsets added, 0 refused.", told},
        {"an IMEI twice in the file", g(1) + "\n" + g(2) + "\n" + g(1) + "\n", true, false, "", 2,
         "2 handsets added, 1 refused.\nrow 3: IMEI " + g(1) + ": already in this file (row 1)",
         told},
        {"twice on one handset", g(1) + ";" + g(1) + "\n", true, false, "", 0,
         "0 handsets added, 1 refused.\nrow 1: IMEI " + g(1) + ": twice on this handset", told},
        {"already in stock", g(1) + " " + g(91) + "\n", true, false, "", 0,
         "0 handsets added, 1 refused.\nrow 1: IMEI " + g(91) + ": already in stock", told},
        {"already on this card", g(5) + "\n" + g(1) + "\n", true, false, g(5), 1,
         "1 handset added, 1 refused.\nrow 1: IMEI " + g(5) + ": already on this card", told},
        {"wrong length or not digits", "35693800000001\n3569380000000A1\n" + g(1) + "\n", true,
         false, "", 1,
         "1 handset added, 2 refused.\nrow 1: IMEI 35693800000001: not an IMEI of 15 "
         "digits\nrow 2: IMEI 3569380000000A1: not an IMEI of 15 digits",
         told},
        {"check digit wrong, option on", slippedImei(1) + "\n", true, true, "", 0,
         "0 handsets added, 1 refused.\nrow 1: IMEI " + slippedImei(1) + ": fails its check digit",
         told},
        {"check digit wrong, option off", slippedImei(1) + "\n", true, false, "", 1,
         "1 handset added, 0 refused.", told},
        {"more IMEIs than the setting", g(1) + "\t" + g(2) + "\t" + g(3) + "\n", true, false, "", 0,
         "0 handsets added, 1 refused.\nrow 1: IMEI " + g(1) +
             ": 3 IMEIs, the shop's setting allows 2",
         told},
        {"company and model by name",
         "IMEI,Company,Model\n" + g(1) + ",samsung,a10\n" + g(2) + ",Apple,X\n" + g(3) +
             ",Nokia,A10\n" + g(4) + ",,3310i\n",
         true, false, "", 2,
         "2 handsets added, 2 refused.\nrow 3: IMEI " + g(2) +
             ": company \"Apple\" is not known\nrow 4: IMEI " + g(3) +
             ": model \"A10\" is not known for Nokia",
         told},
        {"neither the file nor the card describes the handset", "IMEI,Cost\n" + g(1) + ",100\n",
         false, false, "", 0,
         "0 handsets added, 1 refused.\nrow 2: IMEI " + g(1) +
             ": no company: give it in the file or describe the handset on the card first",
         told},
        {"prices from the file that cannot stand",
         "IMEI,Cost,Sale\n" + g(1) + ",200,150\n" + g(2) + ",12.5,150\n", true, false, "", 0,
         "0 handsets added, 2 refused.\nrow 2: IMEI " + g(1) +
             ": sale price below cost\nrow 3: "
             "IMEI " +
             g(2) + ": cost 12.5 is not a whole number",
         told},
        {"a row without an IMEI", "IMEI,Model\n,3310\n", true, false, "", 0,
         "0 handsets added, 1 refused.\nrow 2: no IMEI", told},
        {"empty", "\n  \n", true, false, "", 0, "The file holds no handsets: it is empty.", warned},
        {"header only", "IMEI1;IMEI2\n", true, false, "", 0,
         "The file holds no handsets: it has a header row only.", warned},
    };
    // Each case gets a fresh card from newCard, so lines from earlier cases never count. The
    // check-digit option is set before the card is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.AskImeiCheckDigit = c.askDigit;
        newCard(c.describe);
        // The typed handset is committed with Plus before the import, giving the "already on this
        // card" case a line to collide with.
        if (!c.typedFirst.isEmpty()) {
            card->type(B::Ime1, c.typedFirst);
            press(B::Ime1, Key::Plus);
        }
        // The typed line, if any, is already in the buffer, so it is taken as the base.
        const int before = bufferLines();
        // Cleared so the size check sees only what the import shows: one message for the whole
        // file, never a question per row.
        dialogs.shown.clear();
        const ImportSummary s = card->importHandsets(c.file);
        EXPECT_EQ(s.added, c.added);
        // The stored buffer and the card's own line count must both rise by the number added,
        // keeping TempPurch and the grid in step.
        EXPECT_EQ(bufferLines(), before + c.added);
        EXPECT_EQ(lines(), before + c.added);
        ASSERT_EQ(dialogs.shown.size(), 1) << lastMessage().toStdString(); // no question per row
        EXPECT_EQ(lastMessage(), c.said);
        // The summary returned to the caller is the same text the user is shown.
        EXPECT_EQ(s.text, c.said);
        EXPECT_EQ(lastTitle(), "Import");
        EXPECT_EQ(dialogs.shown.last().icon, c.icon);
    }
    values.AskImeiCheckDigit = false;
}

// The lines written: one per handset with a key of its own, quantity 1, its
// IMEIs, the card's item and the file's company, model and prices; they
// follow the typed lines and are saved with the card like typed ones.
TEST_P(ShipmentImportTest, TheLinesWrittenAreHandsetsAsTyped) {
    newCard(true);
    card->type(B::Ime1, g(1));
    press(B::Ime1, Key::Plus);
    // After Plus, the Code box holds the key waiting for the next typed handset. The import must
    // leave it there and give its own lines other keys.
    const QString waitingKey = card->text(B::Code);
    const ImportSummary s =
        card->importHandsets("IMEI1,IMEI2,Company,Model,Cost,Sale\n" + g(2) + "," + g(3) +
                             ",Samsung,A10,800,900\n" + g(4) + ",,,,,\n");
    ASSERT_EQ(s.added, 2) << s.text.toStdString();
    EXPECT_EQ(card->state(), State::Unsaved);
    // One typed line plus two imported lines makes three, so the next line number is 4.
    EXPECT_EQ(card->nextLineNumber(), 4);
    EXPECT_EQ(card->text(B::Code), waitingKey);

    const std::vector<BufferLine>& grid = card->gridLines(); // newest first
    ASSERT_EQ(grid.size(), 3u);
    // Seeded with the waiting key, so a set of 4 proves the three line keys and the waiting key
    // all differ.
    QSet<QString> keys{waitingKey};
    for (const BufferLine& l : grid) {
        EXPECT_EQ(l.rndt.size(), 20);
        keys.insert(l.rndt);
        EXPECT_EQ(l.qty, 1);
        EXPECT_EQ(l.itm, 0);
        // Every line, typed or imported, carries the card's item name and category, the Samsung
        // row included.
        EXPECT_EQ(l.pname, "Nokia 3310");
        EXPECT_EQ(l.catName, "1     Phones");
        EXPECT_EQ(l.net, l.cost);
    }
    EXPECT_EQ(keys.size(), 4);
    // Newest first: grid[2] is the typed line, grid[1] the Samsung row (sno 2) and grid[0] the
    // IMEI-only row (sno 3).
    const BufferLine& samsung = grid[1];
    EXPECT_EQ(samsung.sno, 2);
    EXPECT_EQ((QStringList{samsung.ime1, samsung.ime2, samsung.ime3, samsung.ime4}),
              (QStringList{g(2), g(3), "", ""}));
    EXPECT_EQ(samsung.cmp, 2);
    EXPECT_EQ(samsung.cname, "Samsung");
    EXPECT_EQ(samsung.mdid, 3);
    EXPECT_EQ(samsung.mdname, "A10");
    EXPECT_EQ(samsung.cost, Money::whole(800));
    EXPECT_EQ(samsung.sale, Money::whole(900));
    const BufferLine& nokia = grid[0];
    EXPECT_EQ(nokia.sno, 3);
    EXPECT_EQ(nokia.ime1, g(4));
    EXPECT_EQ(nokia.mdname, "3310");
    EXPECT_EQ(nokia.cost, Money::whole(100));
    EXPECT_EQ(card->totals().lines, 3);
    // Cost total 100 + 800 + 100 = 1000; sale total 150 + 900 + 150 = 1200.
    EXPECT_EQ(card->totals().total, Money::whole(1000));
    EXPECT_EQ(card->totals().sale, Money::whole(1200));

    saveYes();
    ASSERT_EQ(card->state(), State::Saved) << lastMessage().toStdString();
    // The saved Samsung handset reaches Devices as one row carrying both IMEIs, its company and
    // its model.
    EXPECT_EQ(
        count(db(), "Devices", "IME1=? AND IME2=? AND Qty=1 AND CMP=2 AND MdID=3", {g(2), g(3)}),
        1);
    // A saved card takes no more lines.
    EXPECT_EQ(card->importHandsets(g(7)).added, 0);
    EXPECT_EQ(lastMessage(),
              "This card is saved. Press \"Clear\" to begin a new card, then import the file.");
}

// A write that fails adds nothing and says why; the card goes on as before.
// Without the Save right nothing is read at all.
TEST_P(ShipmentImportTest, AFailedWriteAddsNothing) {
    newCard(true);
    card->type(B::Ime1, g(1));
    press(B::Ime1, Key::Plus);
    const QString file = g(2) + "\n" + g(3) + "\n";
    // Renaming the Typed column makes the buffer write fail. Renaming it back straight after lets
    // the later import and counts use the table again.
    db().run("ALTER TABLE TempPurch RENAME COLUMN Typed TO Unreachable");
    const ImportSummary failed = card->importHandsets(file);
    db().run("ALTER TABLE TempPurch RENAME COLUMN Unreachable TO Typed");
    EXPECT_EQ(failed.added, 0);
    EXPECT_EQ(lastTitle(), "Error");
    // No transaction is left open, so the failed write was rolled back rather than left pending.
    EXPECT_FALSE(db().inTransaction());
    // Only the typed line remains; neither file row was kept, in the buffer or on the card.
    EXPECT_EQ(bufferLines(), 1);
    EXPECT_EQ(lines(), 1);

    // The same file with the table restored adds both rows, so the failed attempt left nothing
    // behind to refuse them as duplicates.
    EXPECT_EQ(card->importHandsets(file).added, 2);
    EXPECT_EQ(bufferLines(), 3);

    card->setRights({false, true, true}, 3);
    EXPECT_EQ(card->importHandsets(g(4) + "\n").added, 0);
    EXPECT_EQ(lastMessage(), "User rights restrictions.");
    // The refused import leaves the three lines already in the buffer untouched.
    EXPECT_EQ(bufferLines(), 3);
}

// TEST_P tests run only once the fixture is instantiated with parameters.
CELLSTORE_INSTANTIATE_ENGINES(ShipmentImportTest);

} // namespace
