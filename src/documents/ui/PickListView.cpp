/*
 * Turns a PickList into a read-only table that floats over a document screen and lets one whole
 * row be selected. The constructor fixes the table's look and leaves it hidden. showList rebuilds
 * the rows and columns from the list, shows Balance, Cost and Sale columns as right-aligned money,
 * hides the list's hidden columns and brings the table to the front.
 */
#include "documents/ui/PickListView.h"

#include "database/Money.h"

#include <QHeaderView>

namespace cellstore {

PickListView::PickListView(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    setFrameShape(QFrame::Box);
    hide();
}

void PickListView::showList(const PickList& list) {
    if (!list.shown()) {
        hide();
        return;
    }
    // clear() drops the old items and header labels first, so a shorter list leaves no stale cells
    // behind.
    clear();
    setColumnCount(static_cast<int>(list.columns.size()));
    setRowCount(static_cast<int>(list.rows.size()));
    setHorizontalHeaderLabels(list.columns);
    for (int r = 0; r < list.rows.size(); ++r) {
        for (int c = 0; c < list.columns.size(); ++c) {
            const QVariant v = list.rows[r].value(c);
            const QString name = list.columns[c];
            const bool amount = name == QLatin1String("Balance") || name == QLatin1String("Cost") ||
                                name == QLatin1String("Sale");
            auto* item = new QTableWidgetItem(v.isNull() ? QString()
                                              : amount   ? Money::fromVariant(v).toDisplay()
                                                         : v.toString());
            if (amount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    // firstShown ends as the lowest column not in list.hidden, or -1 when all columns are hidden;
    // in that case no current cell is set.
    int firstShown = -1;
    for (int c = 0; c < columnCount(); ++c) {
        setColumnHidden(c, list.hidden.contains(c));
        if (firstShown < 0 && !list.hidden.contains(c)) firstShown = c;
    }
    resizeColumnsToContents();
    // The cursor starts in a shown column: from a hidden one the arrow keys
    // would not move it.
    if (rowCount() > 0 && firstShown >= 0) setCurrentCell(0, firstShown);
    show();
    // raise() puts the table above its siblings, such as the grid it covers.
    raise();
}

} // namespace cellstore
