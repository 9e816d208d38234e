/*
 * Turns Return and keypad Enter into a Tab press on entry boxes. installOn parents one filter to
 * each box, and installOnEntryBoxes first gathers a panel's line edits, spin boxes and drop-downs.
 * eventFilter then sends the box a made-up Tab and swallows the Enter key.
 */
#include "base/ui/EnterMovesFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace cellstore {

void EnterMovesFocus::installOn(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes)
        if (box) box->installEventFilter(new EnterMovesFocus(box));
}

void EnterMovesFocus::installOnEntryBoxes(QWidget* panel) {
    QList<QWidget*> boxes;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        // The line edit inside a spin box or drop-down belongs to it.
        QWidget* owner = edit->parentWidget();
        // Skipped because the spin box or drop-down itself is listed below and gets the filter.
        if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)) continue;
        boxes << edit;
    }
    for (QAbstractSpinBox* spin : panel->findChildren<QAbstractSpinBox*>())
        boxes << spin;
    for (QComboBox* combo : panel->findChildren<QComboBox*>())
        boxes << combo;
    installOn(boxes);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Any modifier other than the keypad flag, as in Shift+Enter, returns false and leaves the key
    // to the box.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // What a typed Tab does.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(watched, &tab);
    return true;
}

} // namespace cellstore
