/*
 * Shows saved documents of one kind read-only: party and number header boxes, a line grid with a
 * total, paging by number, and for some kinds an IMEI search list. DocumentView holds all the
 * state. Each user action runs one view_ call through guarded() and then calls showView(), which
 * copies the view's state into the widgets. Hooks let the view call back into the screen to print,
 * to edit a number in its entry screen, or to open the entry screen. The event filter handles keys
 * on the number box, the name box, the IMEI box and the found list.
 */
#include "documents/ui/DocumentViewScreen.h"

#include "base/Shell.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/ScreenParts.h"
#include "documents/InvoiceReports.h"
#include "documents/PurchaseReports.h"
#include "documents/ReturnReports.h"
#include "documents/ui/PurchaseScreen.h"
#include "documents/ui/StockDocumentScreen.h"
#include "reports/ui/ListReportPreview.h"
#include "reports/ui/ReportPreview.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using F = DocumentView::Field;

// A width of 0 leaves the box's width to the layout.
QLineEdit* shownBox(QWidget* parent, int width = 0) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    if (width > 0) box->setFixedWidth(width);
    return box;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// The grid cannot be edited, selects one whole row at a time, shows no row numbers and stretches
// its last column.
QTableWidget* table(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QString cellText(const QVariant& v, int column, int columns) {
    // Amounts (the last columns after Qty) as whole figures without a fraction.
    if (v.isNull()) return QString();
    // Only the last four columns, and only those past index 6, are amounts. With 10 columns that
    // is indexes 7 to 9, since 6 fails the second test; with 12 columns it is 8 to 11.
    if (column >= columns - 4 && column > 6) return Money::fromVariant(v).toString();
    return v.toString().trimmed();
}
} // namespace

