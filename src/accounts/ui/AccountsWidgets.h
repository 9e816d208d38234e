#pragma once

#include <QObject>

#include <functional>

class QString;
class QTabWidget;
class QTableView;
class QWidget;
class QAbstractItemModel;

// Small pieces the accounts screens share.
namespace cellstore::accounts {

// A read-only grid of whole rows, one selected at a time, named `name`.
QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model);

// Hides the grid's row-number column (0) and the columns `hidden` names,
// each time the model is filled again.
void hideColumns(QTableView* view, std::function<bool(int column)> hidden);

// Runs `action` when `key` is pressed in `box`; the key is taken when the
// action returns true.
void onKey(QWidget* box, int key, std::function<bool()> action);

// The row a double-click or Enter names: the grid's current row, or -1.
int currentRow(const QTableView* view);

// Lays out a tabbed accounts screen: its heading in large bold type over
// `tabs` (made here, filled by the caller) and, at the bottom right, the
// button `closeCaption` that closes the screen; the panel is centred on it.
// Returns the panel.
QWidget* tabbedPanel(QWidget* screen, const QString& heading, const QString& closeCaption,
                     const std::function<void(QTabWidget* tabs)>& fill);

} // namespace cellstore::accounts
