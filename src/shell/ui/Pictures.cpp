/*
 * Draws the shell's pictures with QPainter instead of loading image files. paintHandset draws a
 * rounded phone outline sized to its box; paintBackground uses it for a row of faint handsets over
 * a diagonal gradient, and Banner uses it for three handsets beside its title and subtitle.
 * personIcon paints a 32 pixel head-and-shoulders picture. The sizes are worked out from the box
 * or the widget, so the pictures follow the space they are given.
 */
#include "shell/ui/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace cellstore {

void paintHandset(QPainter& painter, const QRectF& box, const QColor& colour) {
    // save and restore keep the hint, pen and brush set here from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The corner radius is 18 percent of the width and the pen at least 1.5: a box 40 wide gets a
    // radius of 7.2 and a pen of 40/18, about 2.2.
    const qreal r = box.width() * 0.18;
    painter.setPen(QPen(colour, std::max<qreal>(1.5, box.width() / 18)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, r, r);
    const qreal m = box.width() * 0.12;
    // The screen is inset 12 percent at the sides, starts 12 percent down and is 68 percent tall,
    // so it ends at 80 percent, leaving room for the button.
    const QRectF glass(box.left() + m, box.top() + box.height() * 0.12, box.width() - 2 * m,
                       box.height() * 0.68);
    // The same colour at alpha 60 tints the screen and the button while the outline stays solid.
    painter.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 60));
    painter.drawRect(glass);
    const qreal d = box.width() * 0.16;
    // The round button is 16 percent of the width across, centred, with its top 13 percent of the
    // height above the bottom.
    painter.drawEllipse(QRectF(box.center().x() - d / 2, box.bottom() - box.height() * 0.13, d, d));
    painter.restore();
}

void paintBackground(QPainter& painter, const QRect& area) {
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, QColor(0x1d, 0x3c, 0x6e));
    sky.setColorAt(0.55, QColor(0x2f, 0x6d, 0xa8));
    sky.setColorAt(1.0, QColor(0x7c, 0xb6, 0xde));
    painter.fillRect(area, sky);
    // A loose row of handsets across the lower part of the picture.
    const int h = std::max(60, area.height() / 6);
    const int w = h / 2;
    const QColor outline(255, 255, 255, 45);
    for (int x = area.left() + w / 2, i = 0; x < area.right(); x += w * 2, ++i) {
        // i % 3 staggers the row upward by 0, 1 or 2 fifths of h, so with h = 100 the tops sit 0,
        // 20 and 40 pixels apart.
        const int y = area.bottom() - h - h / 3 - (i % 3) * (h / 5);
        paintHandset(painter, QRectF(x, y, w, h), outline);
    }
}

QIcon personIcon(const QColor& colour) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath shoulders;
    shoulders.moveTo(4, 30);
    shoulders.cubicTo(4, 18, 28, 18, 28, 30);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.end();
    return QIcon(picture);
}

Banner::Banner(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(subtitle) {
    // At the minimum height of 84 the handsets are 56 tall, as paintEvent takes 28 off the height.
    setMinimumHeight(84);
}

void Banner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient band(rect().topLeft(), rect().topRight());
    band.setColorAt(0.0, QColor(0x12, 0x2b, 0x52));
    band.setColorAt(1.0, QColor(0x2f, 0x6d, 0xa8));
    p.fillRect(rect(), band);
    // A 4 pixel yellow strip runs along the bottom of the band.
    p.fillRect(QRect(0, height() - 4, width(), 4), QColor(0xff, 0xd2, 0x00));
    const int ph = height() - 28;
    for (int i = 0; i < 3; ++i)
        paintHandset(p, QRectF(18 + i * (ph / 2 + 10), 12, ph / 2.0, ph), QColor(255, 255, 255));
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    // The text starts past the three handsets and a gap of 14: with a height of 84, 18 + 3 * 38 +
    // 14 = 146.
    const int left = 18 + 3 * (ph / 2 + 10) + 14;
    // The title sits in the upper half aligned to its bottom and the subtitle below aligned to its
    // top, so the two meet near the middle.
    p.drawText(QRect(left, 8, width() - left, height() / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
               title_);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 1.1);
    p.setFont(small);
    p.setPen(QColor(0xff, 0xe0, 0x66));
    p.drawText(QRect(left, height() / 2 + 14, width() - left, height() / 2 - 18),
               Qt::AlignLeft | Qt::AlignTop, subtitle_);
}

} // namespace cellstore
