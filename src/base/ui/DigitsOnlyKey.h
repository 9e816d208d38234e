#pragma once

#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace cellstore {

// Number boxes take only the digits 0-9, Backspace and Enter: every other
// key that would type a character (letters, signs, space, a paste) is
// swallowed. Keys that type nothing (arrows, Tab, Delete) pass.
class DigitsOnlyKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs the filter on each box (a QLineEdit, a QSpinBox ...); it lives
    // as long as the box.
    static void installOn(const QList<QWidget*>& boxes);

    // True when the key may reach the box.
    static bool passes(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cellstore
