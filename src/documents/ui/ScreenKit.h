#pragma once

#include "base/AppContext.h"
#include "base/ui/DbGuard.h"
#include "documents/LineFields.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QCloseEvent;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

// The parts every document screen is built of: captions and figures, the
// line grid and the button bar from small tables, and the binder that ties
// the document's boxes to their widgets.
namespace cellstore::dockit {

QLabel* caption(const QString& text, QWidget* parent);
// A figure the document works out: shown, not typed.
QLineEdit* shownBox(QWidget* parent, int width);
QLabel* figureLabel(QWidget* parent, int width);
// The two hints under the grid, `spacing` after each.
QHBoxLayout* gridNotes(QWidget* parent, int spacing);
// The colours of a document screen's style sheet.
struct Palette {
    const char* panel;     // the panel's background
    const char* accent;    // the heading and the figures
    const char* caption;   // the captions
    const char* readOnly;  // a box that cannot be typed into
    const char* gridLines; // the grid's lines
};
// The style sheet of a document screen in `palette`, with the screen's own
// rules (`extra`) after the common ones.
QString styleSheet(const Palette& palette, const char* extra);

// Closing a screen: false (and the close refused) when `mayClose`, asked
// under the error guard, keeps it open.
bool closing(AppContext& context, QCloseEvent* event, const std::function<bool()>& mayClose);
// Sets a flag the style sheet colours by.
void mark(QWidget* widget, const char* name, bool value);
void repolish(QWidget* widget);

// The frame where a line is typed: a caption over each box (or pair of
// boxes), left to right, after "S.No.", the number of the line.
class EntryRow {
public:
    explicit EntryRow(QWidget* parent);
    QFrame* frame() const { return frame_; }
    QGridLayout* grid() const { return grid_; }
    QLineEdit* lineNumber() const { return lineNumber_; }
    int columns() const { return column_; }
    void add(const QString& title, QWidget* first, QWidget* second = nullptr);

private:
    QFrame* frame_;
    QGridLayout* grid_;
    QLineEdit* lineNumber_;
    int column_ = 0;
};

// A column of the line grid: its title, its width (0: hidden), what it shows
// of a line and how the cells align (none: the table's default).
struct GridColumn {
    const char* title;
    int width;
    LineField field;
    Qt::Alignment align = {};
};

// The grid of a document's lines, built from its column table. A line
// double-clicked is taken back into the entry; Delete deletes the current one.
class LineGrid : public QObject {
public:
    using LineAction = std::function<void(qint64 sno)>;
    LineGrid(QWidget* parent, std::span<const GridColumn> columns, QString (*amount)(Money));
    void onLine(LineAction takeBack, LineAction remove);
    QTableWidget* table() const { return table_; }
    // Shows the lines, newest first, when they changed (`version`).
    void show(int version, const std::vector<BufferLine>& lines);
    // The line number of the current row, 0 when none.
    qint64 selectedLine() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* table_;
    LineAction remove_;
    std::span<const GridColumn> columns_;
    QString (*amount_)(Money);
    int shown_ = -1;
};

// A button of the bar under a document: its place in the screen's button
// array and its text (its object name is the text without spaces).
struct ButtonSpec {
    int id;
    const char* text;
};
QWidget* buttonBar(QWidget* parent, std::span<const ButtonSpec> specs,
                   std::span<QPushButton*> buttons);

// Ties a document's boxes to their widgets: tags each widget with its box,
// has `screen` filter its events, and shows the boxes' text, lock and
// highlight. While it shows them (`syncing`), a move of the cursor is the
// program's, not the user's.
class BoxBinder {
public:
    struct BoxState {
        const QString& text;
        bool locked;
        bool highlighted;
    };

    // `typed` hands the user's text in a box to the document.
    BoxBinder(QWidget* screen, int boxes, std::function<void(int box, const QString&)> typed);

    void bind(int box, QWidget* widget);
    QLineEdit* addEdit(int box, int width);
    QWidget* widget(int box) const { return widgets_[static_cast<size_t>(box)]; }
    // The box a watched widget stands for.
    static std::optional<int> boxOf(const QObject* watched);
    void show(const std::function<BoxState(int box)>& state);
    bool syncing() const { return syncing_; }
    void setSyncing(bool syncing) { syncing_ = syncing; }

private:
    QWidget* screen_;
    std::function<void(int box, const QString&)> typed_;
    std::vector<QWidget*> widgets_;
    bool syncing_ = false;
};

} // namespace cellstore::dockit
