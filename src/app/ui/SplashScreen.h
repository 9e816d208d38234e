#pragma once

#include "base/VersionText.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace cellstore {

// The splash screen `frmSplash`: borderless, kept out of the task bar,
// centred on the display. One second after start() its timer ticks once:
// the tick counter becomes 1, handOver() is emitted and the splash closes.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHandOverMs = 1000;

    explicit SplashScreen(const QString& versionText = versionLabel(), QWidget* parent = nullptr);

    // The line under the product name that tells what is being done.
    void setStatus(const QString& text);
    // Starts the one-second timer.
    void start();
    int tickCount() const { return ticks_; }

signals:
    void handOver();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    void centreOnScreen();

    QTimer timer_;
    int ticks_ = 0;
    QLabel* status_ = nullptr;
};

} // namespace cellstore
