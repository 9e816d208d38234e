#pragma once

#include <QIcon>
#include <QWidget>

class QPainter;

namespace cellstore {

// The pictures of the shell, drawn rather than loaded: a handset outline, the
// banner above the login panel and the dashboard's background.
void paintHandset(QPainter& painter, const QRectF& box, const QColor& colour);
void paintBackground(QPainter& painter, const QRect& area);
// A head and shoulders, the picture of the administrator's button.
QIcon personIcon(const QColor& colour);

// The banner with the program's title and handsets.
class Banner : public QWidget {
public:
    explicit Banner(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {800, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
};

} // namespace cellstore
