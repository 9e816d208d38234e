/*
 * Gives section captions, maps a number to a section, and reads a user's flags from UsrRight into
 * a Rights value.
 */
#include "base/Rights.h"

#include <QSqlQuery>

#include <algorithm>

namespace cellstore {

QString sectionCaption(Section section) {
    switch (section) {
    case Section::MasterTables:
        return QStringLiteral("Master Tables");
    case Section::Purchase:
        return QStringLiteral("Purchase / P. Return");
    case Section::Sale:
        return QStringLiteral("Sale / S. Return");
    case Section::SupplierAccounts:
        return QStringLiteral("Supplier Accounts");
    case Section::CustomerAccounts:
        return QStringLiteral("Customer Accounts");
    case Section::Bank:
        return QStringLiteral("Bank");
    case Section::Expenses:
        return QStringLiteral("Expenses");
    }
    return {};
}

Section sectionAt(int number) {
    // Out-of-range numbers clamp to the nearest section: 0 gives MasterTables, 9 gives Expenses.
    return static_cast<Section>(std::clamp(number, 1, kSectionCount));
}

Rights Rights::all() {
    Rights r;
    r.flags_.fill(true);
    return r;
}

bool RightCheck::allows(const Rights& rights) const {
    // An empty needs list passes, because all_of over nothing is true.
    return std::all_of(needs.begin(), needs.end(), [&](const Right& r) { return rights.has(r); });
}

bool ReadUserRights(Database& db, qint64 userId, Rights& into) {
    QSqlQuery q =
        db.run(QStringLiteral("SELECT SV, Edt, Dlt, Rpt FROM UsrRight WHERE UsrID=? ORDER BY Sect"),
               {userId});
    // Starts with every flag off, so any section without a row stays off.
    Rights read;
    int row = 0;
    while (q.next()) {
        // Rows past the seventh are ignored.
        if (++row > kSectionCount) break;
        const Section s = sectionAt(row);
        // Any nonzero value grants the flag.
        read.set(s, Flag::Save, q.value(0).toInt() != 0);
        read.set(s, Flag::Edit, q.value(1).toInt() != 0);
        read.set(s, Flag::Delete, q.value(2).toInt() != 0);
        read.set(s, Flag::Report, q.value(3).toInt() != 0);
    }
    if (row == 0) return false;
    into = read;
    return true;
}

} // namespace cellstore
