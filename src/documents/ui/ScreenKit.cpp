/*
 * Supplies the building blocks of the document screens: styled panels, captions, figure boxes, an
 * entry row, a line grid, button rows and the BoxBinder that links a document's numbered boxes to
 * widgets. A screen builds its panel with panel, heading and centre, whose style sheet colours
 * widgets by object name and by the readOnly and editingLine properties that mark and repolish
 * refresh. BoxBinder tags each bound widget with its box number and filters its events and those
 * of the screen, turning typing, keys, focus moves, close, show and resize into the callbacks set
 * by listen. Its show writes each box's text, lock and highlight back, and focus events are
 * ignored while the screen has set syncing.
 */
#include "documents/ui/ScreenKit.h"

#include "base/Shell.h"
#include "base/ui/ScreenParts.h"
#include "reports/ui/ListReportPreview.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore::dockit {

namespace {
// Name of the dynamic property that bind stores a widget's box number in; boxOf reads it back to
// tell box widgets from others.
const char* const kBoxTag = "documentBox";

} // namespace

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The object name is what the style sheet's QLabel#caption rule matches.
    label->setObjectName(QStringLiteral("caption"));
    return label;
}

QLineEdit* shownBox(QWidget* parent, int width) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    // A width of zero or less leaves the box's width to the layout.
    if (width > 0) box->setFixedWidth(width);
    return box;
}

QLabel* figureLabel(QWidget* parent, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("figure"));
    label->setMinimumWidth(width);
    return label;
}

EntryRow::EntryRow(QWidget* parent)
    : frame_(new QFrame(parent)), grid_(new QGridLayout(frame_)),
      lineNumber_(new QLineEdit(frame_)) {
    frame_->setFrameShape(QFrame::StyledPanel);
    grid_->setHorizontalSpacing(4);
    lineNumber_->setReadOnly(true);
    lineNumber_->setFocusPolicy(Qt::NoFocus);
    lineNumber_->setFixedWidth(42);
    lineNumber_->setAlignment(Qt::AlignCenter);
    // The line number takes column 0, so boxes added later start at column 1.
    add(QStringLiteral("S.No."), lineNumber_);
}

// Captions go in grid row 0 and boxes in row 1, and a pair's caption spans both its columns. After
// S.No., add("Rate", a, b) puts the caption at row 0, column 1, spanning two; a goes to column 1
// and b to column 2, leaving column_ at 3.
void EntryRow::add(const QString& title, QWidget* first, QWidget* second) {
    grid_->addWidget(caption(title, frame_), 0, column_, 1, second ? 2 : 1);
    grid_->addWidget(first, 1, column_++);
    if (second) grid_->addWidget(second, 1, column_++);
}

QHBoxLayout* gridNotes(QWidget* parent, int spacing) {
    auto* notes = new QHBoxLayout;
    // Each note is followed by the spacing when it is positive, the last one too, and the closing
    // stretch keeps the notes to the left.
    for (const char* text : {"Note: Doble click a record in table to edit.",
                             "Select a record and press delete button in keyboard to delete a "
                             "record"}) {
        auto* note = new QLabel(QString::fromLatin1(text), parent);
        note->setObjectName(QStringLiteral("note"));
        notes->addWidget(note);
        if (spacing > 0) notes->addSpacing(spacing);
    }
    notes->addStretch();
    return notes;
}

