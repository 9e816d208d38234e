/*
 * Drives the business info screen by keyboard alone, once per database engine. It checks three
 * results: the Info rows written on Save, the business name copied into the shared program values,
 * and the logo file that Browse stores. The screen gets the test database through ScreenContext,
 * and the picture through the scripted dialogs.
 */
#include "masters/ui/BusinessInfoScreen.h"
#include "masters/ui/ScreenTestContext.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cellstore;
using namespace cellstore::test;

namespace {

class BusinessInfoScreenTest : public EngineTest {};

TEST_P(BusinessInfoScreenTest, TheShopsDetailsAndLogoAreEnteredWithTheKeyboard) {
    // The temporary folder holds both the source picture and the path where the logo is to be
    // stored, and it is removed when the test ends.
    QTemporaryDir places;
    const QString picture = places.filePath("shop.png");
    // A real 40x20 PNG is written so the Browse step has an image it can load.
    QImage(40, 20, QImage::Format_RGB32).save(picture, "PNG");
    ScreenContext s(db());
    // This picture is queued as the answer the scripted dialogs give when the screen asks for a
    // file.
    s.dialogs.files = {picture};
    // The third argument is where the logo goes; its Mono folder does not exist yet, but the test
    // expects the file to appear there.
    BusinessInfoScreen screen(s.context, s.all, places.filePath("Mono/CellvaneMono.jpg"));
    ASSERT_TRUE(showActive(screen));
    EXPECT_EQ(screen.objectName(), "frmInfo");
    EXPECT_EQ(screen.layoutDirection(), Qt::RightToLeft);

    // Each box shows "..." until filled; typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QLineEdit*>("txtName"));
    // Each Return moves the cursor to the next box; after the fifth box it reaches Save.
    type("Cell Point");
    press(Qt::Key_Return);
    type("Hall Road, Lahore");
    press(Qt::Key_Return);
    type("042-111");
    press(Qt::Key_Return);
    type("0300-1234567");
    press(Qt::Key_Return);
    // Delete clears the "..." so the stored value is an empty string rather than the placeholder.
    press(Qt::Key_Delete); // the third line left empty
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.findChild<QPushButton*>("Save"));
    press(Qt::Key_Return);

    // Ordering by NBR lines the rows up with the typing order: 1, 2 and 3 are name, address and
    // phone, 20 is the mobile and 21 is the empty line.
    QSqlQuery q =
        db().run("SELECT NBR, Vallu FROM Info WHERE NBR IN (1, 2, 3, 20, 21) ORDER BY NBR");
    QStringList stored;
    while (q.next())
        stored << q.value(1).toString();
    EXPECT_EQ(stored,
              QStringList({"Cell Point", "Hall Road, Lahore", "042-111", "0300-1234567", ""}));
    // Saving also updates the in-memory business name, not only the table.
    EXPECT_EQ(s.context.values.BusinessName, "Cell Point");
    EXPECT_TRUE(s.dialogs.shown.isEmpty());

    auto* browse = screen.findChild<QPushButton*>("Browse");
    browse->setFocus();
    // Space presses the focused button, which uses the picture queued on the scripted dialogs.
    press(Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(places.filePath("Mono/CellvaneMono.jpg")));
    EXPECT_FALSE(screen.findChild<QLabel*>("imgMono")->pixmap().isNull());
}

CELLSTORE_INSTANTIATE_ENGINES(BusinessInfoScreenTest);

} // namespace
