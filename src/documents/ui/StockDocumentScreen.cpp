// A stock document screen: its boxes, grid, totals and buttons, laid out.
#include "documents/ui/StockDocumentScreen.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/ScreenParts.h"
#include "documents/BoxValues.h"
#include "documents/InvoiceReports.h"
#include "documents/ReturnReports.h"
#include "documents/ui/PickListView.h"
#include "reports/AccountStatement.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinting.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using B = DocBox;

using dockit::caption;
using dockit::figureLabel;
using dockit::shownBox;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Grid columns: the buffer's list, in its order; widths in pixels (a twip is
// 1/15 of a pixel), 0 for the hidden ones.
const dockit::GridColumn kGrid[] = {
    {"SNO", 37, LineField::Sno, Qt::AlignCenter},
    {"RNDT", 47, LineField::Rndt},
    {"Product Name", 152, LineField::PName},
    {"CMP", 0, LineField::Cmp},
    {"Company", 188, LineField::CName},
    {"MDID", 0, LineField::Mdid},
    {"Model Name", 181, LineField::MdName},
    {"Qty", 58, LineField::Qty, Qt::AlignCenter},
    {"Cost", 0, LineField::Cost},
    {"Sale", 66, LineField::Sale, kRight},
    {"IME1", 100, LineField::Ime1},
    {"IME2", 88, LineField::Ime2},
    {"IME3", 0, LineField::Ime3},
    {"IME4", 0, LineField::Ime4},
    {"Net", 87, LineField::Net, kRight},
    {"ITM", 0, LineField::Itm},
};

// Amounts as the screen shows them: plain numbers without separators.
QString figure(Money m) {
    return m.toString();
}

const dockit::Palette kPalette{"#f1f5ec", "#2e6b1f", "#2b3a24", "#e6e9e2", "#c8d0c0"};
const char* const kStyle = R"(
QLabel#itemType { color: #777; font-size: 11px; }
#totals QLineEdit { font-weight: bold; font-size: 14px; }
QLineEdit#received { background: #fffbe6; }
)";
} // namespace

