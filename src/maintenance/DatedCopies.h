#pragma once

#include "database/DatabaseCopy.h"

#include <QDate>
#include <QString>

// The dated copies of the database in the copy folder: one a day, named by
// the day (05-Mar-2025.db), about a week of them kept.
namespace cellstore {

// The name of the copy made on `day`: dd-MMM-yyyy with English month
// abbreviations, then the engine's ending (CopySuffix).
QString DatedCopyName(const QDate& day, Engine engine);

// Deletes the copies from 7 to 60 days before `today` in `folder`: today's
// copy and those of the six days before it stay, and older names are never
// looked at. Only names DatedCopyName makes are touched. Returns how many
// files went.
int DeleteOldCopies(const QString& folder, const QDate& today, Engine engine);

struct DatedCopy {
    QString file; // the full path of today's copy
    TableCounts counts;
};

// Makes today's copy of the database at `location` in `folder` (created when
// missing): written under a passing name, proved whole (WriteVerifiedCopy),
// and only then put in the place of an earlier copy of the same day. Throws
// DbError naming the reason; an earlier copy is then left as it was.
DatedCopy MakeDatedCopy(const DatabaseLocation& location, const QString& folder,
                        const QDate& today);

// The folder as it is stored and shown: absolute, ending with a separator.
QString CopyFolderText(const QString& folder);

} // namespace cellstore
