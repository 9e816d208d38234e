#pragma once

#include "database/Database.h"

#include <QString>
#include <QVariantList>

class QComboBox;
class QListWidget;

namespace cellstore {

// Fills a drop-down or list box with the rows of a query: "key     name" with
// `twoColumns`, the first column as it is otherwise, a blank entry first with
// `blankFirst`; the first entry is selected. A query without rows leaves the
// box empty with nothing selected. A failing query throws DbError.
void FillList(QComboBox* box, Database& db, const QString& sql, const QVariantList& values,
              bool twoColumns, bool blankFirst);
void FillList(QListWidget* box, Database& db, const QString& sql, const QVariantList& values,
              bool twoColumns, bool blankFirst);

} // namespace cellstore
