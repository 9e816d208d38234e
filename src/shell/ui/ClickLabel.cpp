/*
 * Emits clicked only when the left button is released inside the label, so a press dragged off the
 * label does nothing.
 */
#include "shell/ui/ClickLabel.h"

#include <QMouseEvent>

namespace cellstore {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace cellstore
