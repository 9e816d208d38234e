/*
 * Builds the Search screen around one DeviceSearch object: a left-hand panel of IMEI or "Other"
 * criteria, buttons and quantity figures sits beside a tab widget holding four read-only grids,
 * each bound to one of the search's grid models, plus a history table. After the layout is built,
 * the constructor opens the search, fills the pick lists from its entries and criteria, and gates
 * the buttons on canSearch. Search, Enter in the IMEI box and Report each first copy the widgets
 * into the search's criteria through pull, then run the search call through runGuarded and refresh
 * the figures, trace and history from its results. Choosing a company asks the search for that
 * company's models again.
 */
#include "reports/ui/DeviceSearchScreen.h"

#include "base/ScreenNames.h"
#include "base/Shell.h"
#include "base/ui/DbGuard.h"
#include "base/ui/ScreenParts.h"
#include "database/ui/FillGrid.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cellstore {

namespace {
QComboBox* pickList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false); // lists cannot be typed into
    box->setMinimumWidth(160);
    return box;
}

QCheckBox* tick(const char* caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QDateEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    box->setCalendarPopup(true);
    return box;
}

// Signals are blocked while the box is refilled, so handlers do not run for the programmatic
// changes. The wanted entry is selected when present; otherwise indexOf gives -1, which is clamped
// to 0 so the first entry is shown. For example, with current "X" and entries {"A","B"}, "A" is
// selected.
void fill(QComboBox* box, const QStringList& entries, const QString& current) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(std::max<qsizetype>(0, entries.indexOf(current)));
}

// A read-only quantity readout that starts at "0" and is right-aligned in a sunken panel, so the
// figures line up as columns.
QLabel* figure(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(60);
    return label;
}

// Enter in the IMEI box runs the search.
class EnterRuns : public QObject {
public:
    // The filter is parented to the object it watches, so it is destroyed together with that
    // object.
    EnterRuns(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}
    // Both the main Return key and the keypad Enter key run the search. Returning true consumes
    // the key so the line edit does not also handle it; all other events go on to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};
} // namespace

DeviceSearchScreen::DeviceSearchScreen(AppContext& context, bool mayReport, QWidget* parent)
    : QWidget(parent), context_(context),
      search_(context.db, context.dialogs, context.clock, mayReport) {
    setObjectName(QString::fromLatin1(screens::kSearch));
    setWindowTitle(QStringLiteral("Search"));
    auto* panel = new QWidget(this);
    panel->setMinimumSize(1150, 620);
    auto* outer = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("Search Report"), panel);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);
    auto* row = new QHBoxLayout;
    // buildPanel must run before the pick lists and dates are filled further down, because it is
    // what creates those widgets.
    row->addWidget(buildPanel(panel), 0);

    tabs_ = new QTabWidget(panel);
    tabs_->setObjectName(QStringLiteral("tabResults"));
    // The captions are indexed by each tab's integer value, so their order must follow the values
    // in kSearchTabs.
    const char* captions[] = {"Purchase", "Sale", "Purchase Return", "Sale Return"};
    for (SearchTab tab : kSearchTabs) {
        auto* grid = new QTableView(tabs_);
        grid->setObjectName(QStringLiteral("grdTab%1").arg(static_cast<int>(tab)));
        grid->setModel(&search_.grid(tab));
        widgets::keepColumnsFitted(grid);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        // Column 0 is hidden now and again after every model reset, so it stays hidden whenever
        // the grid is refilled.
        connect(&search_.grid(tab), &QAbstractItemModel::modelReset, grid,
                [grid] { grid->setColumnHidden(0, true); });
        grid->setColumnHidden(0, true);
        tabs_->addTab(grid, QString::fromLatin1(captions[static_cast<int>(tab)]));
        grids_ << grid;
    }
    // The eight headers must stay in the same order as the cells that showResults builds for each
    // history line.
    history_ = new QTableWidget(tabs_);
    history_->setObjectName(QStringLiteral("grdHistory"));
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->verticalHeader()->hide();
    history_->setColumnCount(8);
    history_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time"),
                                         QStringLiteral("Document"), QStringLiteral("No."),
                                         QStringLiteral("Party"), QStringLiteral("IMEIs"),
                                         QStringLiteral("Qty"), QStringLiteral("Balance")});
    history_->horizontalHeader()->setStretchLastSection(true);
    tabs_->addTab(history_, QStringLiteral("History"));
    row->addWidget(tabs_, 1);
    outer->addLayout(row, 1);
    widgets::centrePanel(this, panel);

    // The search is opened before its criteria are read, so the widgets below start from the
    // values the search holds after opening.
    runGuarded(context_, [&] { search_.open(); });
    const SearchCriteria& c = search_.criteria();
    // The type list is filled directly rather than through fill, so its first entry is selected
    // and it is not restored from the criteria.
    typeList_->addItems(searchTypeEntries());
    fill(categoryList_, search_.categoryEntries(), c.category);
    fill(companyList_, search_.companyEntries(), c.company);
    fill(modelList_, search_.modelEntries(), c.model);
    from_->setDate(c.from);
    to_->setDate(c.to);
    // The screen starts in IMEI mode with the four criteria ticks disabled; enableBoxes enables
    // them only once "Other" is chosen.
    imei_->setChecked(true);
    for (QCheckBox* b : {type_, category_, company_, model_})
        b->setEnabled(false);
    enableBoxes();
    // Search, Report and Search by Name all depend on canSearch; their handlers check it again
    // before acting.
    searchButton_->setEnabled(search_.canSearch());
    report_->setEnabled(search_.canSearch());
    byName_->setEnabled(search_.canSearch());
}

