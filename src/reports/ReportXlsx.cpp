/*
 * Writes a Report into a one-sheet xlsx workbook through libxlsxwriter. writeReportXlsx opens the
 * workbook, lets a temporary Sheet write every cell, then closes the workbook, which is when
 * libxlsxwriter saves the file and reports write errors. Sheet creates all its cell formats first
 * and keeps a running row cursor. It maps each visible field to consecutive sheet columns and
 * walks the bands from buildBands, writing group headings, details, footers and blocks as they
 * come.
 */
#include "reports/ReportXlsx.h"

#include "reports/ReportBands.h"

#include <QFile>

#include <xlsxwriter.h>

namespace cellstore {

namespace {

class Sheet {
public:
    // The formats belong to the workbook and are freed with it. shown_ holds the indices of
    // visible fields, so sheet column c shows field shown_[c]: with fields visible, hidden,
    // visible, shown_ is {0, 2}.
    Sheet(const Report& report, lxw_workbook* book)
        : report_(report), sheet_(workbook_add_worksheet(book, sheetName(report).constData())) {
        bold_ = workbook_add_format(book);
        format_set_bold(bold_);
        boldWhole_ = workbook_add_format(book);
        format_set_bold(boldWhole_);
        format_set_num_format(boldWhole_, "#,##0");
        boldCents_ = workbook_add_format(book);
        format_set_bold(boldCents_);
        format_set_num_format(boldCents_, "0.00");
        whole_ = workbook_add_format(book);
        format_set_num_format(whole_, "#,##0");
        cents_ = workbook_add_format(book);
        format_set_num_format(cents_, "0.00");
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "dd-mmm-yyyy");
        for (int i = 0; i < report.layout.fields.size(); ++i)
            if (report.layout.fields[i].visible) shown_ << i;
    }

    void write() {
        const ReportLayout& layout = report_.layout;
        // The title, each heading value and the caption line take one row each, so details start
        // below all of them.
        text(0, layout.title, bold_);
        ++row_;
        for (const LabelledValue& v : layout.headingValues) {
            text(0, v.caption, bold_);
            text(1, v.value, nullptr);
            ++row_;
        }
        for (int c = 0; c < shown_.size(); ++c) {
            const ReportField& f = layout.fields[shown_[c]];
            text(c, f.caption, bold_);
            // The width is the field width times ten, with a floor of 8: a width of 0.6 gives 6,
            // which is raised to 8, and 2.0 gives 20.
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max(8.0, f.width * 10), nullptr);
        }
        ++row_;
        for (const ReportBand& band : buildBands(report_)) {
            switch (band.kind) {
            case ReportBand::GroupHeading: {
                const ReportGroup& g = layout.groups[band.level];
                // A group with no heading column of its own is named by the text of its key
                // column.
                const int column = g.headingColumn >= 0 ? g.headingColumn : g.keyColumn;
                text(0, g.caption + fieldText(report_, band.row, column), bold_);
                break;
            }
            case ReportBand::Detail:
                for (int c = 0; c < shown_.size(); ++c)
                    detail(c, band.row, shown_[c]);
                break;
            case ReportBand::GroupFooter:
                footer(layout.groups[band.level].footer, band);
                break;
            case ReportBand::ReportFooter:
                footer(layout.footer, band);
                break;
            case ReportBand::Block:
                for (const LabelledValue& v : layout.blocks[band.block].lines) {
                    text(0, v.caption, bold_);
                    text(1, v.value, nullptr);
                    ++row_;
                }
                // continue skips the shared ++row_ below, because the block loop has already moved
                // down one row per line. An empty block therefore takes no row.
                continue;
            }
            ++row_;
        }
    }

private:
    static QByteArray sheetName(const Report& report) {
        QString name = report.layout.name;
        // Strips the characters a worksheet name may not hold and falls back to "Report" when
        // nothing is left. It keeps at most 31 characters, the xlsx limit.
        for (const QChar c : QStringLiteral("[]:*?/\\"))
            name.remove(c);
        if (name.isEmpty()) name = QStringLiteral("Report");
        return name.left(31).toUtf8();
    }

