#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Session.h"
#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace cellstore {

// What a statement of the query box gave: the rows of a query, or how many
// rows a change changed.
struct QueryResult {
    bool hasRows = false;
    QStringList columns;
    QList<QVariantList> rows;
    bool cut = false; // more rows than kMaxRows; only the first are kept
    int changed = 0;
    static constexpr int kMaxRows = 10000;
};

// The state and the work of the data screen `frmDataSetting`: the copy folder
// (Info row 18), the day's verified copy, the week of copies kept, and the
// query box, which only the administrator may use.
class DataSettings {
public:
    DataSettings(Database& db, Dialogs& dialogs, const Clock& clock, const Session& session);

    // Reads the folder and deletes the copies older than a week.
    void open();

    const QString& folder() const { return folder_; }
    // The folder as "Present Location:" shows it: a single space when none.
    QString presentLocation() const;
    bool canChangeLocation() const;
    bool canCopy() const;

    // "Change Location": the user names a file in the wanted folder; returns
    // true when a folder was chosen and stored.
    bool changeLocation();
    // "Copy Database": asks first; returns true when today's copy was made.
    bool copyDatabase();

    // The query box asks for the administrator password once per opening.
    bool queryUnlocked() const { return queryUnlocked_; }
    bool unlockQuery(const QString& typed);
    // "Execute": runs the trimmed statement in a transaction of its own.
    // Nothing when the box is empty, the box is locked or the statement failed
    // (its error was shown).
    std::optional<QueryResult> execute(const QString& statement);

private:
    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    const Session& session_;
    QString folder_;
    bool queryUnlocked_ = false;
};

} // namespace cellstore