// Creates every widget of the left panel, stores them in the members and wires their signals. The
// group box it returns has a fixed width of 380.
QWidget* DeviceSearchScreen::buildPanel(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Search"), parent);
    auto* grid = new QGridLayout(box);
    int r = 0;
    imei_ = new QRadioButton(QStringLiteral("IMEI"), box);
    imei_->setObjectName(QStringLiteral("optIMEI"));
    grid->addWidget(imei_, r++, 0, 1, 2);
    imeiBox_ = new QLineEdit(box);
    imeiBox_->setObjectName(QStringLiteral("txtIMEI"));
    QFont large = imeiBox_->font();
    large.setPointSize(large.pointSize() + 5);
    imeiBox_->setFont(large);
    grid->addWidget(imeiBox_, r++, 0, 1, 2);
    other_ = new QRadioButton(QStringLiteral("Other"), box);
    other_->setObjectName(QStringLiteral("optOther"));
    grid->addWidget(other_, r++, 0, 1, 2);
    type_ = tick("Type", "chkType", box);
    typeList_ = pickList(box, "cboType");
    category_ = tick("Category", "chkCategory", box);
    categoryList_ = pickList(box, "cboCategory");
    company_ = tick("Company", "chkCompany", box);
    companyList_ = pickList(box, "cboCompany");
    model_ = tick("Model", "chkModel", box);
    modelList_ = pickList(box, "cboModel");
    // Each tick sits in column 0 with its list in column 1, and every toggle re-runs enableBoxes
    // so the list follows its tick.
    for (auto [check, list] : {std::pair{type_, typeList_}, std::pair{category_, categoryList_},
                               std::pair{company_, companyList_}, std::pair{model_, modelList_}}) {
        grid->addWidget(check, r, 0);
        grid->addWidget(list, r++, 1);
        connect(check, &QCheckBox::toggled, this, [this] { enableBoxes(); });
    }
    from_ = dateBox(box, "dtpFrom");
    to_ = dateBox(box, "dtpTo");
    grid->addWidget(new QLabel(QStringLiteral("From:"), box), r, 0);
    grid->addWidget(from_, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("To:"), box), r, 0);
    grid->addWidget(to_, r++, 1);

    auto* buttons = new QGridLayout;
    searchButton_ = widgets::screenButton(QStringLiteral("Search"), box);
    searchButton_->setObjectName(QStringLiteral("cmdSearch"));
    report_ = widgets::screenButton(QStringLiteral("Report"), box);
    report_->setObjectName(QStringLiteral("cmdReport"));
    close_ = widgets::screenButton(QStringLiteral("Close"), box);
    close_->setObjectName(QStringLiteral("cmdClose"));
    byName_ = widgets::screenButton(QStringLiteral("Search by Name"), box);
    byName_->setObjectName(QStringLiteral("cmdSearchByName"));
    buttons->addWidget(searchButton_, 0, 0);
    buttons->addWidget(report_, 0, 1);
    buttons->addWidget(close_, 0, 2);
    buttons->addWidget(byName_, 1, 0, 1, 3);
    grid->addLayout(buttons, r++, 0, 1, 2);

    auto* status = new QGroupBox(QStringLiteral("Over All Quantity Status"), box);
    auto* figures = new QGridLayout(status);
    purch_ = figure(status, "lblPurch");
    pret_ = figure(status, "lblPRet");
    sale_ = figure(status, "lblSale");
    sret_ = figure(status, "lblSRet");
    balance_ = figure(status, "lblBalQty");
    // Each status figure takes one column: its caption is in row 0 and its value in row 1.
    int col = 0;
    for (auto [caption, label] :
         {std::pair{"Purch", purch_}, std::pair{"P.Ret", pret_}, std::pair{"Sale", sale_},
          std::pair{"S.Ret", sret_}, std::pair{"Bal.Qty", balance_}}) {
        figures->addWidget(new QLabel(QString::fromLatin1(caption), status), 0, col,
                           Qt::AlignCenter);
        figures->addWidget(label, 1, col++);
    }
    grid->addWidget(status, r++, 0, 1, 2);
    trace_ = new QLabel(box);
    trace_->setObjectName(QStringLiteral("lblTrace"));
    trace_->setWordWrap(true);
    grid->addWidget(trace_, r++, 0, 1, 2);
    // Stretching the empty row below the last widget pushes any extra height under the panel
    // instead of spreading the rows apart.
    grid->setRowStretch(r, 1);
    box->setFixedWidth(380);

    connect(imei_, &QRadioButton::toggled, this, [this] { enableBoxes(); });
    connect(other_, &QRadioButton::toggled, this, [this] { enableBoxes(); });
    // activated fires only on a user choice. The search records the company first, then the model
    // list is refilled from its model entries, keeping the current model when it is still listed
    // and otherwise falling back to the first entry.
    connect(companyList_, &QComboBox::activated, this, [this] {
        runGuarded(context_, [&] { search_.chooseCompany(companyList_->currentText()); });
        fill(modelList_, search_.modelEntries(), search_.criteria().model);
    });
    imeiBox_->installEventFilter(new EnterRuns(imeiBox_, [this] { runSearch(); }));
    connect(searchButton_, &QPushButton::clicked, this, &DeviceSearchScreen::runSearch);
    connect(report_, &QPushButton::clicked, this, &DeviceSearchScreen::report);
    connect(close_, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    connect(byName_, &QPushButton::clicked, this, &DeviceSearchScreen::openSearchByName);
    return box;
}