DocumentViewScreen::DocumentViewScreen(AppContext& context, DocumentKind kind, QWidget* parent)
    : QWidget(parent), context_(context), view_(kind, context.db, context.dialogs) {
    const ViewTraits& t = view_.traits();
    const DocumentTraits& doc = traitsOf(kind);
    setObjectName(QString::fromLatin1(t.screen));
    setWindowTitle(QString::fromLatin1(t.caption));
    // Printing needs the kind's Report right and editing its Edit right, both read once here.
    view_.setRights(context.session.has(doc.rights, Flag::Report),
                    context.session.has(doc.rights, Flag::Edit));
    ViewHooks hooks;
    hooks.print = [this](qint64 number) { printDocument(number); };
    // Each kind calls the editor of its own entry screen with the document number.
    hooks.edit = [this, kind](qint64 number) {
        if (kind == DocumentKind::Invoice) EditInv(context_, number);
        if (kind == DocumentKind::SaleReturn) EditSR(context_, number);
        if (kind == DocumentKind::Purchase) EditCard(context_, number);
        if (kind == DocumentKind::PurchaseReturn) EditPR(context_, number);
    };
    hooks.showScreen = [this, &doc] {
        if (context_.shell) context_.shell->openScreen(QString::fromLatin1(doc.screen));
    };
    view_.setHooks(std::move(hooks));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    auto* heading = new QLabel(QString::fromLatin1(t.heading), panel);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));

    auto* header = new QGridLayout;
    // Every header box is created read-only and sits in fields_ in the order of the Field values.
    for (auto& f : fields_)
        f = shownBox(panel);
    fields_[static_cast<size_t>(F::Code)]->setFixedWidth(80);
    // The name box is watched so that Up and Down page through documents.
    box(F::Name)->installEventFilter(this);
    auto* party = new QHBoxLayout;
    party->addWidget(box(F::Code));
    party->addWidget(box(F::Name), 1);
    const std::pair<const char*, QLayout*> left[] = {{t.partyCaption, party}};
    header->addWidget(caption(QString::fromLatin1(left[0].first), panel), 0, 0);
    header->addLayout(party, 0, 1);
    const std::pair<const char*, F> rows[] = {
        {"Address:", F::Address}, {"CNIC:", F::Cnic}, {"Contact#", F::Contact}};
    int row = 1;
    for (const auto& [text, f] : rows) {
        header->addWidget(caption(QString::fromLatin1(text), panel), row, 0);
        header->addWidget(box(f), row++, 1);
    }
    // The number box between "previous" and "next".
    auto* paging = new QHBoxLayout;
    auto* previous = new QPushButton(QStringLiteral("<"), panel);
    previous->setObjectName(QStringLiteral("previous"));
    previous->setToolTip(QString::fromUtf8("\u067E\u0686\u06BE\u0644\u0627")); // "previous"
    auto* next = new QPushButton(QStringLiteral(">"), panel);
    next->setObjectName(QStringLiteral("next"));
    next->setToolTip(QString::fromUtf8("\u0627\u06AF\u0644\u0627")); // "next"
    // The number box is the only editable header box; the filter lets only digits through and goes
    // to the typed number on Enter.
    number_ = new QLineEdit(panel);
    number_->setObjectName(QStringLiteral("number"));
    number_->setFixedWidth(90);
    number_->setAlignment(Qt::AlignCenter);
    number_->installEventFilter(this);
    paging->addWidget(previous);
    paging->addWidget(number_);
    paging->addWidget(next);
    // Grid column 2 holds the paging row, column 3 the right-hand captions and column 4 their
    // boxes in rows 0 to 2.
    header->addLayout(paging, 0, 2);
    const std::pair<const char*, F> right[] = {
        {t.numberCaption, F::Number}, {"Date:", F::Date}, {"Time:", F::Time}};
    row = 0;
    for (const auto& [text, f] : right) {
        header->addWidget(caption(QString::fromLatin1(text), panel), row, 3, Qt::AlignRight);
        box(f)->setFixedWidth(130);
        header->addWidget(box(f), row++, 4);
    }
    // The IMEI row and its list exist only for kinds whose traits ask for them. The list stays
    // hidden until a search finds rows, and found_ is null for the other kinds.
    if (t.imeiSearch) {
        imei_ = new QLineEdit(panel);
        imei_->setObjectName(QStringLiteral("imei"));
        imei_->setToolTip(QStringLiteral("Type or scan the IMEI of a handset"));
        imei_->installEventFilter(this);
        auto* load = new QPushButton(QStringLiteral("..."), panel);
        load->setToolTip(QStringLiteral("Load Invoice containing given IME"));
        auto* imeiRow = new QHBoxLayout;
        imeiRow->addWidget(imei_);
        imeiRow->addWidget(load);
        header->addLayout(imeiRow, 3, 3, 1, 2);
        found_ = table(panel);
        found_->setObjectName(QStringLiteral("found"));
        found_->hide();
        found_->installEventFilter(this);
        header->addWidget(found_, 4, 3, 1, 2);
        // The button and Enter in the IMEI box both run the same search.
        connect(load, &QPushButton::clicked, this, [this] {
            guarded([this] { view_.findImei(imei_->text()); });
            showView();
        });
        connect(found_, &QTableWidget::cellDoubleClicked, this, [this](int r) {
            // Picking a row also clears the IMEI box.
            guarded([&] { view_.pickFound(r); });
            imei_->clear();
            showView();
        });
    }
    header->setColumnStretch(1, 1);

    grid_ = table(panel);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumnCount(static_cast<int>(t.columns.size()));
    QStringList captions;
    for (const ViewColumn& c : t.columns)
        captions << QString::fromLatin1(c.caption);
    grid_->setHorizontalHeaderLabels(captions);
    // Each column starts at the width its traits give it.
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, t.columns[c].width);
    grid_->setWordWrap(false);
    widgets::keepColumnsFitted(grid_);
    total_ = new QLabel(panel);
    total_->setObjectName(QStringLiteral("total"));
    total_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(caption(QStringLiteral("TOTAL:"), panel));
    totalRow->addWidget(total_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button's object name is its caption with the spaces taken out. Every click runs the
    // action guarded and then shows the view.
    const auto addButton = [&](const char* text, const char* tip, auto action) {
        QPushButton* b = widgets::screenButton(QString::fromLatin1(text), panel);
        b->setObjectName(QString::fromLatin1(text).remove(QLatin1Char(' ')));
        if (tip) b->setToolTip(QString::fromLatin1(tip));
        b->setMinimumSize(110, 30);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action] {
            guarded(action);
            showView();
        });
        return b;
    };
    addButton(t.showButton, nullptr, [this] { view_.showScreen(); });
    addButton(t.editButton, "Edit this invoice", [this] {
        view_.edit();
    })->setEnabled(view_.canEdit());
    addButton("Print", nullptr, [this] { view_.print(); })->setEnabled(view_.canPrint());
    QPushButton* close = widgets::screenButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("Close"));
    close->setMinimumSize(110, 30);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });

    connect(previous, &QPushButton::clicked, this, [this] {
        guarded([this] { view_.previous(); });
        showView();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        guarded([this] { view_.next(); });
        showView();
    });

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading);
    layout->addLayout(header);
    layout->addWidget(grid_, 1);
    layout->addLayout(totalRow);
    layout->addLayout(buttons);
    panel->setMinimumWidth(1000);
    widgets::centrePanel(this, panel);

    // The view is opened before the first showView, so the boxes start filled.
    guarded([this] { view_.open(); });
    showView();
}

// Returns the first child push button whose text equals the caption, or null when none does.
QPushButton* DocumentViewScreen::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void DocumentViewScreen::guarded(const std::function<void()>& work) {
    runGuarded(context_, work);
}

