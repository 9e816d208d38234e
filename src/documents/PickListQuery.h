#pragma once

#include "database/Database.h"
#include "documents/PickList.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cellstore {

// Runs a lookup's statement and keeps what it found as a pick list of `kind`.
// `columns` names the statement's columns in their order, as the screen
// addresses them (an engine may report the names in another letter case).
PickList QueryPickList(Database& db, PickList::Kind kind, const QStringList& columns,
                       const QString& sql, const QVariantList& values);

} // namespace cellstore
