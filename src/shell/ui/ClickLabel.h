#pragma once

#include <QLabel>

namespace cellstore {

// A label that answers a click (the red "X" of the login screen).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace cellstore