QString styleSheet(const Palette& p, const char* extra) {
    // Placeholders fill in order: %1 panel, %2 accent (used by both the heading and the figures),
    // %3 caption, %4 readOnly, %5 gridLines. extra is appended last, so its rules come after the
    // common ones.
    return QStringLiteral(R"(
#panel { background: %1; }
#heading { font-size: 20px; font-weight: bold; color: %2; letter-spacing: 2px; }
QLabel#caption { font-weight: bold; color: %3; }
QLineEdit { padding: 1px 3px; }
QLineEdit[readOnly="true"] { background: %4; }
QLineEdit[editingLine="true"] { background: #fff59d; }
#figure { font-weight: bold; color: %2; }
#note { color: #7a4b00; font-style: italic; }
QTableWidget#grid { gridline-color: %5; background: white; }
)")
               .arg(QLatin1String(p.panel), QLatin1String(p.accent), QLatin1String(p.caption),
                    QLatin1String(p.readOnly), QLatin1String(p.gridLines)) +
           QLatin1String(extra);
}

QFrame* panel(QWidget* screen, const Palette& palette, const char* extra) {
    auto* frame = new QFrame(screen);
    frame->setObjectName(QStringLiteral("panel"));
    // The sheet is set on the panel and reaches every widget placed inside it, which is why
    // captions, figures and the grid are styled by object name.
    frame->setStyleSheet(styleSheet(palette, extra));
    return frame;
}

QLabel* heading(const QString& text, QWidget* panel) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QStringLiteral("heading"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void centre(QWidget* screen, QWidget* panel, bool stretch, int minWidth, int maxWidth) {
    auto* outer = new QHBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch();
    // With stretch, the panel gets factor 1 against the two side stretches and widens toward
    // maxWidth; without it, the side stretches take the spare room.
    outer->addWidget(panel, stretch ? 1 : 0);
    outer->addStretch();
    panel->setMinimumWidth(minWidth);
    panel->setMaximumWidth(maxWidth);
}

void openPartyScreens(AppContext& context, QWidget* screen, const PartyScreens& screens,
                      std::function<QString()> partyCode,
                      std::function<void(qint64, bool)>& statement,
                      std::function<void()>& openAccounts, std::function<void()>& openView) {
    // The three callbacks are written into the caller's storage; each captures context by
    // reference, so the context must outlive them.
    statement = [&context, screen, ledger = screens.ledger](qint64 party, bool heading) {
        showBuiltReport(
            context,
            [&] {
                return AccountStatementReport(context.db, ledger, party, heading, context.values);
            },
            screen);
    };
    openAccounts = [&context, accounts = screens.accounts, partyCode = std::move(partyCode)] {
        // partyCode is asked only when the screen is opened, so the code current at that moment is
        // passed; with no shell nothing opens.
        if (context.shell) context.shell->openScreen(QString::fromLatin1(accounts), partyCode());
    };
    openView = [&context, view = screens.view] {
        if (context.shell) context.shell->openScreen(QString::fromLatin1(view));
    };
}

void repolish(QWidget* w) {
    // Unpolish then polish makes the style re-evaluate the widget's dynamic properties, which
    // style sheet attribute selectors do not pick up on their own after a change.
    w->style()->unpolish(w);
    w->style()->polish(w);
}

void mark(QWidget* w, const char* name, bool value) {
    // An unchanged value skips the repolish.
    if (w->property(name).toBool() == value) return;
    w->setProperty(name, value);
    repolish(w);
}

LineGrid::LineGrid(QWidget* parent, std::span<const GridColumn> columns, QString (*amount)(Money))
    : table_(new QTableWidget(0, static_cast<int>(columns.size()), parent)), columns_(columns),
      amount_(amount) {
    table_->setObjectName(QStringLiteral("grid"));
    QStringList titles;
    for (const GridColumn& c : columns)
        titles << QString::fromLatin1(c.title);
    table_->setHorizontalHeaderLabels(titles);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setAlternatingRowColors(true);
    for (int c = 0; c < table_->columnCount(); ++c) {
        const int width = columns[static_cast<size_t>(c)].width;
        // A width of 0 hides the column, while its cells still hold text that can be read back.
        table_->setColumnHidden(c, width == 0);
        if (width > 0) table_->setColumnWidth(c, width);
    }
    // The last column takes what room is left, so no empty strip remains.
    table_->horizontalHeader()->setStretchLastSection(true);
}

void LineGrid::onLine(LineAction takeBack, LineAction remove) {
    remove_ = std::move(remove);
    table_->installEventFilter(this);
    QObject::connect(table_, &QTableWidget::cellDoubleClicked, this,
                     [this, takeBack = std::move(takeBack)](int row) {
                         QTableWidgetItem* item = table_->item(row, 0);
                         if (item && !item->text().isEmpty()) takeBack(item->text().toLongLong());
                     });
}

bool LineGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_ || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
        return QObject::eventFilter(watched, event);
    // Delete is consumed even with no current row, and remove_ runs only for a positive line
    // number when one is set.
    if (const qint64 sno = selectedLine(); sno > 0 && remove_) remove_(sno);
    return true;
}

void LineGrid::show(int version, const std::vector<BufferLine>& lines) {
    // An unchanged version skips the rebuild; shown_ starts at -1, so a first call with any other
    // version draws.
    if (version == shown_) return;
    shown_ = version;
    // setRowCount trims or extends the table, and every cell is then replaced with a new item; the
    // lines appear in the order given.
    table_->setRowCount(static_cast<int>(lines.size()));
    int row = 0;
    for (const BufferLine& l : lines) {
        int c = 0;
        for (const GridColumn& column : columns_) {
            auto* item = new QTableWidgetItem(LineText(l, column.field, amount_));
            if (column.align) item->setTextAlignment(column.align);
            table_->setItem(row, c++, item);
        }
        ++row;
    }
    // A column widens from its own width to what it holds (a whole IMEI, a long name).
    for (int c = 0; c + 1 < table_->columnCount(); ++c)
        if (const int width = columns_[static_cast<size_t>(c)].width; width > 0)
            table_->setColumnWidth(c, width);
    // Resetting widths before fitColumns makes each column start again from its table width, so
    // one that held long text can narrow once that text is gone; the last column is skipped
    // because it stretches.
    widgets::fitColumns(table_);
}

qint64 LineGrid::selectedLine() const {
    const int row = table_->currentRow();
    QTableWidgetItem* item = row >= 0 ? table_->item(row, 0) : nullptr;
    // toLongLong gives 0 for text that is not a number, the same result as having no current row.
    return item ? item->text().toLongLong() : 0;
}

QWidget* buttonBar(QWidget* parent, std::span<const ButtonSpec> specs,
                   std::span<QPushButton*> buttons) {
    auto* bar = new QWidget(parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 4, 0, 0);
    // The stretch sits only before the buttons, so the bar is right-aligned.
    h->addStretch();
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(QString::fromLatin1(spec.text), bar);
        // A spec with text "Save Bill" gets the object name "SaveBill".
        button->setObjectName(QString::fromLatin1(spec.text).remove(QLatin1Char(' ')));
        button->setAutoDefault(true); // Enter clicks it, as Space does
        button->setMinimumSize(110, 30);
        // spec.id indexes buttons, which must have room for every id used.
        buttons[static_cast<size_t>(spec.id)] = button;
        h->addWidget(button);
    }
    return bar;
}

