#pragma once

#include "app/AppContext.h"
#include "documents/LineBuffer.h"
#include "shell/ui/DbGuard.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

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
// "S.No.": the number of the line being typed.
QLineEdit* lineNumberBox(QWidget* parent);
// The two hints under the grid, `spacing` after each.
QHBoxLayout* gridNotes(QWidget* parent, int spacing);
// Sets a flag the style sheet colours by.
void mark(QWidget* widget, const char* name, bool value);
void repolish(QWidget* widget);

// A column of the line grid: its title, its width (0: hidden), what it shows
// of a line and how the cells align (none: the table's default).
enum class LineField {
    Sno,
    Rndt,
    PName,
    CatName,
    Cmp,
    CName,
    Mdid,
    MdName,
    Qty,
    Cost,
    Sale,
    Ime1,
    Ime2,
    Ime3,
    Ime4,
    Net,
    Itm
};
struct GridColumn {
    const char* title;
    int width;
    LineField field;
    Qt::Alignment align = {};
};
QTableWidget* lineGrid(QWidget* parent, std::span<const GridColumn> columns);
// The lines, newest first; amounts as `amount` writes them.
void fillGrid(QTableWidget* grid, std::span<const GridColumn> columns,
              const std::vector<BufferLine>& lines, QString (*amount)(Money));
// The line number of the grid's current row, 0 when none.
qint64 selectedLine(const QTableWidget* grid);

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

    BoxBinder(QWidget* screen, int boxes);

    void bind(int box, QWidget* widget);
    // A line edit for `box`; `typed` hands the user's text to the document.
    QLineEdit* addEdit(int box, int width, std::function<void(int box, const QString&)> typed);
    QWidget* widget(int box) const { return widgets_[static_cast<size_t>(box)]; }
    // The box a watched widget stands for.
    static std::optional<int> boxOf(const QObject* watched);
    void show(const std::function<BoxState(int box)>& state);
    bool syncing() const { return syncing_; }
    void setSyncing(bool syncing) { syncing_ = syncing; }

private:
    QWidget* screen_;
    std::vector<QWidget*> widgets_;
    bool syncing_ = false;
};

} // namespace cellstore::dockit
