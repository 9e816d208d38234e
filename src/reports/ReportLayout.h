#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <optional>

namespace cellstore {

// The paper a report is laid out for. The thermal roll is one continuous page
// as wide as the roll.
enum class PageFormat { A4, Letter, Legal, Thermal80 };

// How a detail value is shown.
enum class FieldFormat {
    Text,    // as it is
    Number,  // "#,##0": grouped, rounded to a whole number
    Decimal, // "0.00": two decimals, not grouped
    Date,    // dd-MMM-yyyy
    Barcode, // Code 39 bars (start and stop asterisks in the value are dropped)
};

// One detail text box. Boxes are bound to the query's columns by position:
// the first box shows column 0, the second column 1, and so on.
struct ReportField {
    QString caption;  // the page-heading caption over the column
    double width = 1; // share of the line's width
    Qt::Alignment align = Qt::AlignLeft;
    FieldFormat format = FieldFormat::Text;
    bool visible = true;  // a hidden box still takes its column
    QString stackedLabel; // label on a thermal roll; the caption when empty
};

// A shown detail box; `label` is its label on a thermal roll (the caption when none).
inline ReportField reportField(const char* caption, double width,
                               Qt::Alignment align = Qt::AlignLeft,
                               FieldFormat format = FieldFormat::Text,
                               const char* label = nullptr) {
    return {QString::fromUtf8(caption),
            width,
            align,
            format,
            true,
            label ? QString::fromUtf8(label) : QString()};
}

enum class Aggregate { Count, Sum };

// A figure of a footer, printed under the detail box `column`. A sum adds up
// the values of `source` exactly; a count counts the detail rows.
struct FooterFigure {
    Aggregate what = Aggregate::Count;
    int column = 0;
    int source = 0;
};

struct ReportFooter {
    QString caption; // printed at the left of the footer line, e.g. "Total:"
    QList<FooterFigure> figures;
    // A group footer's caption continues with this column's value in the
    // group's first row ("Total For:" + the company); none when negative.
    int captionColumn = -1;
    bool shown() const { return !caption.isEmpty() || !figures.isEmpty(); }
};

// A group level: consecutive rows with the same value in `keyColumn` form a
// group (the query orders the rows). The heading shows `caption` and the value
// of `headingColumn` (the key column when negative).
struct ReportGroup {
    int keyColumn = 0;
    QString caption;
    int headingColumn = -1;
    ReportFooter footer;
};

// A caption and its value in the report's heading or in a free block.
struct LabelledValue {
    QString caption;
    QString value;
};

// A free block printed after the report footer (an end note, a balance
// block). A layout shows or hides it.
struct ReportBlock {
    QString name;
    QList<LabelledValue> lines;
    bool visible = true;
    bool framed = false;
};

// How detail rows are drawn: as table rows under the column captions, or one
// labelled line per box (the narrow roll).
enum class DetailStyle { Table, Stacked };

// A report layout: everything but the rows. Screens fill in the heading
// values and show or hide the blocks before showing the report.
struct ReportLayout {
    QString name;  // "rptCompany"
    QString title; // "Company Report"
    // The preview window's title where it differs from the printed one.
    QString windowTitle;
    QList<ReportField> fields;
    QList<ReportGroup> groups; // outermost first, at most three
    ReportFooter footer;
    QList<LabelledValue> headingValues; // under the title, on the first page
    QList<ReportBlock> blocks;
    bool reportingDate = true; // "Reporting Date :" at the right of the page heading
    bool repeatHeading = true; // business heading and title on every page, not only the first
    DetailStyle thermalStyle = DetailStyle::Stacked;
    // How detail rows are drawn on sheets of paper (cards: Stacked).
    DetailStyle pageStyle = DetailStyle::Table;
    // The paper a layout is drawn for (the roll layouts); others print on
    // what the user chooses.
    std::optional<PageFormat> paper;

    const ReportBlock* block(const QString& blockName) const;
};

} // namespace cellstore
