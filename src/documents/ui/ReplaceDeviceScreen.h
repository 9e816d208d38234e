#pragma once

#include "base/AppContext.h"
#include "documents/ReplaceDevice.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace cellstore {

// The replace screen `frmChange` ("Mobile Interchange", heading "MOBILE
// INTERCHANGE"). ReplaceDevice holds its boxes and rules; this view shows
// them and hands it the user's typing, keys and clicks.
class ReplaceDeviceScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReplaceDeviceScreen(AppContext& context, QWidget* parent = nullptr);

    ReplaceDevice& device() { return device_; }
    QLineEdit* box(ReplaceBox box) const { return boxes_[static_cast<size_t>(box)]; }
    QPushButton* interchangeButton() const { return interchange_; }
    QPushButton* clearButton() const { return clear_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildInShopPanel(QWidget* parent);
    QWidget* buildOutsidePanel(QWidget* parent);
    QLineEdit* addBox(ReplaceBox box, const char* name, QWidget* parent);
    // Shows the device's boxes; with `moveFocus` the cursor goes where it has it.
    void showDevice(bool moveFocus = true);
    template <typename Work> void act(Work&& work);
    QWidget* widgetFor(ReplaceBox box) const;
    int boxOf(const QObject* watched) const;

    AppContext& context_;
    ReplaceDevice device_;
    std::array<QLineEdit*, kReplaceBoxCount> boxes_{};
    QPushButton* interchange_ = nullptr;
    QPushButton* clear_ = nullptr;
    bool showing_ = false;
};

// The screen as the main window opens it, for the logged-in user.
QWidget* createReplaceDeviceScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