void DeviceSearchScreen::enableBoxes() {
    // The boxes wait for "Other"; once enabled they stay so.
    if (other_->isChecked())
        for (QCheckBox* b : {type_, category_, company_, model_})
            b->setEnabled(true);
    // A list is usable only when its tick is both enabled and checked. Before "Other" has ever
    // been chosen, all four lists therefore stay disabled.
    typeList_->setEnabled(type_->isEnabled() && type_->isChecked());
    categoryList_->setEnabled(category_->isEnabled() && category_->isChecked());
    companyList_->setEnabled(company_->isEnabled() && company_->isChecked());
    modelList_->setEnabled(model_->isEnabled() && model_->isChecked());
}

// Copies every widget into the search's mutable criteria: the IMEI text and the "Other" choices
// are both copied regardless of mode, and byImei tells which of them applies. Search and Report
// call it first, so they act on what is currently on screen.
void DeviceSearchScreen::pull() {
    SearchCriteria& c = search_.criteria();
    c.byImei = imei_->isChecked();
    c.imei = imeiBox_->text();
    c.byType = type_->isChecked();
    c.byCategory = category_->isChecked();
    c.byCompany = company_->isChecked();
    c.byModel = model_->isChecked();
    c.type = typeList_->currentText();
    c.category = categoryList_->currentText();
    c.company = companyList_->currentText();
    c.model = modelList_->currentText();
    c.from = from_->date();
    c.to = to_->date();
}

