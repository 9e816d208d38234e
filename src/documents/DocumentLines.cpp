/*
 * Keeps the screen's copy of the workstation's line buffer and the sno under which the next line
 * is stored. Each action takes the DocumentFlow, checks its state, then moves it on by calling
 * lineStored or setEditingLine.
 */
#include "documents/DocumentLines.h"

namespace cellstore {

DocumentLines::DocumentLines(Database& db, DocumentKind kind, QString compName)
    : buffer_(db, kind, std::move(compName)) {}

void DocumentLines::refresh() {
    const std::vector<BufferLine> lines = buffer_.lines();
    // The lines are reversed so the grid shows the newest first, and bumping the version tells
    // views the copy was reread.
    grid_.assign(lines.rbegin(), lines.rend());
    ++version_;
    totals_ = LineBuffer::totalsOf(lines);
}

void DocumentLines::clear(bool keepLines) {
    if (!keepLines) buffer_.empty();
    next_ = 1;
}

void DocumentLines::open(DocumentFlow& flow, const std::function<void(bool keepLines)>& clear) {
    const bool restore = flow.offerRestore(buffer_);
    // clear runs first because it resets next_ to 1; a restore then sets next_ past the restored
    // lines.
    clear(restore);
    if (!restore) return;
    next_ = buffer_.nextLineNumber();
    flow.lineStored();
}

void DocumentLines::load(DocumentFlow& flow, qint64 number, const QDate& date) {
    flow.load(number, date);
    buffer_.loadDocument(number);
    next_ = buffer_.nextLineNumber();
}

void DocumentLines::stored(DocumentFlow& flow) {
    next_ = buffer_.nextLineNumber();
    flow.lineStored();
}

std::optional<BufferLine> DocumentLines::takeBack(DocumentFlow& flow, qint64 sno) {
    if (flow.state() != DocumentFlow::State::Unsaved || sno <= 0) return std::nullopt;
    std::optional<BufferLine> line = buffer_.line(sno);
    if (!line) return std::nullopt;
    // next_ takes the line's own sno, so storing it again replaces that line instead of adding a
    // new one.
    next_ = line->sno;
    flow.setEditingLine(true);
    return line;
}

bool DocumentLines::remove(DocumentFlow& flow, qint64 sno) {
    if (flow.state() != DocumentFlow::State::Unsaved || grid_.empty() || sno <= 0 ||
        !flow.confirmDelete())
        return false;
    // The grid and next_ are not reread here; that is left to the caller.
    buffer_.deleteLine(sno);
    return true;
}

} // namespace cellstore
