// The purchase screen: its boxes, grid, totals and buttons, laid out.
#include "documents/ui/PurchaseScreen.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/ScreenParts.h"
#include "documents/BoxValues.h"
#include "documents/Imei.h"
#include "documents/PurchaseReports.h"
#include "documents/ui/PickListView.h"
#include "reports/AccountStatement.h"
#include "reports/ui/ListReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using B = PurchaseBox;

using dockit::caption;
using dockit::shownBox;
// Right alignment for the money columns of the grid.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Grid columns: the buffer's, in its order; some kept hidden.
const dockit::GridColumn kGrid[] = {
    {"SNO", 45, LineField::Sno, Qt::AlignCenter},
    {"RNDT", 80, LineField::Rndt},
    {"PName", 170, LineField::PName},
    {"CatName", 110, LineField::CatName},
    {"CMP", 0, LineField::Cmp},
    {"CName", 110, LineField::CName},
    {"MDID", 0, LineField::Mdid},
    {"MDName", 110, LineField::MdName},
    {"Qty", 45, LineField::Qty, Qt::AlignCenter},
    {"Cost", 75, LineField::Cost, kRight},
    {"Sale", 75, LineField::Sale, kRight},
    {"IME1", 135, LineField::Ime1},
    {"IME2", 135, LineField::Ime2},
    {"IME3", 0, LineField::Ime3},
    {"IME4", 0, LineField::Ime4},
    {"Net", 85, LineField::Net, kRight},
    {"ITM", 0, LineField::Itm},
};

// Formats money for the grid, the sums under it and the total boxes; the same function is handed
// to each of them.
QString figure(Money m) {
    return m.toDisplay();
}

// Colours handed to dockit::panel; kStyle adds one rule that sets the text colour of a disabled
// drop-down.
const dockit::Palette kPalette{"#eef3f8", "#1d4e89", "#23384d", "#e4e8ec", "#c8d0d8"};
const char* const kStyle = R"(
QComboBox:disabled { color: #555; }
)";
} // namespace

