/*
 * Builds a fixed-size top-level "About Us" window. It stacks a bold, enlarged title, a selectable
 * text and an OK button, and OK closes the window. The text is filled with the version label and
 * the configured web address. Each time the window is shown, showEvent centres it on the available
 * area of its screen.
 */
#include "shell/ui/AboutWindow.h"

#include "base/ScreenNames.h"
#include "base/VersionText.h"
#include "shell/ShellSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cellstore {

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromLatin1(screens::kAbout));
    setWindowTitle(QStringLiteral("About Us"));
    auto* title = new QLabel(QStringLiteral("Cellvane Mobile Shop System"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    auto* text =
        new QLabel(QStringLiteral("%1\n\nTarnwick Software\nSoftware for mobile-phone shops\n\n"
                                  "Web: %2\nE-mail: support@tarnwick.example.com")
                       .arg(versionLabel(), settings::webSiteAddress()),
                   this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The window is at least 360 pixels wide, takes its height from the layout's size hint, and
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void AboutWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        // rect() sits at the origin, so this offset puts the window's middle on the free area's
        // centre. Without a screen the window stays where it is.
        move(free.center() - rect().center());
    }
}

} // namespace cellstore
