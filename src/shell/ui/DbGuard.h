#pragma once

#include "app/AppContext.h"
#include "database/DbError.h"

namespace cellstore {

// Runs a piece of a screen's event handling. A failing statement shows the
// database's own text (title "Error") and the handler stops there; the data
// stays as it was, because every write runs in a transaction of its own, and
// the program goes on. Returns false when a statement failed.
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
