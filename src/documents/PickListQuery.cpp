/*
 * Runs the statement and copies each result row into a PickList, reading as many values by
 * position as `columns` has names.
 */
#include "documents/PickListQuery.h"

namespace cellstore {

PickList QueryPickList(Database& db, PickList::Kind kind, const QStringList& columns,
                       const QString& sql, const QVariantList& values) {
    PickList list;
    list.kind = kind;
    list.columns = columns;
    Rows q = db.select(sql, values);
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        list.rows << row;
    }
    return list;
}

} // namespace cellstore