// Construction order matters here. The card gets its rights and hooks and the binder its events
// before any widget exists. All boxes are built next. Only then is the card opened, the drop-downs
// filled from it and the card shown. A DbError thrown on the way leaves the constructor and is
// caught in createPurchaseScreen.
PurchaseScreen::PurchaseScreen(AppContext& context, const PurchaseRights& rights, QWidget* parent)
    : QWidget(parent), context_(context),
      card_(context.db, context.dialogs, context.clock, context.compName, context.values),
      binder_(context, this, kPurchaseBoxCount) {
    setObjectName(QStringLiteral("frmStockIn"));
    setWindowTitle(QStringLiteral("Purchase"));
    // The card is given the rights together with the logged-in user's id.
    card_.setRights(rights, static_cast<int>(context.session.userId));
    PurchaseCardHooks hooks;
    // The print hook builds a PurchaseCardReport from the card's print data and hands it to
    // showBuiltReport. The inner lambda holds `print` by reference, so it is only good while this
    // call runs.
    hooks.print = [this](const PurchaseCardPrint& print) {
        showBuiltReport(
            context_, [&] { return PurchaseCardReport(context_.db, print, context_.values); },
            this);
    };
    // The lambda reads the supplier code from the card, trimmed, each time it is called rather
    // than once now. hooks reaches openPartyScreens before it is moved into the card.
    dockit::openPartyScreens(
        context, this, {Ledger::Supplier, screens::kSupplierAccounts, screens::kPurchaseView},
        [this] { return card_.text(PurchaseBox::SupplierCode).trimmed(); }, hooks);
    card_.setHooks(std::move(hooks));
    // One show function is shared by the binder's events and by takeLinesBack, so every change the
    // card makes is shown through showCard.
    const auto show = [this](bool moveFocus) { showCard(moveFocus); };
    dockit::BoxBinder::Events events = dockit::documentEvents<PurchaseBox>(context, card_, show);
    // The binder reports boxes as ints. Casting back to PurchaseBox holds because each box is
    // bound under its own enum value and the binder is sized kPurchaseBoxCount.
    events.key = [this](int b, QWidget* w, QKeyEvent* key) {
        return boxKey(static_cast<PurchaseBox>(b), w, key);
    };
    events.left = [this](int b, QFocusEvent* e) { leaveBox(static_cast<PurchaseBox>(b), *e); };
    // The cursor goes where the card has it once the screen can take it.
    events.shown = [this] {
        placeGridTotals();
        showCard();
    };
    events.resized = [this] {
        placeLists();
        placeGridTotals();
    };
    binder_.listen(std::move(events));
    // Back in front, the cursor returns to the box the card keeps it in.
    widgets::whenBroughtToFront(this, [this] { showCard(); });

    QFrame* panel = dockit::panel(this, kPalette, kStyle);
    QLabel* heading = dockit::heading(QStringLiteral("STOCK IN"), panel);

    // lines_ is an optional because the grid needs the panel as its parent, and the panel does not
    // exist until here; grid_ is the table it owns.
    lines_.emplace(panel, kGrid, figure);
    grid_ = lines_->table();
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch); // PName
    // Lines taken back from the grid go to the card and are then shown through the shared show
    // function.
    dockit::takeLinesBack(*lines_, context, card_, show);

    QHBoxLayout* notes = dockit::gridNotes(panel, 0);
    // The line count, and the cost and sale sums under their columns.
    gridTotals_ = new QWidget(panel);
    gridTotals_->setFixedHeight(20);
    gridTotalsCaption_ = caption(QStringLiteral("TOTAL:"), gridTotals_);
    for (QLabel** figure : {&lineCount_, &costSum_, &saleSum_}) {
        *figure = new QLabel(gridTotals_);
        (*figure)->setObjectName(QStringLiteral("figure"));
    }
    costSum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    saleSum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Resizing a column or scrolling the grid sideways moves the columns, so the sums are placed
    // again each time.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { placeGridTotals(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeGridTotals(); });

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading);
    layout->addWidget(buildHeader());
    layout->addWidget(buildEntry());
    // A stretch of 1 gives the grid all spare height; every other row keeps its own size.
    layout->addWidget(grid_, 1);
    layout->addLayout(notes);
    layout->addWidget(gridTotals_);
    layout->addWidget(buildTotals());
    layout->addWidget(buildButtons());

    // Both pick lists are children of the panel but stay out of its layout. placeLists positions
    // them over the other widgets, and each is bound as a box so its keys reach boxKey.
    largeList_ = new PickListView(panel);
    largeList_->setObjectName(QStringLiteral("largeList"));
    smallList_ = new PickListView(panel);
    smallList_->setObjectName(QStringLiteral("smallList"));
    watch(B::LargeList, largeList_);
    watch(B::SmallList, smallList_);

    // The panel is centred horizontally and takes the screen's height.
    dockit::centre(this, panel, false, 1240, 1400);

    // open() runs after every box exists. The categories come from the opened card, so the
    // drop-downs are filled only after it.
    card_.open();
    itemType_->addItems(PurchaseCard::itemTypes());
    category_->addItems(card_.categories());
    showCard();
}