StockDocumentScreen::StockDocumentScreen(AppContext& context, DocumentKind kind,
                                         const DocRights& rights, QWidget* parent)
    : QWidget(parent), context_(context),
      document_(kind, context.db, context.dialogs, context.clock, context.compName, context.values),
      binder_(context, this, kDocBoxCount) {
    const DocumentTraits& traits = document_.traits();
    // `invoice` is taken from the rules' balanceBlock flag, not from the kind. It decides the
    // layout: an invoice gets the totals block, the cost label, the item-type label and the Report
    // and Acc buttons, while any other kind gets a single total box under the grid instead.
    const bool invoice = document_.rules().balanceBlock;
    setObjectName(QString::fromLatin1(traits.screen));
    setWindowTitle(QString::fromLatin1(traits.caption));
    document_.setRights(rights, static_cast<int>(context.session.userId));
    // The default direct printer sends the report through printReport in direct mode;
    // setDirectPrinter can replace it, and printDocument calls whichever one is set for every
    // direct print.
    directPrinter_ = [this](ReportDocument& document) {
        return printReport(document, PrintMode::Direct, context_.dialogs, this);
    };
    DocHooks hooks;
    // The print hook is filled in before openPartyScreens receives the hooks, and the hooks are
    // moved into the document only after that call, so the move comes last.
    hooks.print = [this](const DocumentPrint& print) { printDocument(print); };
    dockit::openPartyScreens(
        context, this, {Ledger::Customer, screens::kCustomerAccounts, traits.viewScreen},
        [this] { return document_.text(DocBox::CustomerCode).trimmed(); }, hooks);
    document_.setHooks(std::move(hooks));
    // The same `show` callback goes to documentEvents and takeLinesBack, so what those do to the
    // document is redrawn through showDocument.
    const auto show = [this](bool moveFocus) { showDocument(moveFocus); };
    dockit::BoxBinder::Events events = dockit::documentEvents<DocBox>(context, document_, show);
    // Box events arrive as plain ints and are cast back to DocBox; boxKey returns true to swallow
    // a key.
    events.key = [this](int b, QWidget* w, QKeyEvent* key) {
        return boxKey(static_cast<DocBox>(b), w, key);
    };
    events.left = [this](int b, QFocusEvent*) { leaveBox(static_cast<DocBox>(b)); };
    // The cursor goes where the document has it once the screen can take it.
    events.shown = [this] { showDocument(); };
    // The pick list sits in no layout, so a resize must re-place it by hand.
    events.resized = [this] { placePickList(); };
    // The customer's name keeps its text unselected (a walk-in buyer's is
    // selected by the document when it is to be overtyped).
    events.keepsText = static_cast<int>(B::CustomerName);
    binder_.listen(std::move(events));
    // Back in front, the cursor returns to the box the document keeps it in.
    widgets::whenBroughtToFront(this, [this] { showDocument(); });

    QFrame* panel = dockit::panel(this, kPalette, kStyle);
    QLabel* heading = dockit::heading(QString::fromLatin1(traits.heading), panel);

    // The grid helper lives in an optional because it can only be built once the panel exists;
    // grid_ is the table inside it.
    lines_.emplace(panel, kGrid, figure);
    grid_ = lines_->table();
    dockit::takeLinesBack(*lines_, context, document_, show);

    // An invoice gets the helper's notes row under the grid; other kinds get an empty row pushed
    // right by a stretch.
    QHBoxLayout* notes = invoice ? dockit::gridNotes(panel, 20) : new QHBoxLayout;
    if (!invoice) notes->addStretch();
    // Under the grid: the number of lines, the cost of the item last found
    // (an invoice) and the sum of the unit prices; a return adds its total.
    auto* items = new QHBoxLayout;
    items->addWidget(caption(invoice ? QStringLiteral("Items:") : QStringLiteral("TOTAL:"), panel));
    lineCount_ = figureLabel(panel, 50);
    items->addWidget(lineCount_);
    // costLabel_ exists only on an invoice and totals_.total only on other kinds; showDocument
    // checks costLabel_ for null before using it.
    if (invoice) {
        costLabel_ = figureLabel(panel, 120);
        items->addWidget(costLabel_);
    }
    saleSum_ = figureLabel(panel, 100);
    items->addWidget(saleSum_);
    if (!invoice) {
        totals_.total = shownBox(panel, 140);
        totals_.total->setObjectName(QStringLiteral("total"));
        items->addWidget(totals_.total);
    }
    items->addStretch();

    auto* lines = new QVBoxLayout;
    lines->addWidget(grid_, 1);
    lines->addLayout(notes);
    lines->addLayout(items);
    auto* body = new QHBoxLayout;
    body->addLayout(lines, 1);
    // The totals block on the right is built only for an invoice; it fills the rest of totals_ and
    // adds the Received box.
    if (invoice) body->addWidget(buildTotals());

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading);
    // buildHeader runs before buildButtons, so the Report and Acc buttons are already in buttons_
    // when buildButtons wires their clicks.
    layout->addWidget(buildHeader());
    layout->addWidget(buildEntry());
    layout->addLayout(body, 1);
    layout->addWidget(buildButtons());

    // The pick list is a child of the panel but belongs to no layout, so it floats over the entry
    // row and the grid where placePickList puts it. Binding it as the PickList box lets
    // box(B::PickList) return it and sends its keys to boxKey.
    pickList_ = new PickListView(panel);
    pickList_->setObjectName(QStringLiteral("pickList"));
    binder_.bind(static_cast<int>(B::PickList), pickList_);

    // The panel is centred across the screen and takes its height; it widens
    // with the window so that every grid column shows without scrolling.
    dockit::centre(this, panel, true, 1180, 1400);

    // The clock: "Time:" shows the time anew every second while it runs.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    // The timer writes into time_, which buildHeader has already created by the time the timer is
    // started here.
    connect(clock_, &QTimer::timeout, this, [this] { time_->setText(document_.time()); });
    clock_->start();

    // The document is opened only after every widget exists, because showDocument writes into each
    // label (sno_, number_, balance_, …) without checking it for null.
    document_.open();
    showDocument();
}

