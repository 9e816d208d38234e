#include "documents/ui/ScreenKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace cellstore::dockit {

namespace {
const char* const kBoxTag = "documentBox";

QString fieldText(const BufferLine& l, LineField field, QString (*amount)(Money)) {
    switch (field) {
    case LineField::Sno:
        return QString::number(l.sno);
    case LineField::Rndt:
        return l.rndt;
    case LineField::PName:
        return l.pname;
    case LineField::CatName:
        return l.catName;
    case LineField::Cmp:
        return QString::number(l.cmp);
    case LineField::CName:
        return l.cname;
    case LineField::Mdid:
        return QString::number(l.mdid);
    case LineField::MdName:
        return l.mdname;
    case LineField::Qty:
        return QString::number(l.qty);
    case LineField::Cost:
        return amount(l.cost);
    case LineField::Sale:
        return amount(l.sale);
    case LineField::Ime1:
        return l.ime1;
    case LineField::Ime2:
        return l.ime2;
    case LineField::Ime3:
        return l.ime3;
    case LineField::Ime4:
        return l.ime4;
    case LineField::Net:
        return amount(l.net);
    case LineField::Itm:
        return QString::number(l.itm);
    }
    return {};
}
} // namespace

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("caption"));
    return label;
}

QLineEdit* shownBox(QWidget* parent, int width) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    if (width > 0) box->setFixedWidth(width);
    return box;
}

QLabel* figureLabel(QWidget* parent, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("figure"));
    label->setMinimumWidth(width);
    return label;
}

QLineEdit* lineNumberBox(QWidget* parent) {
    auto* sno = new QLineEdit(parent);
    sno->setReadOnly(true);
    sno->setFocusPolicy(Qt::NoFocus);
    sno->setFixedWidth(42);
    sno->setAlignment(Qt::AlignCenter);
    return sno;
}

QHBoxLayout* gridNotes(QWidget* parent, int spacing) {
    auto* notes = new QHBoxLayout;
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

void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

void mark(QWidget* w, const char* name, bool value) {
    if (w->property(name).toBool() == value) return;
    w->setProperty(name, value);
    repolish(w);
}

QTableWidget* lineGrid(QWidget* parent, std::span<const GridColumn> columns) {
    auto* grid = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    grid->setObjectName(QStringLiteral("grid"));
    QStringList titles;
    for (const GridColumn& c : columns)
        titles << QString::fromLatin1(c.title);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setAlternatingRowColors(true);
    for (int c = 0; c < grid->columnCount(); ++c) {
        const int width = columns[static_cast<size_t>(c)].width;
        grid->setColumnHidden(c, width == 0);
        if (width > 0) grid->setColumnWidth(c, width);
    }
    grid->horizontalHeader()->setStretchLastSection(false);
    return grid;
}

void fillGrid(QTableWidget* grid, std::span<const GridColumn> columns,
              const std::vector<BufferLine>& lines, QString (*amount)(Money)) {
    grid->setRowCount(static_cast<int>(lines.size()));
    int row = 0;
    for (const BufferLine& l : lines) {
        int c = 0;
        for (const GridColumn& column : columns) {
            auto* item = new QTableWidgetItem(fieldText(l, column.field, amount));
            if (column.align) item->setTextAlignment(column.align);
            grid->setItem(row, c++, item);
        }
        ++row;
    }
}

qint64 selectedLine(const QTableWidget* grid) {
    const int row = grid->currentRow();
    QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
    return item ? item->text().toLongLong() : 0;
}

QWidget* buttonBar(QWidget* parent, std::span<const ButtonSpec> specs,
                   std::span<QPushButton*> buttons) {
    auto* bar = new QWidget(parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 4, 0, 0);
    h->addStretch();
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(QString::fromLatin1(spec.text), bar);
        button->setObjectName(QString::fromLatin1(spec.text).remove(QLatin1Char(' ')));
        button->setAutoDefault(true); // Enter clicks it, as Space does
        button->setMinimumSize(110, 30);
        buttons[static_cast<size_t>(spec.id)] = button;
        h->addWidget(button);
    }
    return bar;
}

BoxBinder::BoxBinder(QWidget* screen, int boxes)
    : screen_(screen), widgets_(static_cast<size_t>(boxes), nullptr) {}

void BoxBinder::bind(int box, QWidget* widget) {
    widgets_[static_cast<size_t>(box)] = widget;
    widget->setProperty(kBoxTag, box);
    widget->installEventFilter(screen_);
}

QLineEdit* BoxBinder::addEdit(int box, int width,
                              std::function<void(int box, const QString&)> typed) {
    auto* edit = new QLineEdit(screen_);
    if (width > 0) edit->setFixedWidth(width);
    bind(box, edit);
    QObject::connect(edit, &QLineEdit::textEdited, screen_,
                     [box, edit, typed = std::move(typed)](const QString& text) {
                         const int at = edit->cursorPosition();
                         typed(box, text);
                         edit->setCursorPosition(
                             std::min(at, static_cast<int>(edit->text().size())));
                     });
    return edit;
}

std::optional<int> BoxBinder::boxOf(const QObject* watched) {
    const QVariant tag = watched->property(kBoxTag);
    if (!tag.isValid()) return std::nullopt;
    return tag.toInt();
}

void BoxBinder::show(const std::function<BoxState(int box)>& state) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        auto* edit = qobject_cast<QLineEdit*>(widgets_[i]);
        if (!edit) continue;
        const BoxState s = state(static_cast<int>(i));
        if (edit->text() != s.text) edit->setText(s.text);
        if (edit->isReadOnly() != s.locked) {
            edit->setReadOnly(s.locked);
            repolish(edit);
        }
        mark(edit, "editingLine", s.highlighted);
    }
}

} // namespace cellstore::dockit