// Three rows of supplier boxes, with Rep and Acc stacked beside them. Column 3 stretches, which
// pushes the P.No, Date and balance figures to the right edge.
QWidget* PurchaseScreen::buildHeader() {
    auto* header = new QWidget(this);
    auto* g = new QGridLayout(header);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(caption(QStringLiteral("Supplier:"), header), 0, 0);
    auto* code = addEdit(B::SupplierCode, 70);
    auto* name = addEdit(B::SupplierName);
    name->setMinimumWidth(260);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(code);
    supplier->addWidget(name, 1);
    g->addLayout(supplier, 0, 1);
    g->addWidget(caption(QStringLiteral("Address:"), header), 1, 0);
    g->addWidget(addEdit(B::Address), 1, 1);
    auto* ids = new QHBoxLayout;
    ids->addWidget(addEdit(B::Cnic, 160));
    ids->addSpacing(12);
    ids->addWidget(caption(QStringLiteral("Contact#"), header));
    ids->addWidget(addEdit(B::Contact, 160));
    ids->addStretch();
    g->addWidget(caption(QStringLiteral("CNIC:"), header), 2, 0);
    g->addLayout(ids, 2, 1);
    // The ids index buttons_, so these two buttons are enabled and disabled by showCard like the
    // rest.
    const dockit::ButtonSpec side[] = {{static_cast<int>(PurchaseButton::Rep), "Rep"},
                                       {static_cast<int>(PurchaseButton::Acc), "Acc"}};
    QVBoxLayout* accounts = dockit::sideButtons(header, side, buttons_, 60);
    accounts->addStretch();
    g->addLayout(accounts, 0, 2, 3, 1);
    g->setColumnStretch(3, 1);
    pno_ = new QLabel(header);
    date_ = new QLabel(header);
    balance_ = new QLabel(header);
    // Starts empty; showCard sets its text from card_.balanceCaption().
    balanceCaption_ = caption(QString(), header);
    for (QLabel* value : {pno_, date_, balance_}) {
        value->setObjectName(QStringLiteral("figure"));
        value->setMinimumWidth(110);
    }
    g->addWidget(caption(QStringLiteral("P.No:"), header), 0, 4, Qt::AlignRight);
    g->addWidget(pno_, 0, 5);
    g->addWidget(caption(QStringLiteral("Date:"), header), 1, 4, Qt::AlignRight);
    g->addWidget(date_, 1, 5);
    g->addWidget(balanceCaption_, 2, 4, Qt::AlignRight);
    g->addWidget(balance_, 2, 5);
    g->setColumnMinimumWidth(1, 520);
    return header;
}

