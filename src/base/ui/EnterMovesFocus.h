#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace cellstore {

// Enter (Return or the keypad's Enter) in an entry box moves the focus to the
// next widget in tab order, as a Tab would. The key is taken: the box does not
// see it.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs the behaviour on each box; it lives as long as the box.
    static void installOn(const QList<QWidget*>& boxes);
    // Installs it on every entry box inside `panel`: line edits, spin and date
    // boxes, drop-down lists.
    static void installOnEntryBoxes(QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cellstore
