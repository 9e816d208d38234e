#pragma once

#include <QString>

#include <vector>

namespace cellstore::schema {

struct ViewDef {
    QString name;
    QString sql; // the SELECT, the same text on both engines
};

// Views the rest of the program reads but never rebuilds on its own: stock
// movements, device details, the purchase lines of the stock card, the
// ledger balances and the companies of each category.
const std::vector<ViewDef>& supportViews();
// The six views that "Data Update" recreates, in the order it creates them.
const std::vector<ViewDef>& upgradeViews();

} // namespace cellstore::schema