std::array<TotalBoxes::Row, 5> TotalBoxes::build(QWidget* parent, int width,
                                                 const char* paidCaption, QLineEdit* paid) {
    total = shownBox(parent, width);
    prevBal = shownBox(parent, width);
    gTotal = shownBox(parent, width);
    netBal = shownBox(parent, width);
    // paid belongs to the caller; build only limits its length and aligns it.
    paid->setMaxLength(9);
    paid->setAlignment(Qt::AlignRight);
    return {Row{"TOTAL:", total}, Row{"Prev. Bal:", prevBal}, Row{"G.TOTAL:", gTotal},
            Row{paidCaption, paid}, Row{"NET BAL:", netBal}};
}

void TotalBoxes::show(QString (*figure)(Money), Money sum, std::optional<Money> prev, Money grand,
                      std::optional<Money> net) const {
    total->setText(figure(sum));
    // When prevBal was never built, only the total is written and the other figures are left
    // alone.
    if (!prevBal) return;
    prevBal->setText(prev ? figure(*prev) : QStringLiteral("-"));
    gTotal->setText(figure(grand));
    netBal->setText(net ? figure(*net) : QStringLiteral("-"));
}

QVBoxLayout* sideButtons(QWidget* parent, std::span<const ButtonSpec> specs,
                         std::span<QPushButton*> buttons, int width) {
    auto* side = new QVBoxLayout;
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(QString::fromLatin1(spec.text), parent);
        // Unlike buttonBar, the object name keeps any spaces in the text.
        button->setObjectName(button->text());
        button->setAutoDefault(true); // Enter clicks it, as Space does
        button->setFixedWidth(width);
        buttons[static_cast<size_t>(spec.id)] = button;
        side->addWidget(button);
    }
    return side;
}

void onClick(AppContext& context, QPushButton* button, std::function<void()> action,
             std::function<void()> show) {
    // A null button connects nothing, so screens without that button can still call this.
    if (!button) return;
    // The button is the connection's context, so the handler is dropped with the button; context
    // is held by reference and must outlive it.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&context, action = std::move(action), show = std::move(show)] {
                         runGuarded(context, action);
                         show();
                     });
}

BoxBinder::BoxBinder(AppContext& context, QWidget* screen, int boxes)
    : context_(context), screen_(screen), widgets_(static_cast<size_t>(boxes), nullptr) {
    screen->installEventFilter(this);
}

void BoxBinder::bind(int box, QWidget* widget) {
    // box must be below the count given to the constructor.
    widgets_[static_cast<size_t>(box)] = widget;
    widget->setProperty(kBoxTag, box);
    widget->installEventFilter(this);
}

QLineEdit* BoxBinder::addEdit(int box, int width) {
    auto* edit = new QLineEdit(screen_);
    if (width > 0) edit->setFixedWidth(width);
    bind(box, edit);
    // textEdited fires only for the user's typing, not for the setText in show, so redrawing never
    // feeds back into typed.
    QObject::connect(edit, &QLineEdit::textEdited, screen_, [this, box, edit](const QString& text) {
        // The caret is saved because typed may redraw the box, and setText moves the caret to the
        // end. It is then restored, clamped to the new length: typing "12a" with the caret at 3
        // into a box the document trims to "12" leaves the caret at min(3, 2) = 2.
        const int at = edit->cursorPosition();
        if (events_.typed) events_.typed(box, text);
        edit->setCursorPosition(std::min(at, static_cast<int>(edit->text().size())));
    });
    return edit;
}

std::optional<int> BoxBinder::boxOf(const QObject* watched) {
    const QVariant tag = watched->property(kBoxTag);
    // A widget never passed to bind carries no tag and is not a box.
    if (!tag.isValid()) return std::nullopt;
    return tag.toInt();
}

