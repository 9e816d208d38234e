#pragma once

#include "base/AppContext.h"
#include "database/DbError.h"

namespace cellstore {

// Runs a piece of a screen's event handling. A failing statement shows the
// database's own text (title "Error") and the handler stops there; the data
// stays as it was, because every write runs in a transaction of its own, and
// the program goes on. Returns false when a statement failed.
// After the data layer has opened a lost connection again (the database
// server restarted, the network dropped), tells the user so once, in plain
// words. Work cut off by it was undone or begun again on its own.
inline void tellIfConnectionRestored(AppContext& context) {
    if (!context.db.takeConnectionRestored()) return;
    context.dialogs.message(
        QStringLiteral("The connection to the database server was lost and has been restored. "
                       "Nothing was saved by halves: if something you just did is not shown as "
                       "saved, please do it again."),
        QStringLiteral("Database"), MessageIcon::Information);
}

template <typename Work> bool runGuarded(AppContext& context, Work&& work) {
    try {
        work();
        return true;
    } catch (const DbError& e) {
        context.dialogs.message(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return false;
    }
}

} // namespace cellstore
