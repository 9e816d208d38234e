#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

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

// The pick list a document shows, and a count of its changes by which the
// screen knows when to show it again.
class ShownPickList {
public:
    const PickList& list() const { return list_; }
    int version() const { return version_; }
    void show(PickList list) {
        list_ = std::move(list);
        ++version_;
    }
    void hide() { show(PickList()); }

private:
    PickList list_;
    int version_ = 0;
};

} // namespace cellstore
