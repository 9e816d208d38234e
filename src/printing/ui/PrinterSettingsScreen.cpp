/*
 * Builds the printer settings screen: the system's installed queues beside a grid of this
 * workstation's PrinterList rows, plus Add, Remove, Set Selected as Default and Close buttons.
 * Each action runs through runGuarded and then refills the grid from the database, so the grid
 * shows the stored order and flags. The grid's current row is turned back into an SNO through its
 * SNO column. Changing the default passes the new caption to the enclosing window and to
 * captionChanged listeners.
 */
#include "printing/ui/PrinterSettingsScreen.h"

#include "base/ui/DbGuard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cellstore {

namespace {
// Column 1 holds the stored SNO; column 0 is a hidden row counter starting at 1.
constexpr int kSnoColumn = 1;

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

int twips(const QWidget* w, int value) {
    // Converts twips (1440 to the inch) to pixels at the widget's logical DPI. For example, 700
    // twips at 96 DPI is 700*96/1440 = 46 pixels after integer division.
    return value * w->logicalDpiX() / 1440;
}
} // namespace

PrinterSettingsScreen::PrinterSettingsScreen(AppContext& context, SystemPrinters& system,
                                             QWidget* parent)
    : QWidget(parent), context_(context), system_(system),
      printers_(context.db, context.compName, system) {
    setObjectName(QStringLiteral("frmPrinter"));
    setWindowTitle(QStringLiteral("Printer"));

    auto* installedFrame = new QGroupBox(QStringLiteral("Installed Printers"), this);
    installed_ = new QListWidget(installedFrame);
    installed_->setObjectName(QStringLiteral("List1"));
    (new QVBoxLayout(installedFrame))->addWidget(installed_);

    auto* queueFrame = new QGroupBox(QStringLiteral("Printer in Queue"), this);
    grid_ = new QTableWidget(queueFrame);
    grid_->setObjectName(QStringLiteral("MSDP"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    (new QVBoxLayout(queueFrame))->addWidget(grid_);

    auto* addButton = button("Add", "Command4", this);
    auto* removeButton = button("Remove", "Command5", this);
    auto* defaultButton = button("Set Selected as Default", "Command6", this);
    auto* closeButton = button("Close", "Command7", this);
    connect(addButton, &QPushButton::clicked, this, &PrinterSettingsScreen::add);
    connect(removeButton, &QPushButton::clicked, this, &PrinterSettingsScreen::remove);
    connect(defaultButton, &QPushButton::clicked, this,
            &PrinterSettingsScreen::setSelectedAsDefault);
    // Close shuts the MDI child window holding the screen, or the screen itself when it stands
    // alone.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    auto* lists = new QHBoxLayout;
    lists->addWidget(installedFrame);
    lists->addWidget(queueFrame, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton, removeButton, defaultButton, closeButton})
        buttons->addWidget(b);
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("innerFrame"));
    // The frame grows with the screen up to 900 pixels wide; beyond that, the stretches on either
    // side share the rest.
    inner->setMaximumWidth(900);
    auto* innerBox = new QVBoxLayout(inner);
    innerBox->addLayout(lists, 1);
    innerBox->addLayout(buttons);
    // The inner frame is centred horizontally on the screen.
    auto* centre = new QHBoxLayout(this);
    centre->addStretch();
    centre->addWidget(inner, 4);
    centre->addStretch();

    fillGrid();
    fillInstalled();
}

void PrinterSettingsScreen::fillInstalled() {
    installed_->clear();
    for (const QString& name : system_.installed())
        if (!name.trimmed().isEmpty()) installed_->addItem(name);
}

void PrinterSettingsScreen::fillGrid() {
    const QList<PrinterEntry> rows = printers_.entries();
    // clear() drops the items and the header labels, so the column count and labels are set again
    // on every fill.
    grid_->clear();
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({QStringLiteral("S.NO"), QStringLiteral("SNO"),
                                      QStringLiteral("PrinterName"), QStringLiteral("CompN"),
                                      QStringLiteral("Def")});
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const PrinterEntry& e = rows[r];
        // The Def cell shows the stored flag value: -1 for the default and 0 for the others.
        const QStringList cells = {QString::number(r + 1), QString::number(e.sno), e.name,
                                   e.compName,
                                   QString::number(e.isDefault ? PrinterList::kDefaultFlag : 0)};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid_->setColumnHidden(0, true);
    grid_->setColumnWidth(kSnoColumn, twips(this, 700));
    grid_->setColumnWidth(2, twips(this, 3000));
    grid_->setColumnWidth(3, twips(this, 700));
    // The first row becomes current, so Remove and Set Selected as Default act on it without a
    // click. An empty list leaves no current row, which both actions check.
    if (!rows.isEmpty()) grid_->setCurrentCell(0, kSnoColumn);
}

int PrinterSettingsScreen::currentSno() const {
    const int row = grid_->currentRow();
    const QTableWidgetItem* item = row >= 0 ? grid_->item(row, kSnoColumn) : nullptr;
    // A missing row or item gives 0, and so does non-numeric text, through toInt.
    return item ? item->text().toInt() : 0;
}

void PrinterSettingsScreen::announce(const QString& caption) {
    // When the screen sits inside another window, the top-level window's title changes as well; a
    // standalone screen keeps its own title.
    if (QWidget* top = window(); top != this) top->setWindowTitle(caption);
    emit captionChanged(caption);
}

// The list skips a failing statement and runs the next; whatever still
// fails on the way is shown, and the screen stays.
void PrinterSettingsScreen::add() {
    const QListWidgetItem* item = installed_->currentItem();
    // Nothing happens until an installed printer is selected.
    if (!item) return;
    // added starts as NothingSelected, so if the guarded call does not finish, no message is shown
    // and the grid is still refilled.
    PrinterList::AddResult added = PrinterList::AddResult::NothingSelected;
    runGuarded(context_, [&] { added = printers_.add(item->text()); });
    if (added == PrinterList::AddResult::AlreadyListed) {
        context_.dialogs.message(QStringLiteral("Selected printer already exist. Cannot add again"),
                                 QStringLiteral("Printer exist"), MessageIcon::Error);
        return;
    }
    fillGrid();
}

void PrinterSettingsScreen::remove() {
    if (grid_->currentRow() < 0) return;
    // currentSno is read inside the guarded call. The grid is refilled either way and shows the
    // renumbered list.
    runGuarded(context_, [this] { printers_.remove(currentSno(), context_.values); });
    fillGrid();
}

void PrinterSettingsScreen::setSelectedAsDefault() {
    if (grid_->currentRow() < 0) return;
    QString error;
    // The caption is announced only once setDefault returns. The system error is shown as a
    // warning after the grid is refilled, because the list has already changed.
    runGuarded(context_,
               [&] { announce(printers_.setDefault(currentSno(), context_.values, &error)); });
    fillGrid();
    if (!error.isEmpty())
        context_.dialogs.message(
            QStringLiteral("The operating system's default printer could not be changed: %1")
                .arg(error),
            QStringLiteral("Printer"), MessageIcon::Warning);
}

QWidget* createPrinterSettingsScreen(AppContext& context, QWidget* parent) {
    // One CupsPrinters, created on first use, serves every screen this function opens.
    static CupsPrinters cups;
    return new PrinterSettingsScreen(context, cups, parent);
}

} // namespace cellstore
