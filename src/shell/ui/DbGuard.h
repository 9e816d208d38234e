#pragma once

#include "app/AppContext.h"
#include "shell/Shell.h"

namespace cellstore {

// Runs a piece of a screen's database work; a failing statement shows the
// database's own text and ends the program.
template <typename Work> void runGuarded(AppContext& context, const QString& title, Work&& work) {
    try {
        work();
    } catch (const DbError& e) {
        context.dialogs.message(e.text(), title, MessageIcon::Error);
        if (context.shell) context.shell->exitProgram();
    }
}

} // namespace cellstore