// One entry row for the item's boxes, with the four IMEI boxes, the import button and the line
// amount on the grid row below.
QWidget* PurchaseScreen::buildEntry() {
    dockit::EntryRow row(this);
    sno_ = row.lineNumber();
    row.add(QStringLiteral("Code"), addEdit(B::Code, 170));
    itemType_ = new QComboBox(row.frame());
    itemType_->setFixedWidth(140);
    watch(B::ItemType, itemType_);
    // activated fires only on a user's choice. The syncing check also skips any choice made while
    // showCard is setting the index. The item type is passed to the card by index.
    connect(itemType_, &QComboBox::activated, this, [this](int index) {
        if (binder_.syncing()) return;
        guarded([&] { card_.chooseItemType(index); });
        showCard();
    });
    row.add(QStringLiteral("Item Type"), itemType_);
    row.add(QStringLiteral("Item Name"), addEdit(B::ItemName, 170));
    category_ = new QComboBox(row.frame());
    // Editable with a read-only line edit, so that showCard can show the card's category text even
    // when it is not among the items, while the user can still only pick from the list.
    category_->setEditable(true);
    category_->lineEdit()->setReadOnly(true);
    category_->setFixedWidth(140);
    watch(B::Category, category_);
    connect(category_, &QComboBox::activated, this, [this](int index) {
        if (binder_.syncing()) return;
        guarded([&] { card_.chooseCategory(category_->itemText(index)); });
        // false leaves the cursor where it is after a category is chosen.
        showCard(false);
    });
    row.add(QStringLiteral("Category"), category_);
    row.add(QStringLiteral("Company Name"), addEdit(B::CompanyCode, 42),
            addEdit(B::CompanyName, 110));
    row.add(QStringLiteral("Device Model"), addEdit(B::ModelCode, 42), addEdit(B::ModelName, 110));
    row.add(QStringLiteral("Qty"), addEdit(B::Qty, 45));
    row.add(QStringLiteral("Cost Pr"), addEdit(B::Cost, 75));
    row.add(QStringLiteral("S.Price"), addEdit(B::Sale, 75));
    // The IMEIs under the item, the line amount under "S.Price".
    auto* imes = new QHBoxLayout;
    // n from 1 to 4 maps onto Ime1 to Ime4 by offset, which needs those four boxes to be
    // consecutive in PurchaseBox. Ime2 to Ime4 get the "Ctrl +" tooltip.
    for (int n = 1; n <= 4; ++n) {
        imes->addWidget(caption(QStringLiteral("IME%1").arg(n), row.frame()));
        QLineEdit* ime = addEdit(static_cast<PurchaseBox>(static_cast<int>(B::Ime1) + n - 1), 150);
        ime->setMaxLength(kImeiLength);
        if (n > 1) ime->setToolTip(QStringLiteral("Ctrl + to add"));
        imes->addWidget(ime);
        imes->addSpacing(8);
    }
    auto* import = new QPushButton(QStringLiteral("Import IMEIs\u2026"), row.frame());
    import->setObjectName(QStringLiteral("cmdImport"));
    import->setAutoDefault(true);
    // Stored in buttons_, so the card decides whether the import button is enabled.
    buttons_[static_cast<size_t>(PurchaseButton::Import)] = import;
    connect(import, &QPushButton::clicked, this, [this] { importFile(); });
    imes->addWidget(import);
    imes->addStretch();
    // The IMEI row spans row 2 from column 1 up to the next-to-last column. The net box takes the
    // last column, under S.Price.
    row.grid()->addLayout(imes, 2, 1, 1, row.columns() - 2);
    QLineEdit* net = addEdit(B::Net, 75);
    // The line amount is only shown, so the cursor never lands in it.
    net->setFocusPolicy(Qt::NoFocus);
    net->setAlignment(Qt::AlignRight);
    row.grid()->addWidget(net, 2, row.columns() - 1);
    for (PurchaseBox b : {B::Qty, B::Cost, B::Sale})
        static_cast<QLineEdit*>(box(b))->setAlignment(Qt::AlignRight);
    // Length caps on the code and number boxes; key filtering for the number boxes is done in
    // boxKey.
    static_cast<QLineEdit*>(box(B::Code))->setMaxLength(20);
    static_cast<QLineEdit*>(box(B::Qty))->setMaxLength(kQtyDigits);
    for (PurchaseBox b : {B::Cost, B::Sale})
        static_cast<QLineEdit*>(box(b))->setMaxLength(kPriceDigits);
    row.grid()->setColumnStretch(row.columns(), 1);
    return row.frame();
}

QWidget* PurchaseScreen::buildTotals() {
    auto* totals = new QFrame(this);
    totals->setFrameShape(QFrame::StyledPanel);
    auto* g = new QHBoxLayout(totals);
    g->addStretch();
    // totals_.build returns caption and widget pairs. The Payment box is the one box handed in
    // from the binder; the rest are built by totals_.
    for (const auto& [text, widget] :
         totals_.build(totals, 120, "Payment:", addEdit(B::Payment, 120))) {
        g->addSpacing(10);
        g->addWidget(caption(QString::fromLatin1(text), totals));
        g->addWidget(widget);
    }
    return totals;
}

