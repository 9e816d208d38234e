/*
 * Builds the borderless splash widget with product, tagline, version and status labels, paints its
 * blue gradient and handset outline itself, and hands over once. The constructor only sets up the
 * timer; start() runs it, and the first timeout makes tick() stop the timer, emit handOver and
 * close the widget. The tick counter keeps a later timeout from emitting a second time. setStatus
 * can change the status line at any point before or after start().
 */
#include "app/ui/SplashScreen.h"

#include "app/ProgramIdentity.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace cellstore {

SplashScreen::SplashScreen(const QString& versionText, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(kProductName);
    // The size must be fixed before centreOnScreen runs at the end of the constructor, because the
    // centring uses rect().
    setFixedSize(520, 300);
    // The rules pick labels by the object names given just below, so a renamed label loses its
    // style.
    setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"
                                 "#lblProduct { font-size: 40pt; font-weight: bold; }"
                                 "#lblTagline { font-size: 12pt; color: #d6e4f5; }"
                                 "#lblVersion { font-size: 11pt; font-weight: bold; }"
                                 "#lblStatus { font-size: 9pt; color: #d6e4f5; }"));

    auto* product = new QLabel(kProductName, this);
    product->setObjectName(QStringLiteral("lblProduct"));
    auto* tagline = new QLabel(QStringLiteral("Mobile shop stock, sales and accounts"), this);
    tagline->setObjectName(QStringLiteral("lblTagline"));
    auto* version = new QLabel(versionText, this);
    version->setObjectName(QStringLiteral("lblVersion"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // This layout is made without a parent; addLayout below gives it to the widget's main layout.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(version);
    bottom->addStretch();
    bottom->addWidget(status_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 40, 28, 22);
    // The free height is split 2 to 3 above and below the name, which puts it above the middle.
    layout->addStretch(2);
    layout->addWidget(product);
    layout->addWidget(tagline);
    layout->addStretch(3);
    layout->addLayout(bottom);

    timer_.setInterval(kHandOverMs);
    connect(&timer_, &QTimer::timeout, this, &SplashScreen::tick);
    // With an available area of 1920×1040 at the origin, the centres are (959,519) and (259,149),
    // so the widget moves to (700,370).
    centreOnScreen();
}

void SplashScreen::setStatus(const QString& text) {
    status_->setText(text);
}

void SplashScreen::start() {
    ticks_ = 0;
    timer_.start();
}

void SplashScreen::tick() {
    // Only the first tick hands over; ticks_ stays 1 until start() is called again.
    if (ticks_ != 0) return;
    ticks_ = 1;
    timer_.stop();
    emit handOver();
    // The splash closes only after handOver has been emitted, so a directly connected receiver
    // finishes its work first.
    close();
}

void SplashScreen::centreOnScreen() {
    const QScreen* display = screen();
    // No screen: the widget stays where the window system puts it.
    if (!display) return;
    const QRect area = display->availableGeometry();
    move(area.center() - rect().center());
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(rect().topLeft(), rect().bottomRight());
    sky.setColorAt(0.0, QColor(0x1d, 0x4e, 0x89));
    sky.setColorAt(1.0, QColor(0x0b, 0x24, 0x47));
    p.fillRect(rect(), sky);
    // A handset outline on the right.
    const QRectF phone(width() - 150, 48, 88, 160);
    p.setPen(QPen(QColor(255, 255, 255, 150), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(phone, 14, 14);
    // The phone's display: the outline inset 10 at the sides, 22 at the top and 30 at the bottom.
    p.drawRect(phone.adjusted(10, 22, -10, -30));
    p.drawEllipse(QPointF(phone.center().x(), phone.bottom() - 15), 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The rectangle is shrunk by one pixel so the right and bottom border lines fall inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace cellstore
