/*
 * Writes a SheetGrid into a one-sheet xlsx workbook through libxlsxwriter. It makes one bold
 * header format and one hairline format per column, writes the headers into sheet row 0 and the
 * grid rows from sheet row 1 on, and widens each column to its longest text. Progress is reported
 * once per data cell. Errors are returned as text, and the workbook's own errors show up only when
 * it is closed.
 */
#include "accounts/SheetExport.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

namespace cellstore {

namespace {
// Only integer and double variants become numeric cells. Any other type, including numeric text,
// bool and float, is written as a string.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// When several horizontal flags are set, right wins over centre, and centre wins over left. For
// example, AlignRight|AlignLeft gives right. LXW_ALIGN_NONE leaves the format's alignment unset.
uint8_t alignmentOf(Qt::Alignment a) {
    if (a & Qt::AlignRight) return LXW_ALIGN_RIGHT;
    if (a & Qt::AlignHCenter) return LXW_ALIGN_CENTER;
    if (a & Qt::AlignLeft) return LXW_ALIGN_LEFT;
    return LXW_ALIGN_NONE;
}

QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
} // namespace

QString WriteSheet(const QString& path, const SheetGrid& grid, const ExportProgress& progress) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    // Nothing is written when the workbook cannot be created.
    if (!book) return QStringLiteral("The workbook %1 cannot be created.").arg(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);

    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_border(header, LXW_BORDER_THIN);
    // The header count fixes the column count. Row values beyond it are dropped, and missing ones
    // come back from value(c) as invalid variants, which are written as empty text.
    const int columns = static_cast<int>(grid.headers.size());
    std::vector<lxw_format*> cellFormats;
    std::vector<double> widths;
    for (int c = 0; c < columns; ++c) {
        lxw_format* f = workbook_add_format(book);
        format_set_border(f, LXW_BORDER_HAIR);
        const uint8_t align = alignmentOf(grid.align.value(c));
        if (align != LXW_ALIGN_NONE) format_set_align(f, align);
        cellFormats.push_back(f);
        // Each width starts at the header's length in characters.
        widths.push_back(grid.headers[c].size());
    }

    // For 10 rows of 4 columns, progress is called 40 times, ending with (40, 40). An empty grid
    // calls it never.
    const int total = static_cast<int>(grid.rows.size()) * columns;
    int done = 0;
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                               grid.headers[c].toUtf8().constData(), header);
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < columns; ++c) {
            const QVariant v = grid.rows[r].value(c);
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            if (isNumber(v)) {
                worksheet_write_number(sheet, row, col, v.toDouble(), cellFormats[c]);
            } else {
                const QString text = textOf(v);
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), cellFormats[c]);
            }
            // Widths count text characters even for numbers: 1234.5 counts as 6.
            widths[c] = std::max(widths[c], static_cast<double>(textOf(v).size()));
            if (progress) progress(++done, total);
        }
    }
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             widths[c] + 2, nullptr);
    // workbook_close writes the file, so a failure to write appears only here.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return QStringLiteral("The workbook %1 cannot be written: %2")
            .arg(path, QString::fromUtf8(lxw_strerror(error)));
    return {};
}

} // namespace cellstore
