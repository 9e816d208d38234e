/*
 * Two overloads fill a combo box or a list widget from ListEntries by the same steps. Each box is
 * cleared first, so an empty result leaves it empty with nothing selected rather than keeping
 * stale entries.
 */
#include "database/ui/FillList.h"

#include "database/Operations.h"

#include <QComboBox>
#include <QListWidget>

namespace cellstore {

void FillList(QComboBox* box, Database& db, const QString& sql, const QVariantList& values,
              bool twoColumns, bool blankFirst) {
    box->clear();
    const QStringList entries = ListEntries(db, sql, values, twoColumns, blankFirst);
    if (entries.isEmpty()) return;
    box->addItems(entries);
    box->setCurrentIndex(0);
}

void FillList(QListWidget* box, Database& db, const QString& sql, const QVariantList& values,
              bool twoColumns, bool blankFirst) {
    box->clear();
    const QStringList entries = ListEntries(db, sql, values, twoColumns, blankFirst);
    if (entries.isEmpty()) return;
    box->addItems(entries);
    box->setCurrentRow(0);
}

} // namespace cellstore