QWidget* PurchaseScreen::buildButtons() {
    const auto id = [](PurchaseButton b) { return static_cast<int>(b); };
    const dockit::ButtonSpec all[] = {{id(PurchaseButton::Save), "Save"},
                                      {id(PurchaseButton::Print), "Print"},
                                      {id(PurchaseButton::Clear), "Clear"},
                                      {id(PurchaseButton::PurchaseView), "Purchase View"},
                                      {id(PurchaseButton::Close), "Close"}};
    QWidget* bar = dockit::buttonBar(this, all, buttons_);
    // Each action runs through dockit::onClick, and the card is shown again afterwards. Close
    // alone skips the card and closes the widget.
    const auto onClick = [this](PurchaseButton which, std::function<void()> action) {
        dockit::onClick(context_, button(which), std::move(action), [this] { showCard(); });
    };
    onClick(PurchaseButton::Save, [this] { card_.save(); });
    onClick(PurchaseButton::Print, [this] { card_.print(); });
    onClick(PurchaseButton::Clear, [this] { card_.clearButton(); });
    onClick(PurchaseButton::PurchaseView, [this] { card_.follow(DocumentOutlet::View); });
    onClick(PurchaseButton::Rep, [this] { card_.follow(DocumentOutlet::Statement); });
    onClick(PurchaseButton::Acc, [this] { card_.follow(DocumentOutlet::Accounts); });
    connect(button(PurchaseButton::Close), &QPushButton::clicked, this, &QWidget::close);
    return bar;
}

// `which` indexes buttons_, which has eight slots.
QPushButton* PurchaseScreen::button(PurchaseButton which) const {
    return buttons_[static_cast<size_t>(which)];
}

// An empty path means the dialog was cancelled.
void PurchaseScreen::importFile() {
    const QString path = context_.dialogs.openFile(QStringLiteral("Import IMEIs"), QString(),
                                                   QStringLiteral("Shipment files (*.csv *.txt)"));
    if (path.isEmpty()) return;
    // A shipment list is small; anything this large is not one.
    constexpr qint64 kLargest = 16 * 1024 * 1024;
    QFile file(path);
    QString problem;
    QByteArray bytes;
    // The checks run in order and the first problem wins. The size is checked before anything is
    // read, so with the 16 MiB limit a 20 MiB file is refused without being loaded. A read error
    // is caught after readAll.
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > kLargest)
        problem = QStringLiteral("it is too large for a list of handsets");
    else if (bytes = file.readAll(); file.error() != QFileDevice::NoError)
        problem = file.errorString();
    if (!problem.isEmpty()) {
        context_.dialogs.message(QStringLiteral("The file %1 cannot be read: %2.")
                                     .arg(QDir::toNativeSeparators(path), problem),
                                 QStringLiteral("Import"), MessageIcon::Error);
        return;
    }
    // The bytes are decoded as UTF-8. The card is shown again even when the import fails inside
    // guarded.
    const QString text = QString::fromUtf8(bytes);
    guarded([&] { card_.importHandsets(text); });
    showCard();
}

void PurchaseScreen::editCard(qint64 crd) {
    // A failing load is shown by guarded, and the screen shows whatever the card then holds.
    guarded([&] { card_.editCard(crd); });
    showCard();
}

// The rights come from the session's Purchase flags and the Supplier Accounts report flag.
QWidget* createPurchaseScreen(AppContext& context, QWidget* parent) {
    PurchaseRights rights;
    rights.save = context.session.has(Section::Purchase, Flag::Save);
    rights.report = context.session.has(Section::Purchase, Flag::Report);
    rights.supplierReport = context.session.has(Section::SupplierAccounts, Flag::Report);
    try {
        return new PurchaseScreen(context, rights, parent);
    } catch (const DbError& e) {
        // A database error raised while building the screen is shown as a message, and no screen
        // is returned.
        context.dialogs.message(e.text(), QStringLiteral("Purchase"), MessageIcon::Error);
        return nullptr;
    }
}

void EditCard(AppContext& context, qint64 crd) {
    // Without a shell nothing is opened, and only a purchase screen that already exists can be
    // found below.
    if (context.shell) context.shell->openScreen(QString::fromLatin1(screens::kPurchase));
    // The first PurchaseScreen among the application's widgets loads the card. When none exists
    // the call does nothing.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* screen = qobject_cast<PurchaseScreen*>(w)) {
            screen->editCard(crd);
            return;
        }
}

} // namespace cellstore
