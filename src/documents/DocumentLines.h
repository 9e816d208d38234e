#pragma once

#include "database/Database.h"
#include "documents/DocumentFlow.h"
#include "documents/DocumentKind.h"
#include "documents/LineBuffer.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace cellstore {

// The lines of a document on its screen, the same for every kind: this
// workstation's buffer, the lines as the grid shows them (newest first) and
// their totals, the number the next line is stored under, and the course of
// a line taken back or deleted.
class DocumentLines {
public:
    DocumentLines(Database& db, DocumentKind kind, QString compName);

    LineBuffer& buffer() { return buffer_; }
    const std::vector<BufferLine>& grid() const { return grid_; }
    // Changes whenever the lines are read again.
    int version() const { return version_; }
    const BufferTotals& totals() const { return totals_; }
    qint64 nextNumber() const { return next_; }

    // Reads the lines again.
    void refresh();
    // A new document: the buffer emptied (unless `keepLines`), numbered from 1.
    void clear(bool keepLines);
    // Opening the screen: lines of this workstation left from before are
    // offered back; `clear` empties the screen, keeping them when taken.
    void open(DocumentFlow& flow, const std::function<void(bool keepLines)>& clear);
    // Saved document `number` of `date` taken up for change.
    void load(DocumentFlow& flow, qint64 number, const QDate& date);
    // A line (or a file of them) was stored: the next number after the last.
    void stored(DocumentFlow& flow);
    // The line taken back is let go: the next line is a new one.
    void renumber() { next_ = buffer_.nextLineNumber(); }
    // Line `sno` taken back for change while the document is unsaved; it is
    // stored again under its own number.
    std::optional<BufferLine> takeBack(DocumentFlow& flow, qint64 sno);
    // Line `sno` deleted, once the user agrees; false when nothing changed.
    bool remove(DocumentFlow& flow, qint64 sno);

private:
    LineBuffer buffer_;
    std::vector<BufferLine> grid_;
    int version_ = 0;
    BufferTotals totals_;
    qint64 next_ = 1;
};

} // namespace cellstore
