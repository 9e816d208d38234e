/*
 * Lets through only keys that type digits or type nothing, plus Backspace, Return and Enter.
 * installOn parents one filter to each box, and eventFilter asks passes about every key press,
 * swallowing it when the answer is no.
 */
#include "base/ui/DigitsOnlyKey.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace cellstore {

void DigitsOnlyKey::installOn(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes)
        if (box) box->installEventFilter(new DigitsOnlyKey(box));
}

bool DigitsOnlyKey::passes(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    // Checked before the text, because the non-printable character a paste shortcut types would
    // otherwise pass below.
    if (event.matches(QKeySequence::Paste)) return false;
    const QString text = event.text();
    if (text.isEmpty()) return true; // types nothing: arrows, Home, Delete ...
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (!c.isPrint()) continue; // control characters of shortcuts (Ctrl+A, Ctrl+C ...)
        return false;
    }
    return true;
}

bool DigitsOnlyKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !passes(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
}

} // namespace cellstore