QWidget* StockDocumentScreen::buildHeader() {
    auto* header = new QWidget(this);
    // The grid's columns hold, in order: captions (0), boxes (1), side buttons spanning four rows
    // (2), a stretch (3), and the right-hand captions and values (4 and 5).
    auto* g = new QGridLayout(header);
    g->setContentsMargins(0, 0, 0, 0);
    const bool invoice = document_.rules().balanceBlock;
    const QString party = QString::fromLatin1(document_.traits().party.word);
    // On an invoice the party word gets a colon; on other kinds it is shown as it stands.
    g->addWidget(caption(invoice ? party + QLatin1Char(':') : party, header), 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(addEdit(B::CustomerCode, 80));
    QLineEdit* name = addEdit(B::CustomerName);
    name->setMinimumWidth(300);
    customer->addWidget(name, 1);
    g->addLayout(customer, 0, 1);
    g->addWidget(caption(QStringLiteral("Address:"), header), 1, 0);
    g->addWidget(addEdit(B::Address), 1, 1);
    g->addWidget(caption(QStringLiteral("CNIC:"), header), 2, 0);
    g->addWidget(addEdit(B::Cnic, 180), 2, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Contact#"), header), 3, 0);
    g->addWidget(addEdit(B::Contact, 180), 3, 1, Qt::AlignLeft);

    // The invoice's statement and account buttons and its item-type label.
    const dockit::ButtonSpec side[] = {{static_cast<int>(DocButton::Report), "Report"},
                                       {static_cast<int>(DocButton::Accounts), "Acc"}};
    // For other kinds the span holds no buttons, so the Report and Accounts slots of buttons_ stay
    // null, and showDocument skips them when enabling buttons.
    QVBoxLayout* accounts =
        dockit::sideButtons(header, std::span(side).first(invoice ? 2 : 0), buttons_, 70);
    if (invoice) {
        itemType_ = new QLabel(header);
        itemType_->setObjectName(QStringLiteral("itemType"));
        itemType_->setToolTip(QStringLiteral("Item type of the item last found"));
        accounts->addWidget(itemType_, 0, Qt::AlignHCenter);
    }
    accounts->addStretch();
    g->addLayout(accounts, 0, 2, 4, 1);
    g->setColumnStretch(3, 1);

    number_ = figureLabel(header, 120);
    date_ = figureLabel(header, 120);
    time_ = figureLabel(header, 120);
    balance_ = figureLabel(header, 120);
    // The balance caption starts empty; showDocument sets it from the document with a colon added.
    balanceCaption_ = caption(QString(), header);
    const std::pair<QLabel*, QLabel*> right[] = {
        {caption(QString::fromLatin1(document_.traits().numberLabel), header), number_},
        {caption(QStringLiteral("Date:"), header), date_},
        {caption(QStringLiteral("Time:"), header), time_},
        {balanceCaption_, balance_}};
    int row = 0;
    // The four pairs fill rows 0 to 3, each caption right-aligned in column 4 and its value in
    // column 5.
    for (const auto& [label, value] : right) {
        g->addWidget(label, row, 4, Qt::AlignRight);
        g->addWidget(value, row++, 5);
    }
    g->setColumnMinimumWidth(1, 520);
    return header;
}

QWidget* StockDocumentScreen::buildEntry() {
    dockit::EntryRow row(this);
    sno_ = row.lineNumber();
    QLineEdit* search = addEdit(B::Search, 230);
    search->setPlaceholderText(QStringLiteral("Scan an IMEI"));
    row.add(QStringLiteral("Search by IME,Code,Name"), search);
    QLineEdit* code = addEdit(B::Code, 170);
    code->setMaxLength(20);
    row.add(QStringLiteral("Code"), code);
    row.add(QStringLiteral("Company Name"), addEdit(B::CompanyCode, 42),
            addEdit(B::CompanyName, 120));
    row.add(QStringLiteral("Device Model"), addEdit(B::ModelCode, 42), addEdit(B::ModelName, 120));
    row.add(QStringLiteral("Qty"), addEdit(B::Qty, 50));
    row.add(QString::fromLatin1(document_.traits().priceLabel), addEdit(B::Sale, 90));
    // Qty and Sale are capped at kQtyDigits and kPriceDigits characters here, and boxKey also
    // drops any key that is not a digit.
    for (DocBox b : {B::Qty, B::Sale})
        static_cast<QLineEdit*>(box(b))->setAlignment(Qt::AlignRight);
    static_cast<QLineEdit*>(box(B::Qty))->setMaxLength(kQtyDigits);
    static_cast<QLineEdit*>(box(B::Sale))->setMaxLength(kPriceDigits);
    // The IMEIs under the item, the line amount under the price.
    auto* imes = new QHBoxLayout;
    for (int n = 1; n <= 4; ++n) {
        imes->addWidget(caption(QStringLiteral("IME%1").arg(n), row.frame()));
        // This needs Ime1 to Ime4 to be consecutive in DocBox: for n = 3 the box is Ime1 + 2, that
        // is Ime3. The four sit on row 2 of the entry grid, spanning every column but the first
        // and the last.
        imes->addWidget(addEdit(static_cast<DocBox>(static_cast<int>(B::Ime1) + n - 1), 150));
        imes->addSpacing(8);
    }
    imes->addStretch();
    row.grid()->addLayout(imes, 2, 1, 1, row.columns() - 2);
    QLineEdit* net = addEdit(B::Net, 90);
    // Net is only shown, never typed, so it takes no focus and sits in the last column of row 2.
    net->setFocusPolicy(Qt::NoFocus);
    net->setAlignment(Qt::AlignRight);
    row.grid()->addWidget(net, 2, row.columns() - 1);
    // The item's other price (its cost; a purchase return's sale price) is
    // kept in a box nobody sees.
    QLineEdit* cost = addEdit(B::Cost);
    cost->hide();
    // With click focus, Tab passes these boxes by, but the user can still click into them.
    for (DocBox b : {B::CompanyCode, B::CompanyName, B::ModelCode, B::ModelName, B::Ime1, B::Ime2,
                     B::Ime3, B::Ime4})
        box(b)->setFocusPolicy(Qt::ClickFocus);
    row.grid()->setColumnStretch(row.columns(), 1);
    return row.frame();
}

QWidget* StockDocumentScreen::buildTotals() {
    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("totals"));
    totals->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(totals);
    QLineEdit* received = addEdit(B::Received, 140);
    received->setObjectName(QStringLiteral("received"));
    int row = 0;
    // Each pair from totals_.build becomes one row, its caption right-aligned in column 0; the
    // stretch after the last row keeps the rows at the top.
    for (const auto& [text, widget] : totals_.build(totals, 140, "RECEIVED:", received)) {
        g->addWidget(caption(QString::fromLatin1(text), totals), row, 0, Qt::AlignRight);
        g->addWidget(widget, row++, 1);
    }
    g->setRowStretch(row, 1);
    return totals;
}

QWidget* StockDocumentScreen::buildButtons() {
    const auto id = [](DocButton b) { return static_cast<int>(b); };
    const dockit::ButtonSpec all[] = {{id(DocButton::Save), "Save"},
                                      {id(DocButton::Print), "Print"},
                                      {id(DocButton::Clear), "Clear"},
                                      {id(DocButton::View), document_.traits().viewButton},
                                      {id(DocButton::Close), "Close"}};
    QWidget* bar = dockit::buttonBar(this, all, buttons_);
    // Each button's action runs through dockit::onClick with the context and a redraw afterwards,
    // so the screen shows the document as the action left it.
    const auto onClick = [this](DocButton which, std::function<void()> action) {
        dockit::onClick(context_, button(which), std::move(action), [this] { showDocument(); });
    };
    onClick(DocButton::Save, [this] { document_.save(); });
    onClick(DocButton::Print, [this] { document_.print(); });
    onClick(DocButton::Clear, [this] { document_.clearButton(); });
    onClick(DocButton::View, [this] { document_.follow(DocumentOutlet::View); });
    onClick(DocButton::Report, [this] { document_.follow(DocumentOutlet::Statement); });
    onClick(DocButton::Accounts, [this] { document_.follow(DocumentOutlet::Accounts); });
    // Close is connected directly and so gets no redraw after it.
    connect(button(DocButton::Close), &QPushButton::clicked, this,
            [this] { widgets::closeScreen(this); });
    return bar;
}

QPushButton* StockDocumentScreen::button(DocButton which) const {
    // Slots are indexed by the DocButton value; a button that was never built reads as null.
    return buttons_[static_cast<size_t>(which)];
}

void StockDocumentScreen::printDocument(const DocumentPrint& print) {
    // An invoice prints as an InvoiceReport, on a page chosen from the thermal flag and the
    // default printer's default page size; any other kind prints as a ReturnReport on A4.
    Report report = print.kind == DocumentKind::Invoice
                        ? InvoiceReport(context_.db, print, context_.values)
                        : ReturnReport(context_.db, print, context_.values);
    report.printedOn = context_.clock.today();
    const PageFormat format =
        print.kind == DocumentKind::Invoice
            ? InvoicePageFormat(print.thermal, QPrinterInfo::defaultPrinter().defaultPageSize())
            : PageFormat::A4;
    if (print.direct) {
        ReportDocument document(std::move(report), format);
        // The direct printer's bool result is not used here.
        directPrinter_(document);
    } else {
        showReportPreview(std::move(report), format, context_.dialogs, this);
    }
    // Afterwards the screen's MDI sub-window, if it has one, is maximized again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void StockDocumentScreen::editDocument(qint64 number) {
    // The load runs under the guard, and the screen is redrawn whether or not it succeeded, so it
    // always shows what the document holds.
    guarded([&] { document_.editDocument(number); });
    showDocument();
}

namespace {
DocRights documentRights(const Session& session, Section section) {
    DocRights rights;
    // Save and Report come from the kind's own section, while the two customer rights come from
    // the CustomerAccounts section's Report and Save flags.
    rights.save = session.has(section, Flag::Save);
    rights.report = session.has(section, Flag::Report);
    rights.customerReport = session.has(Section::CustomerAccounts, Flag::Report);
    rights.customerAccounts = session.has(Section::CustomerAccounts, Flag::Save);
    return rights;
}

// Opens the kind's screen (or brings it to the front) and loads saved
// document `number` for change.
void editOn(AppContext& context, DocumentKind kind, qint64 number) {
    const QString name = QString::fromLatin1(traitsOf(kind).screen);
    // Without a shell, no screen is opened, and only a screen that is already open can take the
    // document.
    if (context.shell) context.shell->openScreen(name);
    for (QWidget* w : QApplication::allWidgets())
        if (auto* screen = qobject_cast<StockDocumentScreen*>(w);
            screen && screen->objectName() == name) {
            screen->editDocument(number);
            return;
        }
}
} // namespace

QWidget* createStockDocumentScreen(AppContext& context, DocumentKind kind, QWidget* parent) {
    return new StockDocumentScreen(context, kind,
                                   documentRights(context.session, traitsOf(kind).rights), parent);
}

void EditInv(AppContext& context, qint64 invNo) {
    editOn(context, DocumentKind::Invoice, invNo);
}

void EditSR(AppContext& context, qint64 returnNo) {
    editOn(context, DocumentKind::SaleReturn, returnNo);
}

void EditPR(AppContext& context, qint64 returnNo) {
    editOn(context, DocumentKind::PurchaseReturn, returnNo);
}

} // namespace cellstore
