/*
 * Tests the business information master, which covers three things: the five contact lines kept in
 * the Info table, the report-heading switches, and the logo picture. The logo lives both as a file
 * under the workstation's data folder and as bytes in Info row 1. Each test builds a BusinessInfo
 * over the test database, scripted dialogs, a ProgramValues that saves refresh, and a logo path
 * inside a temporary folder. It then checks the stored rows, files and dialogs. A second
 * connection with its own folder shows open() bringing that workstation's logo file in line with
 * the database.
 */
#include "masters/BusinessInfo.h"
#include "masters/BusinessLogo.h"
#include "masters/Options.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cellstore;

namespace {

// Encodes a 16x8 image of one colour in the given format in memory, giving real picture bytes
// without needing a file.
QByteArray picture(const char* format, QColor colour) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty bytes, so it compares unequal to any real
    // picture.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BusinessInfoTest : public test::EngineTest {
protected:
    ScriptedDialogs dialogs;
    ProgramValues values;
    QTemporaryDir home;   // where the user picks pictures
    QTemporaryDir places; // the program's data folder of this workstation
    // The Mono folder under the data folder does not exist until a logo is written there.
    QString logoPath() const { return places.filePath("Mono/CellvaneMono.jpg"); }

    // The default rights set only the first flag, which these tests use as the Save right; {}
    // gives no rights at all.
    BusinessInfo screen(MasterRights rights = {true, false, false}) {
        return BusinessInfo(db(), dialogs, values, logoPath(), rights);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = home.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QVariant value(const QString& sql) { return test::value(db(), sql); }
};

TEST_P(BusinessInfoTest, OpeningShowsTheStoredLinesAndDotsForEmptyOnes) {
    db().run("UPDATE Info SET Vallu='Cell Point' WHERE NBR=1");
    db().run("UPDATE Info SET Vallu=NULL WHERE NBR IN (2, 3, 21)");
    db().run("UPDATE Info SET Vallu='0321' WHERE NBR=20");
    BusinessInfo info = screen();
    info.open();
    EXPECT_EQ(info.fields().name, "Cell Point");
    EXPECT_EQ(info.fields().address, "...");
    EXPECT_EQ(info.fields().phone, "...");
    EXPECT_EQ(info.fields().contact2, "0321");
    EXPECT_EQ(value("SELECT Vallu FROM Info WHERE NBR=21").toString(), "..");
    // No picture is stored yet, so no logo is loaded.
    EXPECT_TRUE(info.logo().isNull());
}

TEST_P(BusinessInfoTest, ReportHeadingsWithoutAValueDefaultToOn) {
    // Rows 1 to 5 have no heading value and row 6 has an empty one. After opening, each heading
    // reads as on and its row holds "1".
    db().run("UPDATE Info SET Vallu2=NULL WHERE NBR BETWEEN 1 AND 5");
    db().run("UPDATE Info SET Vallu2='' WHERE NBR=6");
    screen().open();
    Options options(db(), dialogs, values, {});
    options.open();
    for (int k = 1; k <= kReportHeadingCount; ++k) {
        EXPECT_TRUE(options.reportHeading(k)) << k;
        EXPECT_EQ(value(QStringLiteral("SELECT Vallu2 FROM Info WHERE NBR=%1").arg(k)).toString(),
                  "1");
    }
    // A heading turned off stays off.
    db().run("UPDATE Info SET Vallu2='0' WHERE NBR=2");
    screen().open();
    EXPECT_EQ(value("SELECT Vallu2 FROM Info WHERE NBR=2").toString(), "0");
}

TEST_P(BusinessInfoTest, SaveChecksNameAddressAndPhoneBeforeWritingAnything) {
    struct Case {
        // Each case spoils one required field of an otherwise complete set of lines.
        void (*spoil)(BusinessFields&);
        const char* message;
        const char* title;
        BusinessInfo::Box box;
    };
    const Case cases[] = {
        {[](BusinessFields& f) { f.name = "  "; }, "Enter Business name.", "Business Name",
         BusinessInfo::Box::Name},
        {[](BusinessFields& f) { f.address.clear(); }, "Enter Business Address", "Business Address",
         BusinessInfo::Box::Address},
        {[](BusinessFields& f) { f.phone.clear(); }, "Enter Contact Number", "Contact Number",
         BusinessInfo::Box::Phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.shown.clear();
        BusinessInfo info = screen();
        // A complete set of five lines. The Name case shows that whitespace alone counts as empty.
        info.fields() = {"Shop", "Street", "0300", "a", "b"};
        c.spoil(info.fields());
        EXPECT_FALSE(info.save());
        // A refused save moves focus to the box at fault and shows exactly one error box with that
        // box's title.
        EXPECT_EQ(info.focus(), c.box);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
        // None of the five values reaches the table, so the checks run before anything is written.
        EXPECT_EQ(value("SELECT COUNT(*) FROM Info WHERE Vallu IN ('Shop', 'Street', '0300', "
                        "'a', 'b')")
                      .toInt(),
                  0);
    }
}

TEST_P(BusinessInfoTest, SaveStoresTheFiveLinesAndRefreshesTheProgramValues) {
    BusinessInfo info = screen();
    info.open();
    // Spaces around the name are trimmed and the apostrophe is stored as typed. The empty fourth
    // line is stored as an empty string in row 20, while row 21 stays non-null.
    info.fields() = {" O'Neil Mobiles ", "Hall Road", "042-111", "", ""};
    ASSERT_TRUE(info.save());
    EXPECT_TRUE(dialogs.shown.isEmpty()); // no confirmation
    EXPECT_EQ(value("SELECT Vallu FROM Info WHERE NBR=1").toString(), "O'Neil Mobiles");
    EXPECT_EQ(value("SELECT Vallu FROM Info WHERE NBR=20").toString(), "");
    EXPECT_FALSE(value("SELECT Vallu FROM Info WHERE NBR=21").isNull());
    // A successful save copies the stored lines into the shared ProgramValues.
    EXPECT_EQ(values.BusinessName, "O'Neil Mobiles");
    EXPECT_EQ(values.BusinessAddress, "Hall Road");
    EXPECT_EQ(values.BusinessPhone, "042-111");
    EXPECT_EQ(values.BusinessContact2, "");
}

TEST_P(BusinessInfoTest, AChosenPictureBecomesTheLogoFileAndTheDatabasePicture) {
    struct Case {
        const char* file;
        const char* format;
    };
    for (const Case c : {Case{"shop.jpg", "JPG"}, Case{"banner.png", "PNG"}}) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = picture(c.format, Qt::red);
        dialogs.files = {write(c.file, bytes)};
        BusinessInfo info = screen();
        info.open();
        ASSERT_TRUE(info.chooseLogo());
        // The logo file holds the chosen bytes unchanged, even for the PNG, and it stays the only
        // file in Mono under its .jpg name.
        EXPECT_EQ(readFile(logoPath()), bytes);
        EXPECT_EQ(QDir(places.filePath("Mono")).entryList(QDir::Files),
                  QStringList({"CellvaneMono.jpg"}));
        EXPECT_EQ(value("SELECT Picture FROM Info WHERE NBR=1").toByteArray(), bytes);
        // FileLength holds the byte count as text.
        EXPECT_EQ(value("SELECT FileLength FROM Info WHERE NBR=1").toString(),
                  QString::number(bytes.size()));
        EXPECT_FALSE(info.logo().isNull());
        EXPECT_EQ(info.logo().size(), QSize(16, 8));
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST_P(BusinessInfoTest, AFileThatIsNotAPictureIsRefusedAndNothingIsStored) {
    const QByteArray first = picture("PNG", Qt::blue);
    BusinessInfo info = screen();
    // Stores a first logo, which every refused file below must leave in place.
    ASSERT_TRUE(info.useLogoFile(write("first.png", first)));

    QByteArray broken = picture("JPG", Qt::green);
    broken.truncate(broken.size() / 3);
    // Plain text, empty bytes, a complete BMP and a JPG cut to a third of its size are all
    // refused, each with one error box titled Business Mono.
    for (const QByteArray& bytes :
         {QByteArray("not a picture at all"), QByteArray(), picture("BMP", Qt::green), broken}) {
        dialogs.shown.clear();
        EXPECT_FALSE(info.useLogoFile(write("notes.jpg", bytes)));
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(dialogs.shown[0].title, "Business Mono");
        EXPECT_EQ(readFile(logoPath()), first);
        EXPECT_EQ(value("SELECT Picture FROM Info WHERE NBR=1").toByteArray(), first);
    }
    // Cancelling the file dialog changes nothing, and without the Save right nothing is asked.
    dialogs.shown.clear();
    // No scripted file is left, so chooseLogo sees a cancelled dialog and returns false.
    EXPECT_FALSE(info.chooseLogo());
    dialogs.files = {write("other.png", picture("PNG", Qt::red))};
    // Without the Save right the file dialog is not opened, so the scripted file is still unused.
    EXPECT_FALSE(screen({}).chooseLogo());
    EXPECT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(readFile(logoPath()), first);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_P(BusinessInfoTest, AWorkstationWithoutTheLogoFileWritesItFromTheDatabase) {
    const QByteArray bytes = picture("JPG", Qt::darkCyan);
    ASSERT_TRUE(screen().useLogoFile(write("shop.jpg", bytes)));

    // Another counter sharing the database, with its own data folder.
    QTemporaryDir otherPlaces;
    const QString otherLogo = otherPlaces.filePath("Mono/CellvaneMono.jpg");
    // scratch().connect() opens a separate connection to the same database.
    auto other = scratch().connect();
    ProgramValues otherValues;
    BusinessInfo there(*other, dialogs, otherValues, otherLogo, {});
    // open() finds no logo file at otherLogo and writes it from the stored Picture bytes.
    there.open();
    EXPECT_EQ(readFile(otherLogo), bytes);
    EXPECT_FALSE(there.logo().isNull());

    // A file left from an older logo is brought in line too.
    QFile stale(otherLogo);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(picture("PNG", Qt::yellow));
    stale.close();
    // After reopening, the file holds the stored JPG bytes again instead of the yellow PNG.
    there.open();
    EXPECT_EQ(readFile(otherLogo), bytes);
}

TEST_P(BusinessInfoTest, ALogoThatCannotBeWrittenStoresNothing) {
    // The data folder is taken by a file, so the Mono folder cannot be made.
    QFile blocker(places.filePath("Mono"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BusinessInfo info = screen();
    // Writing the file fails, so useLogoFile returns false, shows one message and leaves Picture
    // NULL.
    EXPECT_FALSE(info.useLogoFile(write("shop.jpg", picture("JPG", Qt::red))));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(value("SELECT Picture FROM Info WHERE NBR=1").isNull());
}

CELLSTORE_INSTANTIATE_ENGINES(BusinessInfoTest);

} // namespace
