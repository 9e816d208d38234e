#pragma once

#include "base/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace cellstore {

// Messages, questions and file choices as the window system's own dialogs.
class WidgetDialogs : public Dialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the dialogs stay in front of (the main window once it is shown).
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool ask(const QString& text, const QString& title) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& suggested,
                     const QString& filter) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace cellstore
