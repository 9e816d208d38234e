#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cellstore {

// A list of rows a lookup found, shown over a document screen for the user
// to pick one (Enter) or go back (Escape).
struct PickList {
    enum class Kind { None, Supplier, Item, Company, Model };
    Kind kind = Kind::None;
    QStringList columns;
    QList<QVariantList> rows;
    QList<int> hidden; // columns not shown

    bool shown() const { return kind != Kind::None; }
    // The large list (suppliers, items) or the small one (companies, models).
    bool large() const { return kind == Kind::Supplier || kind == Kind::Item; }
    QVariant value(int row, const QString& column) const {
        const int c = static_cast<int>(columns.indexOf(column));
        if (row < 0 || row >= rows.size() || c < 0) return {};
        return rows[row].value(c);
    }
};

} // namespace cellstore
