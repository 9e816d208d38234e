#pragma once

#include "documents/LineBuffer.h"

#include <QString>

#include <span>

namespace cellstore {

// The fields of a document line, for the tables that tie them to a screen's
// boxes and to the grid's columns.
enum class LineField {
    Sno,
    Rndt,
    PName,
    CatName,
    Cmp,
    CName,
    Mdid,
    MdName,
    Qty,
    Cost,
    Sale,
    Ime1,
    Ime2,
    Ime3,
    Ime4,
    Net,
    Itm
};

// A field as a box or a grid cell shows it; amounts as `amount` writes them.
QString LineText(const BufferLine& line, LineField field, QString (*amount)(Money) = nullptr);

// A box that shows a field of the line taken back into the entry.
template <typename Box> struct LineBox {
    Box box;
    LineField field;
};

// Fills each box of `boxes` with its field of `line`.
template <typename Box, typename SetBox>
void FillFromLine(const BufferLine& line, std::span<const LineBox<Box>> boxes, SetBox&& set) {
    for (const LineBox<Box>& b : boxes)
        set(b.box, LineText(line, b.field));
}

} // namespace cellstore