void BoxBinder::show(const std::function<BoxState(int box)>& state) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        // Only line edits are written; other bound widgets are skipped.
        auto* edit = qobject_cast<QLineEdit*>(widgets_[i]);
        if (!edit) continue;
        const BoxState s = state(static_cast<int>(i));
        // Text is set only when it changes, so the user's caret and selection survive a redraw.
        if (edit->text() != s.text) edit->setText(s.text);
        // A change of lock repolishes the box, because the style sheet colours
        // QLineEdit[readOnly="true"].
        if (edit->isReadOnly() != s.locked) {
            edit->setReadOnly(s.locked);
            repolish(edit);
        }
        // Drives the style sheet's QLineEdit[editingLine="true"] background rule.
        mark(edit, "editingLine", s.highlighted);
    }
}

void BoxBinder::placeCursor(int box, bool selectAll) {
    // A screen behind another leaves the cursor where the user has it.
    if (!widgets::isFrontScreen(screen_)) return;
    QWidget* to = widget(box);
    if (!to || !to->isVisible()) return;
    to->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(to);
    if (edit && selectAll) edit->selectAll();
}

std::optional<bool> BoxBinder::documentKey(int box, QWidget* widget, const QKeyEvent& key,
                                           bool leftAtStart, bool plus) {
    // act reports false when no act handler is set.
    const auto act = [&](DocKey k) { return events_.act && events_.act(box, k); };
    auto* edit = qobject_cast<QLineEdit*>(widget);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed whatever the document returns, so it never reaches the line edit.
        act(DocKey::Enter);
        return true;
    case Qt::Key_Up:
        return act(DocKey::Up);
    case Qt::Key_Left:
        // A leftAtStart box keeps Left for moving the caret while the caret is inside the text; at
        // position 0, or with the whole text selected as after entering, Left goes to the
        // document. With "123" and the caret at 2, false is returned and the edit moves the caret
        // itself.
        if (leftAtStart && edit && edit->cursorPosition() > 0 &&
            edit->selectedText() != edit->text())
            return false;
        return act(DocKey::Left);
    case Qt::Key_Plus:
        if (!plus) return std::nullopt;
        act(DocKey::Plus);
        return true;
    default:
        return std::nullopt;
    }
}

bool BoxBinder::listKey(int box, const QTableWidget& list, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // currentRow is -1 when the list has no current row, and that value is passed on as it is.
        if (events_.pick) events_.pick(list.currentRow());
        return true;
    }
    if (key.key() == Qt::Key_Escape) return events_.act && events_.act(box, DocKey::Escape);
    return false;
}

bool BoxBinder::eventFilter(QObject* watched, QEvent* event) {
    // The screen's own events are checked first and handled only by screenEvent.
    if (watched == screen_) return screenEvent(event);
    const std::optional<int> box = boxOf(watched);
    // Widgets that are not bound are never filtered.
    if (!box) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress)
        return events_.key && events_.key(*box, widget, static_cast<QKeyEvent*>(event));
    // Every other box event goes to boxEvent and is passed on, so focus still reaches the widget.
    boxEvent(*box, widget, event);
    return false;
}

void BoxBinder::boxEvent(int box, QWidget* widget, QEvent* event) {
    const bool in = event->type() == QEvent::FocusIn;
    // While syncing, focus changes come from the program and are ignored; of the remaining events,
    // only FocusIn and FocusOut are handled.
    if (syncing_ || (!in && event->type() != QEvent::FocusOut)) return;
    auto* focus = static_cast<QFocusEvent*>(event);
    if (!in && events_.left) events_.left(box, focus);
    // entered and the text selection fire only for the user's own moves into a box.
    if (!in || !widgets::isUsersCursorMove(screen_, focus)) return;
    if (events_.entered) events_.entered(box);
    // A box selects its whole text when the user moves into it.
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // keepsText names the one box whose text is not selected on entry; the selection is queued so
    // it runs after the focus handling.
    if (edit && box != events_.keepsText) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

bool BoxBinder::screenEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close: {
        // close defaults to true, so without a mayClose handler the screen closes.
        bool close = true;
        if (events_.mayClose) runGuarded(context_, [&] { close = events_.mayClose(); });
        if (close) return false;
        // Ignoring the event keeps the screen open, and returning true stops the close from
        // reaching the screen.
        event->ignore();
        return true;
    }
    case QEvent::Show:
        // shown is queued, so it runs after the show has finished and widgets can take focus.
        if (events_.shown) QTimer::singleShot(0, screen_, events_.shown);
        return false;
    case QEvent::Resize:
        if (events_.resized) events_.resized();
        return false;
    default:
        return false;
    }
}

} // namespace cellstore::dockit
