#include "app/DashboardLoad.h"
#include "database/Operations.h"
#include "support/ShopData.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace cellstore;

namespace {

class DashboardLoadTest : public test::EngineTest {
protected:
    QVariant info(const char* field, int nbr) {
        return ReadValue(db(), "Info", QString::fromLatin1(field), Where("NBR=?", {nbr}));
    }
    void setInfo(const char* field, int nbr, const QVariant& value) {
        db().run(QStringLiteral("UPDATE Info SET %1=? WHERE NBR=?").arg(QLatin1String(field)),
                 {value, nbr});
    }
    QString logoPath() const { return places.filePath("Mono/CellvaneMono.jpg"); }

    QTemporaryDir places; // this workstation's data folder
};

QByteArray pngOf(QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kHere = QStringLiteral("[ COUNTER-1 ]");

TEST_P(DashboardLoadTest, ContactDefaultsFillOnlyEmptyContactLines) {
    setInfo("Vallu", 20, QVariant());
    setInfo("Vallu", 21, QStringLiteral("0321-555"));
    WriteContactDefaults(db());
    EXPECT_EQ(info("Vallu", 20).toString(), "..");
    EXPECT_EQ(info("Vallu", 21).toString(), "0321-555");
    EXPECT_TRUE(info("Vallu", 2).isNull()); // other rows are not contact lines

    db().run("UPDATE Info SET Vallu=? WHERE NBR IN (1, 2, 3)", {QStringLiteral("x")});
    setInfo("Vallu", 1, QStringLiteral("Mobile Zone"));
    ProgramValues values;
    ReadBusinessValues(db(), values);
    EXPECT_EQ(values.BusinessName, "Mobile Zone");
    EXPECT_EQ(values.BusinessContact2, "..");
    EXPECT_EQ(values.BusinessContact3, "0321-555");
}

TEST_P(DashboardLoadTest, PrintOptionsReadAsZeroWhenEmpty) {
    for (int nbr : {11, 12, 13})
        setInfo("Vallu2", nbr, QVariant());
    setInfo("Vallu2", 8, QStringLiteral("0"));
    setInfo("Vallu2", 10, QStringLiteral("3"));
    ProgramValues values;
    values.PrintEndNote = values.PrintPreviousBalance = values.PrintDirect = true;
    ReadPrintOptions(db(), values);
    for (int nbr : {11, 12, 13})
        EXPECT_EQ(info("Vallu2", nbr).toString(), "0") << nbr;
    EXPECT_FALSE(values.PrintEndNote);
    EXPECT_FALSE(values.PrintPreviousBalance);
    EXPECT_FALSE(values.PrintDirect);
    EXPECT_FALSE(values.ThermalInvoice);
    EXPECT_EQ(values.MaxImeiCount, 3);
    EXPECT_TRUE(values.AskImeiCheckDigit); // on in a new database

    // Values that are set are kept and read.
    setInfo("Vallu2", 8, QStringLiteral("2"));
    setInfo("Vallu2", 11, QStringLiteral("1"));
    setInfo("Vallu2", 13, QStringLiteral("1"));
    ReadPrintOptions(db(), values);
    EXPECT_TRUE(values.ThermalInvoice);
    EXPECT_TRUE(values.PrintEndNote);
    EXPECT_FALSE(values.PrintPreviousBalance);
    EXPECT_TRUE(values.PrintDirect);
    EXPECT_EQ(info("Vallu2", 11).toString(), "1");
}

TEST_P(DashboardLoadTest, CaptionNamesThisWorkstationsDefaultPrinter) {
    db().run("INSERT INTO DefaultPrinter (SNO, PrinterName, CompN, Def) VALUES "
             "(1, 'Office Jet', ?, 0), (2, 'BC-80 Thermal', ?, -1), (1, 'Far Away', ?, -1)",
             {kHere, kHere, QStringLiteral("[ COUNTER-2 ]")});
    ProgramValues values;
    EXPECT_EQ(ReadDefaultPrinter(db(), kHere, values),
              "Cellvane System    (Printer : BC-80 Thermal )");
    EXPECT_EQ(values.DefPrinterSNO, 2);
    EXPECT_EQ(values.DefPrinterName, "BC-80 Thermal");

    // A workstation without a default printer reads the missing name as 0.
    EXPECT_EQ(ReadDefaultPrinter(db(), QStringLiteral("[ NEW ]"), values),
              "Cellvane System    (Printer : 0 )");
    EXPECT_EQ(values.DefPrinterSNO, 0);
}

TEST_P(DashboardLoadTest, TheLoadUpgradesOnceAndRecountsTheStock) {
    test::addMasters(db());
    test::addDevice(db(), "H1", 0, {"356000000000061"}, 1, 5);
    test::addPurchase(db(), 1, {{"H1"}});
    test::addInvoice(db(), 1, {{"H1"}});
    setInfo("Vallu", 1, QStringLiteral("Mobile Zone"));

    ProgramValues values;
    QString markerWhenMenusOpened;
    const auto first = LoadDashboard(db(), kHere, values, logoPath(), [&] {
        markerWhenMenusOpened = info("Vallu2", 20).toString();
    });
    EXPECT_TRUE(first.upgraded);
    EXPECT_EQ(markerWhenMenusOpened, "1"); // the upgrade ran before the menus opened
    EXPECT_EQ(test::deviceQty(db(), "H1"), 0);
    EXPECT_EQ(values.BusinessName, "Mobile Zone");
    EXPECT_EQ(first.caption, "Cellvane System    (Printer : 0 )");

    EXPECT_FALSE(LoadDashboard(db(), kHere, values, logoPath()).upgraded);
}

TEST_P(DashboardLoadTest, TheLoadWritesTheLogoFileThisWorkstationLacksOrHoldsOtherwise) {
    ProgramValues values;
    LoadDashboard(db(), kHere, values, logoPath()); // no picture stored: no file
    EXPECT_FALSE(QFile::exists(logoPath()));

    const QByteArray logo = pngOf(Qt::red);
    db().run("UPDATE Info SET Picture=?, FileLength=? WHERE NBR=1",
             {logo, QString::number(logo.size())});
    LoadDashboard(db(), kHere, values, logoPath());
    EXPECT_EQ(fileBytes(logoPath()), logo);

    QFile old(logoPath()); // another workstation changed the logo since
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(pngOf(Qt::blue));
    old.close();
    LoadDashboard(db(), kHere, values, logoPath());
    EXPECT_EQ(fileBytes(logoPath()), logo);
}

CELLSTORE_INSTANTIATE_ENGINES(DashboardLoadTest);

} // namespace
