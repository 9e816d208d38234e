// The purchase card taking a distributor's shipment file: every handset of it
// checked as a typed one and added as its line, all in one go.
#include "documents/PurchaseCard.h"

#include "database/Operations.h"

namespace cellstore {

namespace {
using B = PurchaseBox;
const QString kTitle = QStringLiteral("Import");
} // namespace

HandsetDescription PurchaseCard::describedHandset() const {
    HandsetDescription d;
    if (!handset()) return d; // an accessory in the boxes describes no handset
    d.itemName = trimmed(B::ItemName);
    d.category = text(B::Category);
    if (!trimmed(B::CompanyName).isEmpty()) {
        d.cmp = number(B::CompanyCode);
        d.cname = trimmed(B::CompanyName);
    }
    if (!trimmed(B::ModelName).isEmpty()) {
        d.mdid = number(B::ModelCode);
        d.mdname = trimmed(B::ModelName);
    }
    d.cost = number(B::Cost);
    d.sale = number(B::Sale);
    return d;
}

ImportSummary PurchaseCard::importHandsets(const QString& fileText) {
    ImportSummary summary;
    const auto tell = [&](const QString& text, MessageIcon icon) {
        summary.text = text;
        flow_.say(text, kTitle, icon);
        return summary;
    };
    if (!rights_.save) {
        summary.text = QStringLiteral("User rights restrictions.");
        flow_.say(summary.text, QStringLiteral("Rights?"), MessageIcon::Error);
        return summary;
    }
    // A saved card takes no more lines: they could not be saved with it.
    if (flow_.state() == State::Saved)
        return tell(QStringLiteral("This card is saved. Press \"Clear\" to begin a new card, then "
                                   "import the file."),
                    MessageIcon::Warning);
    const ShipmentFile file = ReadShipmentFile(fileText);
    if (file.unreadable)
        return tell(QStringLiteral("The file cannot be read: it is not a text file."),
                    MessageIcon::Warning);
    if (file.rows.empty())
        return tell(file.header
                        ? QStringLiteral("The file holds no handsets: it has a header row only.")
                        : QStringLiteral("The file holds no handsets: it is empty."),
                    MessageIcon::Warning);

    ShipmentImport import(db_, lines_.buffer(), values_);
    ShipmentCheck checked;
    try {
        checked = RunInTransaction(db_, [&] {
            // The key waiting in "Code" stays for the next handset typed.
            ShipmentCheck c = import.check(file, describedHandset(), {trimmed(B::Code)});
            const QDateTime now = clock_.now();
            for (BufferLine& l : c.lines)
                l.typed = now;
            lines_.buffer().append(c.lines);
            return c;
        });
    } catch (const DbError& e) {
        // Nothing was added.
        summary.text = e.text();
        flow_.say(e.text(), QStringLiteral("Error"), MessageIcon::Error);
        return summary;
    }
    summary.added = static_cast<int>(checked.lines.size());
    summary.refused = static_cast<int>(checked.refused.size());
    if (summary.added > 0) {
        lines_.stored(flow_);
        refresh();
    }
    return tell(ShipmentSummary(summary.added, checked.refused), MessageIcon::Information);
}

} // namespace cellstore
