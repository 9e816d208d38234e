#pragma once

#include "base/Session.h"

#include <QSize>
#include <QString>

#include <functional>

class QFocusEvent;
class QPushButton;
class QTableView;
class QWidget;

// Small pieces every screen shares.
namespace cellstore::widgets {

// A button that Enter or Space clicks when it has the focus.
QPushButton* screenButton(const QString& caption, QWidget* parent);

// Closes a screen: its child window inside the main window, or the screen itself.
void closeScreen(QWidget* screen);

// Whether a screen is the one in front: the current child window of the main
// window, or a window of its own. Only that screen moves the cursor.
bool isFrontScreen(const QWidget* screen);

// Runs `work` (once the events at hand are handled) each time the child
// window holding `screen` becomes the current one again, for example to put
// the cursor back where the screen keeps it.
void whenBroughtToFront(QWidget* screen, std::function<void()> work);

// Whether a box of `screen` got the cursor from the user (a click, Tab, a key
// of the screen) rather than from the window system: a screen being hidden
// hands its cursor on to its next box, and a child window coming back to the
// front gives it to the box it had last; neither moves the screen's cursor.
bool isUsersCursorMove(const QWidget* screen, const QFocusEvent* event);

// Lays `panel` out centred on `screen` (the screen's whole layout).
void centrePanel(QWidget* screen, QWidget* panel);

// Gives a window of its own the size it wants, as far as the screen it opens
// on allows, and centres it on the window of `anchor` (the main window), or
// on that screen; it never opens partly off the screen.
void placeWindow(QWidget* window, const QWidget* anchor, QSize wanted);

// Widens each shown column of a grid but the last to what it holds (a whole
// IMEI, a long name, a large amount), never narrower than the width it has
// now nor wider than `most` pixels; the last shown column takes the room
// that is left, so no empty strip remains on the right.
void fitColumns(QTableView* grid, int most = 360);

// Fits the grid's columns again each time its model is filled anew and when
// it is shown or resized, once the screen's own handlers of that have run
// (they may hide or size columns).
void keepColumnsFitted(QTableView* grid);

} // namespace cellstore::widgets
