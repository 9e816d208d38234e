#pragma once

#include <QWidget>

namespace cellstore {

// "About Us": the maker's address and contact details, centred on the screen.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cellstore