    void text(int column, const QString& value, lxw_format* format) {
        // An empty string writes nothing, which leaves the cell blank.
        if (value.isEmpty()) return;
        worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(column),
                               value.toUtf8().constData(), format);
    }

    void number(int column, Money value, lxw_format* format) {
        worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), value.toDouble(),
                               format);
    }

    void detail(int column, int row, int field) {
        const QVariantList& values = report_.rows[row];
        // A row shorter than the field list leaves the cell blank instead of reading past its end.
        const QVariant v = field < values.size() ? values[field] : QVariant();
        if (!v.isValid() || v.isNull()) return;
        const FieldFormat format = report_.layout.fields[field].format;
        switch (format) {
        case FieldFormat::Number:
        case FieldFormat::Decimal:
            // A blank value is skipped. Number fields use the whole-number format and Decimal
            // fields the two-decimal one.
            if (const QString t = v.toString().trimmed(); !t.isEmpty())
                number(column, Money::fromVariant(v),
                       format == FieldFormat::Number ? whole_ : cents_);
            return;
        case FieldFormat::Date: {
            QDate d = v.toDate();
            // A value that is not a date is read from its first ten characters, so "2021-03-05
            // 10:20:00" becomes 5 March 2021. An unreadable value falls through to text.
            if (!d.isValid()) d = QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
            if (d.isValid()) {
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet_, row_, static_cast<lxw_col_t>(column), &when,
                                         date_);
                return;
            }
            break;
        }
        case FieldFormat::Text:
            // A Text field that holds a numeric type is still written as a number, with no format.
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Double:
                number(column, Money::fromVariant(v), nullptr);
                return;
            default:
                break;
            }
            break;
        case FieldFormat::Barcode:
            break;
        }
        // Barcodes, unreadable dates and all other text are written as the report's own text for
        // the field.
        text(column, fieldText(report_, row, field), nullptr);
    }

    void footer(const ReportFooter& footer, const ReportBand& band) {
        text(0, footerCaption(report_, band), bold_);
        for (int i = 0; i < footer.figures.size() && i < band.figures.size(); ++i) {
            // A figure whose column is hidden has no sheet column and is skipped. Figures and band
            // values are paired by index, and pairing stops at the shorter list.
            const int at = static_cast<int>(shown_.indexOf(footer.figures[i].column));
            if (at < 0) continue;
            const auto amount = Money::parse(band.figures[i]);
            const FieldFormat format = report_.layout.fields[footer.figures[i].column].format;
            // A figure that parses as money becomes a bold number: two-decimal when its field is
            // Decimal, whole otherwise. Anything else is written as bold text.
            if (amount)
                number(at, *amount, format == FieldFormat::Decimal ? boldCents_ : boldWhole_);
            else
                text(at, band.figures[i], bold_);
        }
    }

    const Report& report_;
    lxw_worksheet* sheet_;
    lxw_format *bold_ = nullptr, *boldWhole_ = nullptr, *boldCents_ = nullptr;
    lxw_format *whole_ = nullptr, *cents_ = nullptr, *date_ = nullptr;
    QList<int> shown_;
    lxw_row_t row_ = 0;
};

} // namespace

bool writeReportXlsx(const Report& report, const QString& fileName, QString* error) {
    // encodeName turns the file name into the file system's local encoding before libxlsxwriter
    // opens it.
    lxw_workbook* book = workbook_new(QFile::encodeName(fileName).constData());
    if (!book) {
        if (error) *error = QStringLiteral("The workbook cannot be made.");
        return false;
    }
    // The Sheet must finish writing before the close below. Its format pointers stay owned by the
    // workbook.
    Sheet(report, book).write();
    // Closing writes the file, and any failure is returned with libxlsxwriter's own message.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace cellstore
