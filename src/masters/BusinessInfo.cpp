/*
 * Loads, checks and saves the business name, address, phone and two extra contact lines kept as
 * info text in the database, and replaces the business logo. `open` fills `fields_` and the logo,
 * `save` validates and writes the five lines, and `chooseLogo` picks a file and passes it to
 * `useLogoFile`. After a refused save, `focus_` names the box that needs attention; `open` and
 * each `save` reset it.
 */
#include "masters/BusinessInfo.h"

#include "base/ProgramValuesRead.h"
#include "database/InfoSettings.h"
#include "masters/BusinessLogo.h"

#include <QFile>

namespace cellstore {

namespace {
const QString kLogoTitle = QStringLiteral("Business Mono");

// An empty stored name, address or phone is shown as "...". Such a field is therefore never blank
// after `open`, and it passes `save`'s checks unless the user clears it.
QString shown(const QString& value) {
    return value.isEmpty() ? QStringLiteral("...") : value;
}
} // namespace

BusinessInfo::BusinessInfo(Database& db, Dialogs& dialogs, ProgramValues& values, QString logoPath,
                           MasterRights rights)
    : db_(db), dialogs_(dialogs), values_(values), logoPath_(std::move(logoPath)), rights_(rights) {
}

void BusinessInfo::open() {
    fields_ = {};
    fields_.name = shown(InfoText(db_, info::kBusinessName));
    fields_.address = shown(InfoText(db_, info::kBusinessAddress));
    fields_.phone = shown(InfoText(db_, info::kBusinessPhone));
    DefaultReportHeadingsOn(db_);
    // Contact 3 is read before the `DefaultInfoText` call, so the field shows the stored value as
    // it was before that call.
    fields_.contact2 = InfoText(db_, info::kBusinessContact2);
    fields_.contact3 = InfoText(db_, info::kBusinessContact3);
    DefaultInfoText(db_, info::kBusinessContact3, QStringLiteral(".."));
    SyncLogoFile(db_, logoPath_);
    logo_ = LoadLogo(logoPath_);
    focus_ = Box::None;
}

// Always returns false, so each check in `save` can return its result directly.
bool BusinessInfo::refuse(const QString& text, const QString& title, Box box) {
    dialogs_.message(text, title, MessageIcon::Error);
    focus_ = box;
    return false;
}

bool BusinessInfo::save() {
    focus_ = Box::None;
    // Without save rights, the call returns false with no message.
    if (!rights_.save) return false;
    // All three checks use trimmed text, so a value made only of spaces is refused. The contact
    // lines are not checked and may be empty.
    if (fields_.name.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Business name."), QStringLiteral("Business Name"),
                      Box::Name);
    if (fields_.address.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Business Address"), QStringLiteral("Business Address"),
                      Box::Address);
    if (fields_.phone.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Contact Number"), QStringLiteral("Contact Number"),
                      Box::Phone);
    const std::pair<int, QString> lines[] = {{info::kBusinessName, fields_.name},
                                             {info::kBusinessAddress, fields_.address},
                                             {info::kBusinessPhone, fields_.phone},
                                             {info::kBusinessContact2, fields_.contact2},
                                             {info::kBusinessContact3, fields_.contact3}};
    // All five lines are written with trimmed text inside one Transaction, which is committed
    // after the loop.
    Transaction tx(db_);
    for (const auto& [nbr, text] : lines)
        SetInfoText(db_, nbr, text.trimmed());
    tx.commit();
    // After the commit, the business values are read back into `values_` so the new text is used
    // from then on.
    ReadBusinessValues(db_, values_);
    return true;
}

bool BusinessInfo::chooseLogo() {
    if (!rights_.save) return false;
    const QString file = dialogs_.openFile(kLogoTitle, QString(),
                                           QStringLiteral("Graphics Files (*.jpg *.jpeg *.png)"));
    // An empty file name from the dialog means no file was chosen, and the logo stays as it was.
    if (file.isEmpty()) return false;
    return useLogoFile(file);
}

// Rights are checked again because this method can be called directly, not only through
// `chooseLogo`. The file is checked by its content, not its name. A failure to read, to recognise
// the picture or to store it shows a message and leaves `logo_` unchanged. `logo_` is reloaded
// from `logoPath_` only after `StoreLogo` succeeds.
bool BusinessInfo::useLogoFile(const QString& file) {
    if (!rights_.save) return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        dialogs_.message(QStringLiteral("The file could not be read.\n") + in.errorString(),
                         kLogoTitle, MessageIcon::Error);
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    if (!IsLogoPicture(bytes)) {
        dialogs_.message(QStringLiteral("The chosen file is not a JPEG or PNG picture. The logo "
                                        "was not changed."),
                         kLogoTitle, MessageIcon::Error);
        return false;
    }
    if (!StoreLogo(db_, bytes, logoPath_)) {
        dialogs_.message(QStringLiteral("The logo could not be written to\n") + logoPath_,
                         kLogoTitle, MessageIcon::Error);
        return false;
    }
    logo_ = LoadLogo(logoPath_);
    return true;
}

} // namespace cellstore
