#pragma once

#include "masters/MasterRights.h"
#include "shell/Session.h"

#include <QString>

class QPushButton;
class QWidget;

// Small pieces the master screens share.
namespace cellstore::masters {

// The "Master Tables" rights of the logged-in user.
MasterRights rightsOf(const Session& session);

// A button that Enter or Space clicks when it has the focus.
QPushButton* screenButton(const QString& caption, QWidget* parent);

// Closes a screen: its child window inside the main window, or the screen itself.
void closeScreen(QWidget* screen);

// Whether a screen is the one in front: the current child window of the main
// window, or a window of its own. Only that screen moves the cursor.
bool isFrontScreen(const QWidget* screen);

// Lays `panel` out centred on `screen` (the screen's whole layout).
void centrePanel(QWidget* screen, QWidget* panel);

} // namespace cellstore::masters
