#pragma once

#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentKind.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <vector>

namespace cellstore {

// One unsaved document line of this workstation.
struct BufferLine {
    qint64 sno = 0;
    QString rndt;
    QString pname;
    qint64 cmp = 0;
    QString cname; // company name
    qint64 mdid = 0;
    QString mdname;
    qint64 qty = 0;
    Money cost;
    Money sale;
    Money net;
    QString ime1, ime2, ime3, ime4;
    int itm = 0;
    QString catName; // purchases only: the category entry as shown
    QDateTime typed; // when it was typed; kept only when valid
};

struct BufferTotals {
    int lines = 0;
    Money sale; // the sum of unit prices, shown under the grid
    Money net;  // the document total
    Money cost; // purchases
};

// The unsaved lines of one kind of document, kept in the database per
// workstation (`CompN`), so they survive the screen and never mix with
// another counter's lines. Every statement names this workstation.
class LineBuffer {
public:
    LineBuffer(Database& db, DocumentKind kind, QString compName);

    QString table() const;
    const QString& compName() const { return compName_; }

    // Removes all of this workstation's lines of this kind.
    void empty();
    // This workstation's lines found in the buffer, typed and never saved
    // (left by a screen that did not end as it should), and when the last of
    // them was typed. None while any line came from a saved document or was
    // saved: those are not offered back as a new document.
    struct Waiting {
        int lines = 0;
        QDateTime lastTyped;
    };
    Waiting waiting();
    // The lines have been saved with their document.
    void markSaved();
    // The highest line number + 1, or 1 for an empty buffer.
    qint64 nextLineNumber();
    // Adds the line, or changes the line already stored under the same key (and
    // number, except on a purchase, where the key alone identifies a line).
    // The line amount is Qty x the document's unit price (Cost on a purchase,
    // Sale otherwise) and is returned.
    Money store(const BufferLine& line);
    // Adds many new lines at once (their keys not yet in the buffer): a
    // purchase's handsets read from a file. Each line's amount is worked out
    // as store() does. Call it inside the caller's transaction.
    void append(const std::vector<BufferLine>& lines);
    // Deletes line `sno` and closes the gap, in one transaction.
    void deleteLine(qint64 sno);
    // The lines in line-number order.
    std::vector<BufferLine> lines();
    // The lines in line-number order, marked saved in the same statement:
    // what a save copies. Call it inside the save's transaction.
    std::vector<BufferLine> takeForSave();
    std::optional<BufferLine> line(qint64 sno);
    BufferTotals totals() { return totalsOf(lines()); }
    // The totals of lines already read.
    static BufferTotals totalsOf(const std::vector<BufferLine>& lines);
    // True when one of this workstation's lines (other than the line of item
    // `exceptKey`, when given) carries the IMEI in any IMEI column.
    bool holdsImei(const QString& imei, const QString& exceptKey = {});
    // Replaces the buffer with the lines of saved document `number` (read from
    // the document's joined view in line order). Returns the number of lines.
    int loadDocument(qint64 number);

private:
    Database& db_;
    DocumentKind kind_;
    QString compName_;
};

} // namespace cellstore