// Does nothing when the search is not allowed. Otherwise it searches and then refreshes the screen
// from whatever state the search holds afterwards.
void DeviceSearchScreen::runSearch() {
    if (!search_.canSearch()) return;
    pull();
    runGuarded(context_, [&] { search_.search(); });
    showResults();
    // When the search refuses the IMEI, focus returns to the IMEI box with its text selected, so a
    // new number can be typed straight over it.
    if (search_.imeiRefused()) {
        imeiBox_->setFocus(Qt::OtherFocusReason);
        imeiBox_->selectAll();
    }
}

// Writes the five quantity figures, with the balance computed by the status itself, and the trace
// lines joined by newlines. It then rebuilds the history table with one row per history line, in
// the header order.
void DeviceSearchScreen::showResults() {
    const QuantityStatus& s = search_.status();
    purch_->setText(s.purchased.toDisplay());
    pret_->setText(s.purchaseReturned.toDisplay());
    sale_->setText(s.sold.toDisplay());
    sret_->setText(s.saleReturned.toDisplay());
    balance_->setText(s.balance().toDisplay());
    trace_->setText(search_.traceLines().join(QLatin1Char('\n')));
    const QList<HistoryLine>& lines = search_.history();
    history_->setRowCount(static_cast<int>(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const HistoryLine& l = lines[i];
        const QStringList cells{dayText(l.date),
                                l.time,
                                l.document,
                                QString::number(l.number),
                                l.party,
                                l.imeis,
                                QString::number(l.qty),
                                QString::number(l.balance)};
        for (int c = 0; c < cells.size(); ++c)
            history_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    history_->resizeColumnsToContents();
}

// The report follows the visible tab. An index below the number of search tabs selects that
// document's report; any later index is the History tab, which was added after them. For example,
// with four search tabs, index 4 gives historyReport. If the guarded call leaves r empty, no
// preview opens. The IMEI refusal is handled the same way as in runSearch.
void DeviceSearchScreen::report() {
    if (!search_.canSearch()) return;
    pull();
    std::optional<Report> r;
    const int shown = tabs_->currentIndex();
    runGuarded(context_, [&] {
        r = shown >= static_cast<int>(kSearchTabs.size())
                ? search_.historyReport(context_.values)
                : search_.report(kSearchTabs[static_cast<size_t>(shown)], context_.values);
    });
    if (search_.imeiRefused()) {
        imeiBox_->setFocus(Qt::OtherFocusReason);
        imeiBox_->selectAll();
    }
    if (!r) return;
    // Search reports always preview on A4.
    showReportPreview(std::move(*r), PageFormat::A4, context_.dialogs, this);
}

// Opens the search-by-name screen through the shell, only when searching is allowed and a shell is
// present.
void DeviceSearchScreen::openSearchByName() {
    if (!search_.canSearch() || !context_.shell) return;
    context_.shell->openScreen(QString::fromLatin1(screens::kSearchByName));
}

// Reporting is allowed only when the session holds the Report flag for both the Purchase and Sale
// sections.
QWidget* createDeviceSearchScreen(AppContext& context, QWidget* parent) {
    const bool mayReport = context.session.has(Section::Purchase, Flag::Report) &&
                           context.session.has(Section::Sale, Flag::Report);
    return new DeviceSearchScreen(context, mayReport, parent);
}

} // namespace cellstore
