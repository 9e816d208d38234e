/*
 * Implements the data screen. open() reads the stored copy folder and deletes that folder's old
 * dated copies. The session's MasterTables rights decide whether the folder may be changed, and
 * copying also needs a folder. copyDatabase hands the work to MakeDatedCopy and reports the result
 * in a dialog. The query box must first be unlocked with the administrator password through
 * unlockQuery. After that, execute runs any statement in its own transaction and collects at most
 * kMaxRows rows of a query.
 */
#include "maintenance/DataSettings.h"

#include "database/InfoSettings.h"
#include "maintenance/DatedCopies.h"
#include "shell/AdminPassword.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cellstore {

namespace {
const QString kCopyTitle = QStringLiteral("Copy");
const QString kQueryTitle = QStringLiteral("Data Set");
} // namespace

DataSettings::DataSettings(Database& db, Dialogs& dialogs, const Clock& clock,
                           const Session& session)
    : db_(db), dialogs_(dialogs), clock_(clock), session_(session) {}

void DataSettings::open() {
    // The folder is trimmed, so a blank stored value counts as no folder. That disables copying,
    // and DeleteOldCopies does nothing and returns 0 for it.
    folder_ = InfoText(db_, info::kCopyFolder).trimmed();
    DeleteOldCopies(folder_, clock_.today(), db_.engine());
}

QString DataSettings::presentLocation() const {
    return folder_.isEmpty() ? QStringLiteral(" ") : folder_;
}

bool DataSettings::canChangeLocation() const {
    // Both rights are needed: Save alone or Edit alone is not enough.
    return session_.has(Section::MasterTables, Flag::Save) &&
           session_.has(Section::MasterTables, Flag::Edit);
}

bool DataSettings::canCopy() const {
    return canChangeLocation() && !folder_.isEmpty();
}

bool DataSettings::changeLocation() {
    if (!canChangeLocation()) return false;
    // The dialog starts in the stored folder, or in the home folder when none is stored.
    const QString start = folder_.isEmpty() ? QDir::homePath() : folder_;
    const QString chosen = dialogs_.saveFile(QStringLiteral("Set Data Copy Location"),
                                             QDir(start).filePath(QStringLiteral("ABC.mdb")),
                                             QStringLiteral("All Files (*)"));
    // Only the folder of the named file is kept; the file name itself is dropped. A cancelled
    // dialog returns an empty name and leaves the folder unchanged.
    if (chosen.isEmpty()) return false;
    // The folder is stored absolute and ending with a separator, so the next open() reads the same
    // text back.
    folder_ = CopyFolderText(QFileInfo(chosen).absolutePath());
    SetInfoText(db_, info::kCopyFolder, folder_);
    return true;
}

bool DataSettings::copyDatabase() {
    if (!canCopy()) return false;
    if (!dialogs_.ask(QStringLiteral("Do you want to Copy database?"), kCopyTitle)) return false;
    try {
        // Old copies are not pruned here; open() does that.
        MakeDatedCopy(db_.location(), folder_, clock_.today());
    } catch (const DbError& e) {
        dialogs_.message(QStringLiteral("The database copy failed: %1\nNo earlier copy was "
                                        "replaced.")
                             .arg(e.text()),
                         kCopyTitle, MessageIcon::Error);
        return false;
    }
    dialogs_.message(QStringLiteral("Data copy completed successfully."), kCopyTitle,
                     MessageIcon::Information);
    return true;
}

bool DataSettings::unlockQuery(const QString& typed) {
    // The flag is overwritten on every attempt, so a wrong password also relocks a box that was
    // already unlocked.
    queryUnlocked_ = VerifyAdminPassword(db_, typed);
    if (!queryUnlocked_)
        dialogs_.message(QStringLiteral("Admin password is invalid. Cannot proceed."),
                         QStringLiteral("Invalid"), MessageIcon::Error);
    return queryUnlocked_;
}

std::optional<QueryResult> DataSettings::execute(const QString& statement) {
    const QString sql = statement.trimmed();
    // A locked box returns nothing without showing any message.
    if (sql.isEmpty() || !queryUnlocked_) return std::nullopt;
    QueryResult result;
    try {
        // Commit is reached only when no DbError was thrown by running or reading the statement.
        Transaction tx(db_);
        QSqlQuery q = db_.run(sql);
        if (q.isSelect()) {
            result.hasRows = true;
            const QSqlRecord record = q.record();
            for (int c = 0; c < record.count(); ++c)
                result.columns << record.fieldName(c);
            while (q.next()) {
                // The limit is checked before a row is appended, so cut is set only when a further
                // row exists. Example: exactly 10000 rows keeps all of them with cut false, while
                // 10001 rows keeps 10000 with cut true.
                if (result.rows.size() == QueryResult::kMaxRows) {
                    result.cut = true;
                    break;
                }
                QVariantList row;
                for (int c = 0; c < record.count(); ++c)
                    row << q.value(c);
                result.rows << row;
            }
        } else {
            // numRowsAffected gives -1 when the driver cannot tell, which is shown as 0.
            result.changed = std::max(0, q.numRowsAffected());
        }
        // The result is released before the commit.
        q.finish();
        tx.commit();
    } catch (const DbError& e) {
        dialogs_.message(e.text(), kQueryTitle, MessageIcon::Warning);
        return std::nullopt;
    }
    // Only changes get a message here; the rows of a query are returned for the caller to show.
    if (!result.hasRows)
        dialogs_.message(
            QStringLiteral("Updated: %1 %2 changed.")
                .arg(result.changed)
                .arg(result.changed == 1 ? QStringLiteral("row") : QStringLiteral("rows")),
            kQueryTitle, MessageIcon::Information);
    return result;
}

} // namespace cellstore
