#pragma once

#include "base/AppContext.h"
#include "base/ui/DbGuard.h"
#include "documents/DocumentFlow.h"
#include "documents/KeyMap.h"
#include "documents/LineFields.h"
#include "reports/AccountStatement.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QFocusEvent;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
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

// The panel a document screen is drawn on, in its style sheet, and the
// heading over it.
QFrame* panel(QWidget* screen, const Palette& palette, const char* extra);
QLabel* heading(const QString& text, QWidget* panel);
// Lays `panel` out across the screen: centred, `minWidth` to `maxWidth`
// wide, taking the room left when `stretch`.
void centre(QWidget* screen, QWidget* panel, bool stretch, int minWidth, int maxWidth);
// What the party's statement, accounts and the kind's view open: the
// statement of `ledger` as a report, the screen `accounts` at the party's
// code (`partyCode`), the screen `view`.
struct PartyScreens {
    Ledger ledger;
    const char* accounts;
    const char* view;
};
void openPartyScreens(AppContext& context, QWidget* screen, const PartyScreens& screens,
                      std::function<QString()> partyCode,
                      std::function<void(qint64, bool)>& statement,
                      std::function<void()>& openAccounts, std::function<void()>& openView);
template <typename Print>
void openPartyScreens(AppContext& context, QWidget* screen, const PartyScreens& screens,
                      std::function<QString()> partyCode, DocumentHooks<Print>& hooks) {
    openPartyScreens(context, screen, screens, std::move(partyCode), hooks.statement,
                     hooks.openAccounts, hooks.openView);
}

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

// The figures of a document's totals: "TOTAL:", "Prev. Bal:", "G.TOTAL:",
// the amount paid (a box of the document's, typed) and "NET BAL:".
struct TotalBoxes {
    QLineEdit* total = nullptr;
    QLineEdit* prevBal = nullptr; // none where the total is shown alone
    QLineEdit* gTotal = nullptr;
    QLineEdit* netBal = nullptr;

    using Row = std::pair<const char*, QWidget*>;
    // Builds the figures, `width` wide, and gives the five rows, each
    // caption with its box; `paid` takes up to 9 digits.
    std::array<Row, 5> build(QWidget* parent, int width, const char* paidCaption, QLineEdit* paid);
    // Shows the figures as `figure` writes them; a balance left out shows "-".
    void show(QString (*figure)(Money), Money sum, std::optional<Money> prev, Money grand,
              std::optional<Money> net) const;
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
// The party's statement and accounts buttons, one over the other, each
// `width` wide and named by its text.
QVBoxLayout* sideButtons(QWidget* parent, std::span<const ButtonSpec> specs,
                         std::span<QPushButton*> buttons, int width);
// A click on `button` (when there is one) runs `action` under the error
// guard and shows the document again.
void onClick(AppContext& context, QPushButton* button, std::function<void()> action,
             std::function<void()> show);

// Ties a document's boxes to their widgets: tags each widget with its box,
// filters the events of the boxes and of the screen, and shows the boxes'
// text, lock and highlight. While it shows them (`syncing`), a move of the
// cursor is the program's, not the user's.
class BoxBinder : public QObject {
public:
    struct BoxState {
        const QString& text;
        bool locked;
        bool highlighted;
    };
    // What the screen does with the user's doings in its boxes and on
    // itself; any may be left empty.
    struct Events {
        // The user's text in a line edit.
        std::function<void(int box, const QString& text)> typed;
        // A key of the document's in a box; true when it was used.
        std::function<bool(int box, DocKey key)> act;
        // Enter in a pick list: its current row.
        std::function<void(int row)> pick;
        // Any key pressed in a box; true when it is used up (not typed).
        std::function<bool(int box, QWidget* widget, QKeyEvent* key)> key;
        // The user moved the cursor into a box.
        std::function<void(int box)> entered;
        // The cursor left a box (not while the boxes are shown).
        std::function<void(int box, QFocusEvent* event)> left;
        // Closing the screen, asked under the error guard: false keeps it open.
        std::function<bool()> mayClose;
        // The screen was shown (run once the events at hand are handled).
        std::function<void()> shown;
        std::function<void()> resized;
        // The box whose text stays unselected when the user enters it.
        int keepsText = -1;
    };

    BoxBinder(AppContext& context, QWidget* screen, int boxes);
    void listen(Events events) { events_ = std::move(events); }

    void bind(int box, QWidget* widget);
    QLineEdit* addEdit(int box, int width);
    QWidget* widget(int box) const { return widgets_[static_cast<size_t>(box)]; }
    // The box a watched widget stands for.
    static std::optional<int> boxOf(const QObject* watched);
    void show(const std::function<BoxState(int box)>& state);
    bool syncing() const { return syncing_; }
    void setSyncing(bool syncing) { syncing_ = syncing; }
    // Puts the cursor in `box` while the screen is the one in front, a line
    // edit's text selected where `selectAll`.
    void placeCursor(int box, bool selectAll);

    // A key in a line edit as the document's key: Enter (or Return), Up,
    // Left (in a `leftAtStart` box only from the start of its text, every
    // other box at once) and, where `plus`, "+"; Enter and "+" are used up
    // whatever the document did with them. None for any other key.
    std::optional<bool> documentKey(int box, QWidget* widget, const QKeyEvent& key,
                                    bool leftAtStart, bool plus);
    // A key in pick list `list`: Enter picks its current row, Escape is the
    // document's.
    bool listKey(int box, const QTableWidget& list, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool screenEvent(QEvent* event);
    void boxEvent(int box, QWidget* widget, QEvent* event);

    AppContext& context_;
    QWidget* screen_;
    Events events_;
    std::vector<QWidget*> widgets_;
    bool syncing_ = false;
};

// The events every document screen hands its document in the same way:
// typed text, its keys, a pick, the cursor moved by the user, and closing;
// each under the error guard, the document shown again (`show`) after it.
template <typename Box, typename Document>
BoxBinder::Events documentEvents(AppContext& context, Document& document,
                                 std::function<void(bool moveFocus)> show) {
    BoxBinder::Events e;
    e.typed = [&context, &document, show](int box, const QString& text) {
        runGuarded(context, [&] { document.type(static_cast<Box>(box), text); });
        show(false);
    };
    e.act = [&context, &document, show](int box, DocKey key) {
        bool used = false;
        runGuarded(context, [&] { used = document.key(static_cast<Box>(box), key); });
        if (used) show(true);
        return used;
    };
    e.pick = [&context, &document, show](int row) {
        runGuarded(context, [&] { document.pick(row); });
        show(true);
    };
    e.entered = [&document](int box) { document.setFocus(static_cast<Box>(box)); };
    e.mayClose = [&document] { return document.close(); };
    return e;
}

// A line double-clicked in `grid` is taken back into the entry, Delete
// deletes it; each under the error guard, the document shown again after.
template <typename Document>
void takeLinesBack(LineGrid& grid, AppContext& context, Document& document,
                   std::function<void(bool moveFocus)> show) {
    grid.onLine(
        [&context, &document, show](qint64 sno) {
            runGuarded(context, [&] { document.takeBack(sno); });
            show(true);
        },
        [&context, &document, show](qint64 sno) {
            runGuarded(context, [&] { document.deleteLine(sno); });
            show(false);
        });
}

} // namespace cellstore::dockit
