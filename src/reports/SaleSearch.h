#pragma once

#include "database/Database.h"
#include "database/GridQueryModel.h"

#include <QString>

namespace cellstore {

// The state and the work of "Search by Name" (`frmSearchbyN`): at most 100
// sold lines, oldest first, whose customer's name starts with the first box
// or whose contact number contains it, and whose first or second IMEI is the
// second box. An empty box leaves its condition out.
class SaleSearch {
public:
    static constexpr int kMaxLines = 100;

    SaleSearch(Database& db, bool maySearch);

    bool canSearch() const { return maySearch_; }
    void setName(const QString& text);
    void setImei(const QString& text);
    // Fills the grid again; false when the query failed (the grid then holds
    // its header alone).
    bool refresh();
    GridQueryModel& grid() { return grid_; }

private:
    Database& db_;
    bool maySearch_;
    QString name_, imei_;
    GridQueryModel grid_;
};

} // namespace cellstore
