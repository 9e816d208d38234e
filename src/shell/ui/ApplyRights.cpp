/*
 * Finds every button under the screen by the screen's objectName and the button's caption; a
 * button that has a right is enabled only if the session allows that right, and buttons without
 * one are left untouched.
 */
#include "shell/ui/ApplyRights.h"

#include "shell/ButtonRights.h"

#include <QAbstractButton>
#include <QWidget>

namespace cellstore {

void applyButtonRights(QWidget* screen, const Session& session) {
    const QString name = screen->objectName();
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
        if (const RightCheck* check = ButtonRightFor(name, button->text()))
            button->setEnabled(session.allows(*check));
}

} // namespace cellstore
