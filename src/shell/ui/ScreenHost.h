#pragma once

#include "base/ui/ScreenRegistry.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QMdiArea;

namespace cellstore {

// Keeps the open screens, one of each: opening a screen that is open
// already brings it to the front.
class ScreenHost : public QObject {
    Q_OBJECT
public:
    ScreenHost(AppContext& context, const ScreenRegistry& registry, QMdiArea* area,
               QWidget* window);

    // The screen, made or brought to the front; null when no screen has that
    // name or it could not be made.
    QWidget* open(const QString& name, const QString& part = {});
    // The open screen of that name, or null.
    QWidget* find(const QString& name) const;
    QStringList openNames() const;
    void close(const QString& name);
    void closeAll();

signals:
    // A screen was shown or brought to the front.
    void opened(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(QWidget* screen, Placement placement);
    void bringToFront(QWidget* screen);

    AppContext& context_;
    const ScreenRegistry& registry_;
    QMdiArea* area_;
    QWidget* window_;
    QHash<QString, QPointer<QWidget>> open_;
};

} // namespace cellstore
