#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/Money.h"
#include "reports/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace cellstore {

// The business heading of a report: shown with the business details and the
// logo when the report's heading flag is set, empty otherwise.
struct ReportHeading {
    bool shown = false;
    QString name, address, phone;
    QString logoPath; // empty when there is no logo to show
};

// A layout with its data: what the preview, the printer, PDF and CSV show.
struct Report {
    ReportLayout layout;
    ReportHeading heading;
    QStringList columns;      // the query's column names
    QList<QVariantList> rows; // the query's rows, in its order
    QDate printedOn;          // "Reporting Date :", the clock's day
};

// Where the logo of report headings lives: Mono/CellvaneMono.jpg in the
// program's data folder.
QString reportLogoPath();

// Whether the reports of a family print the business heading: `Vallu2` of
// the `Info` row of that family (rows 1 to 6) is 1.
bool reportHeadingFlag(Database& db, int infoRow);

// Fills the heading labels with the business name, address and phone,
// heading shown (the logo is left as it is).
void SetReportHeading(Report& report, const ProgramValues& values);

// The heading rule and the data of a report: with the heading flag, the logo
// (when its file exists) and the business details; without it, an empty
// heading. Runs the query and keeps its rows for the detail boxes, which take
// the columns by position. A failing query throws DbError.
Report ShowReport(Database& db, const ReportLayout& layout, const QString& sql,
                  const QVariantList& values, bool headingFlag, const ProgramValues& program);

// A text column read from the database: trimmed, empty for null.
QString reportText(const QVariant& value);

// An amount as a Number ("#,##0") or Decimal ("0.00") box shows it.
QString moneyText(Money amount, FieldFormat format);

// The text a detail box shows for a value.
QString formatValue(const QVariant& value, FieldFormat format);

} // namespace cellstore