void DocumentViewScreen::showView() {
    // Fields 0 to 7 are copied by their enumeration index into the matching boxes.
    for (int i = 0; i < 8; ++i)
        fields_[static_cast<size_t>(i)]->setText(view_.field(static_cast<F>(i)));
    number_->setText(QString::number(view_.current()));
    total_->setText(view_.total().toString());
    // The grid is rebuilt only when the view's lines version has changed since the last rebuild.
    if (shownLines_ != view_.linesVersion()) {
        shownLines_ = view_.linesVersion();
        const QList<QVariantList>& lines = view_.lines();
        const QList<ViewColumn>& columns = view_.traits().columns;
        grid_->setRowCount(static_cast<int>(lines.size()));
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < columns.size(); ++c) {
                auto* item = new QTableWidgetItem(
                    cellText(lines[r].value(c), c, static_cast<int>(columns.size())));
                item->setTextAlignment(columns[c].align);
                grid_->setItem(r, c, item);
            }
        // A whole IMEI, a long name: the columns widen to them from their own widths.
        for (int c = 0; c < columns.size(); ++c)
            grid_->setColumnWidth(c, columns[c].width);
        // The widths are put back to those of the traits before fitting, so one wide document does
        // not leave the columns wide for the next.
        widgets::fitColumns(grid_);
    }
    // The found list is rebuilt on every call. When it is shown, it takes the cursor with row 0
    // selected; otherwise the IMEI box gets the cursor if the view asks for it.
    if (found_) {
        const PickList& found = view_.found();
        found_->setVisible(found.shown());
        found_->setColumnCount(static_cast<int>(found.columns.size()));
        found_->setHorizontalHeaderLabels(found.columns);
        found_->setRowCount(static_cast<int>(found.rows.size()));
        for (int r = 0; r < found.rows.size(); ++r)
            for (int c = 0; c < found.columns.size(); ++c)
                found_->setItem(r, c, new QTableWidgetItem(found.rows[r].value(c).toString()));
        widgets::fitColumns(found_);
        if (found.shown()) {
            found_->setFocus();
            found_->selectRow(0);
        } else if (view_.imeiBoxFocused()) {
            imei_->setFocus();
        }
    }
}

// Builds the report for a saved document and shows its preview. An invoice prints from the saved
// invoice in the thermal or page layout, but takes the customer name, address and "CNIC (Contact)"
// from the boxes shown. Its page format follows the thermal setting and the default printer's page
// size. Returns take their time from the Time box, and any other kind prints the purchase card.
// Every kind except the invoice stays A4.
void DocumentViewScreen::printDocument(qint64 number) {
    const DocumentKind kind = view_.traits().kind;
    Report report;
    PageFormat format = PageFormat::A4;
    if (kind == DocumentKind::Invoice) {
        DocumentPrint print =
            SavedInvoicePrint(context_.db, number, context_.values.ThermalInvoice);
        // The view prints the boxes it shows, as the invoice screen does.
        print.customerName = view_.field(F::Name);
        print.address = view_.field(F::Address);
        print.cnicContact = view_.field(F::Cnic) + QStringLiteral(" (") + view_.field(F::Contact) +
                            QStringLiteral(")");
        report = InvoiceReport(context_.db, print, context_.values);
        format = InvoicePageFormat(print.thermal, QPrinterInfo::defaultPrinter().defaultPageSize());
    } else if (kind == DocumentKind::SaleReturn || kind == DocumentKind::PurchaseReturn) {
        DocumentPrint print = SavedDocumentPrint(context_.db, kind, number);
        print.time = view_.field(F::Time);
        report = ReturnReport(context_.db, print, context_.values, true);
    } else {
        report = PurchaseCardReport(context_.db, PurchaseCardHeading(context_.db, number),
                                    context_.values);
    }
    report.printedOn = context_.clock.today();
    showReportPreview(std::move(report), format, context_.dialogs, this);
}

bool DocumentViewScreen::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the focus change go on after the list has been closed.
    if (event->type() == QEvent::FocusOut && watched == found_ && found_->isVisible()) {
        // The list goes once the cursor leaves it, and the IMEI with it.
        view_.closeFound();
        imei_->clear();
        showView();
        return false;
    }
    // Events other than key presses go straight to the base class.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == number_) {
        // A key that DigitsOnlyKey refuses is swallowed and never reaches the box.
        if (!DigitsOnlyKey::passes(*key)) return true;
        if (enter) {
            guarded([this] { view_.goTo(number_->text()); });
            showView();
            // Selecting the number means the next typing replaces it.
            number_->selectAll();
            return true;
        }
    }
    if (watched == number_ || watched == box(F::Name)) {
        // Down steps back, Up steps on (the number box of the purchase views
        // leaves the arrows to its text).
        const bool numberKeys = watched == box(F::Name) || view_.traits().imeiSearch;
        if (numberKeys && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // Down goes to the previous document and Up to the next.
            const bool back = key->key() == Qt::Key_Down;
            guarded([&] { back ? view_.previous() : view_.next(); });
            showView();
            return true;
        }
    }
    if (watched == imei_ && enter) {
        guarded([this] { view_.findImei(imei_->text()); });
        showView();
        return true;
    }
    // Enter picks the current row, the same as a double click does.
    if (watched == found_ && enter) {
        guarded([this] { view_.pickFound(found_->currentRow()); });
        imei_->clear();
        showView();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* createDocumentViewScreen(AppContext& context, DocumentKind kind, QWidget* parent) {
    return new DocumentViewScreen(context, kind, parent);
}

} // namespace cellstore
