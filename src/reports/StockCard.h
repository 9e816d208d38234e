#pragma once

#include "base/Dialogs.h"
#include "database/Database.h"
#include "database/GridQueryModel.h"

#include <QString>
#include <QStringList>

namespace cellstore {

// The Edit panel of the stock card: the chosen item's boxes as shown. The
// list boxes hold their entries ("12     Nokia"); prices are digits.
struct StockCardItem {
    QString code; // RNDT, read-only
    QString company, model, name, category;
    QString cost, sale;
};

// The state and the work of the "Stock Card" screen `frmStockCard`: every
// stock item (in stock or not) in a grid narrowed by company and by a search
// text, and the panel that corrects an item's name, company, model, category
// and prices. Quantities and IMEIs are never changed here.
class StockCard {
public:
    enum class Box { None, Company, Model, Name, Category, Cost, Sale };

    // `maySave`: the user's "Master Tables" Save right.
    StockCard(Database& db, Dialogs& dialogs, bool maySave);

    // Fills the lists and the grid; the panel empty.
    void open();

    // The "Company:" filter: an empty entry, then "name     key".
    const QStringList& filterEntries() const { return filter_; }
    void setFilterCompany(const QString& entry);
    void setSearch(const QString& text);
    GridQueryModel& grid() { return grid_; }
    qint64 itemsDisplayed() { return grid_.totalRowCount(); }
    // Grid columns the screen does not show.
    static QList<int> hiddenColumns();

    // Loads grid row `row` into the panel; false when there is no such row.
    bool pick(int row);
    StockCardItem& item() { return item_; }
    const QStringList& companyEntries() const { return companies_; }
    const QStringList& modelEntries() const { return models_; }
    const QStringList& categoryEntries() const { return categories_; }
    // Choosing a company refills the models of that company.
    void chooseCompany(const QString& entry);

    // Checks the panel, asks, and writes the item; false (message shown,
    // nothing written) when a check fails or the user says No.
    bool save();
    // Empties the panel; both prices 0.
    void clear();
    Box focus() const { return focus_; }
    bool canSave() const { return maySave_; }

private:
    void refill();
    void refillModels();
    bool refuse(const QString& text, const QString& title, Box box);

    Database& db_;
    Dialogs& dialogs_;
    bool maySave_;
    QStringList filter_, companies_, models_, categories_;
    QString filterCompany_, search_;
    GridQueryModel grid_;
    StockCardItem item_;
    Box focus_ = Box::None;
};

// The key at the end of an entry ("Nokia     12" gives 12); 0 when none.
qint64 TrailingKey(const QString& entry);

} // namespace cellstore
