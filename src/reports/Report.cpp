/*
 * Builds the Report records that the preview, printer and exports read, and gives each stored
 * value its printed text. ShowReport copies the layout, fills the business heading only when the
 * family's heading flag is set, then runs the query and keeps its column names and every row in
 * query order. formatValue turns one cell into text by its field's format, with moneyText covering
 * the two amount formats. reportHeadingFlag reads that flag from the Info table.
 */
#include "reports/Report.h"

#include "database/Money.h"
#include "database/Operations.h"
#include "reports/AmountText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace cellstore {

// A linear search that returns the first block with that name, or null; the pointer points into
// `blocks` and stays good only while that list is unchanged.
const ReportBlock* ReportLayout::block(const QString& blockName) const {
    for (const ReportBlock& b : blocks)
        if (b.name == blockName) return &b;
    return nullptr;
}

QString reportLogoPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(data).filePath(QStringLiteral("Mono/CellvaneMono.jpg"));
}

bool reportHeadingFlag(Database& db, int infoRow) {
    const QVariant v =
        ReadValue(db, QStringLiteral("Info"), QStringLiteral("Vallu2"), Where("NBR=?", {infoRow}));
    // Only "1", spaces around it allowed, sets the flag; null, empty or any other text leaves the
    // heading off.
    return v.toString().trimmed() == QLatin1String("1");
}

QString reportText(const QVariant& value) {
    // Null is checked first so a null column prints as empty.
    return value.isNull() ? QString() : value.toString().trimmed();
}

void SetReportHeading(Report& report, const ProgramValues& values) {
    report.heading.shown = true;
    report.heading.name = values.BusinessName;
    report.heading.address = values.BusinessAddress;
    report.heading.phone = values.BusinessPhone;
}

Report ShowReport(Database& db, const ReportLayout& layout, const QString& sql,
                  const QVariantList& values, bool headingFlag, const ProgramValues& program) {
    Report report;
    report.layout = layout;
    if (headingFlag) {
        const QString logo = reportLogoPath();
        // The business details are shown even when the logo file is absent; then only logoPath
        // stays empty.
        if (QFileInfo(logo).isFile()) report.heading.logoPath = logo;
        SetReportHeading(report, program);
    }
    // run() throws DbError on failure, so no partly filled report is returned.
    QSqlQuery q = db.run(sql, values);
    const QSqlRecord record = q.record();
    // Names come from the record, so a query that returns no rows still has its columns.
    for (int i = 0; i < record.count(); ++i)
        report.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        // Values are kept by position, which is how detail boxes address them.
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        report.rows << row;
    }
    return report;
}

QString moneyText(Money amount, FieldFormat format) {
    return format == FieldFormat::Decimal ? TwoDecimals(amount) : amount.toDisplay();
}

namespace {
QDate dateOf(const QVariant& value) {
    // Date and DateTime values are used as they are; text is read from its first ten characters as
    // an ISO date, dropping any time part, and anything else gives an invalid date.
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d;
}
} // namespace

QString formatValue(const QVariant& value, FieldFormat format) {
    // Invalid and null values show as empty in every format.
    if (!value.isValid() || value.isNull()) return {};
    switch (format) {
    case FieldFormat::Number:
    case FieldFormat::Decimal:
        // A blank amount shows as empty rather than as zero.
        if (value.toString().trimmed().isEmpty()) return {};
        return moneyText(Money::fromVariant(value), format);
    case FieldFormat::Date: {
        const QDate d = dateOf(value);
        // The C locale keeps month abbreviations the same whatever the system language; a value
        // that is not a date prints as its own text.
        return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy"))
                           : value.toString();
    }
    case FieldFormat::Barcode: {
        QString text = value.toString().trimmed();
        // One asterisk is stripped from each end, so "*AB12*" shows as "AB12".
        if (text.startsWith(QLatin1Char('*'))) text.remove(0, 1);
        if (text.endsWith(QLatin1Char('*'))) text.chop(1);
        return text;
    }
    case FieldFormat::Text:
        break;
    }
    return value.toString();
}

} // namespace cellstore
