// The purchase card's own part of its save: the items it brings in.
#include "documents/PurchaseSave.h"

#include "database/Operations.h"

#include <algorithm>

namespace cellstore {

namespace {
// Writes the card's items, many to a statement: the index of item names is
// brought up to date once per statement, and on a shop of many thousand items
// doing that for every item alone costs more than the rest of the save.
void writeItems(Database& db, const std::vector<BufferLine>& lines) {
    // Items in key order: two cards that buy the same accessories then take
    // their rows in the same order, so neither save waits on the other forever.
    std::vector<const BufferLine*> byKey;
    for (const BufferLine& l : lines)
        byKey.push_back(&l);
    std::sort(byKey.begin(), byKey.end(),
              [](const BufferLine* a, const BufferLine* b) { return a->rndt < b->rndt; });
    // Not too many: the time to prepare a statement grows faster than its
    // number of values (each size is prepared once and kept).
    constexpr size_t kItemsPerStatement = 250;
    for (size_t start = 0; start < byKey.size(); start += kItemsPerStatement) {
        const size_t count = std::min(kItemsPerStatement, byKey.size() - start);
        QVariantList values;
        for (size_t i = start; i < start + count; ++i) {
            const BufferLine* l = byKey[i];
            values << l->rndt << l->pname << l->cmp << l->mdid << l->ime1 << l->ime2 << l->ime3
                   << l->ime4 << l->cost.toVariant() << l->sale.toVariant() << l->itm
                   << EntryKey(l->catName.left(3));
        }
        // A new item starts with the type and category of its line; a known one
        // keeps its own and takes the rest. Its quantity is counted afterwards.
        const QStringList rows(static_cast<qsizetype>(count),
                               QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"));
        db.change(QStringLiteral(
                      "INSERT INTO Devices (RNDT, PName, CMP, MdID, IME1, IME2, IME3, IME4, Cost, "
                      "Sale, ITM, Qty, CTID) VALUES %1 ON CONFLICT (RNDT) DO UPDATE SET "
                      "PName=excluded.PName, CMP=excluded.CMP, MdID=excluded.MdID, "
                      "IME1=excluded.IME1, IME2=excluded.IME2, IME3=excluded.IME3, "
                      "IME4=excluded.IME4, Cost=excluded.Cost, Sale=excluded.Sale")
                      .arg(rows.join(QStringLiteral(", "))),
                  values);
    }
}
} // namespace

DocumentSaved SavePurchase(Database& db, const DocumentHeader& header, LineBuffer& buffer,
                           const QDateTime& now) {
    return SaveDocument(db, traitsOf(DocumentKind::Purchase), header, buffer, now, writeItems);
}

} // namespace cellstore
