#pragma once

#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "masters/MasterRights.h"

#include <QImage>
#include <QString>

namespace cellstore {

// The five text boxes of the business information screen.
struct BusinessFields {
    QString name;     // Info row 1
    QString address;  // row 2
    QString phone;    // row 3
    QString contact2; // row 20
    QString contact3; // row 21
};

// The state and the work of the business information screen: the shop's
// name, address and contact lines, the report-heading defaults and the logo.
class BusinessInfo {
public:
    enum class Box { None, Name, Address, Phone };

    BusinessInfo(Database& db, Dialogs& dialogs, ProgramValues& values, QString logoPath,
                 MasterRights rights);

    // Fills the boxes ("..." for an empty name, address or phone), turns
    // on the report headings that hold no value and shows the logo, writing
    // this workstation's logo file from the database when it lacks it.
    void open();
    BusinessFields& fields() { return fields_; }
    void clear() { fields_ = {}; }

    // Checks the name, address and phone and stores the five lines; the
    // program-wide values are read back. False (message shown, nothing
    // written) when a check fails, the box to fix in focus().
    bool save();
    Box focus() const { return focus_; }

    // "Browse..": asks for a picture and makes it the logo.
    bool chooseLogo();
    // Makes the picture in `file` the logo; false, with a message and nothing
    // stored, when it is not a JPEG or PNG picture or cannot be read or written.
    bool useLogoFile(const QString& file);
    // The logo as shown: a null image when there is none.
    const QImage& logo() const { return logo_; }

    // "Save" and "Browse.." need the Save right.
    bool canSave() const { return rights_.save; }

private:
    bool refuse(const QString& text, const QString& title, Box box);

    Database& db_;
    Dialogs& dialogs_;
    ProgramValues& values_;
    QString logoPath_;
    MasterRights rights_;
    BusinessFields fields_;
    QImage logo_;
    Box focus_ = Box::None;
};

} // namespace cellstore
