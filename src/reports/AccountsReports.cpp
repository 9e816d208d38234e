/*
 * Builds the fixed layouts of the bank list, bank statement, expense and cash book reports. Each
 * public function starts from layoutOf, which sets the name, the title and the columns and always
 * selects the table style for thermal output. Layouts with a total column then add a footer. No
 * state is shared, and each call returns a fresh layout.
 */
#include "reports/AccountsReports.h"

namespace cellstore {

namespace {
// Name and title are Latin-1 literals, and the field list is moved into the layout rather than
// copied.
ReportLayout layoutOf(const char* name, const char* title, QList<ReportField> fields) {
    ReportLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.title = QString::fromLatin1(title);
    layout.fields = std::move(fields);
    layout.thermalStyle = DetailStyle::Table;
    return layout;
}
// Money columns are right-aligned and number-formatted, 1.2 wide unless another width is given.
ReportField amount(const char* caption, double width = 1.2) {
    return reportField(caption, width, Qt::AlignRight, FieldFormat::Number);
}
} // namespace

ReportLayout bankListLayout() {
    ReportLayout layout = layoutOf(
        "rptBank", "BANK  LIST",
        {reportField("Code", 0.7), reportField("Name", 2), reportField("Account No.", 1.6),
         reportField("Account Title", 2), reportField("Contact", 1.4), amount("Balance", 1.4)});
    layout.footer.caption = QStringLiteral("Total:");
    // Both indices are zero-based column 5, the sixth field, Balance.
    layout.footer.figures = {{Aggregate::Sum, 5, 5}};
    return layout;
}

ReportLayout bankStatementLayout() {
    return layoutOf(
        "rptBankStat", "Bank Account Details",
        {reportField("NBR", 0.7), reportField("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
         reportField("Details", 3), amount("Deposite"), amount("Withdrawal"), amount("Balance")});
}

ReportLayout expenseReportLayout() {
    ReportLayout layout = layoutOf("rptExp", "Expense Report",
                                   {reportField("SNO", 0.7),
                                    reportField("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
                                    reportField("Head", 0.6), reportField("Name", 1.8),
                                    reportField("Details", 3), amount("Amount")});
    layout.footer.caption = QStringLiteral("Total:");
    // Column 5 here is Amount, the last of the six fields.
    layout.footer.figures = {{Aggregate::Sum, 5, 5}};
    return layout;
}

ReportLayout cashBookSummaryLayout() {
    // It has no columns, so this layout carries only its name, its title and the table style.
    ReportLayout layout = layoutOf("rptCBSumm", "Cash Book Summary", {});
    return layout;
}

ReportLayout cashBookDetailLayout() {
    ReportLayout layout = layoutOf(
        "rptCBDet", "Cash Book Detailed",
        {reportField("Ref#", 0.7), reportField("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
         reportField("ID", 0.6), reportField("Name", 1.8), reportField("Details", 2.6),
         reportField("Type", 1), reportField("Total", 1.2, Qt::AlignRight)});
    layout.footer.caption = QStringLiteral("TOTALS:");
    // Column 6 is Total, the seventh field. It is right-aligned but built without the Number
    // format.
    layout.footer.figures = {{Aggregate::Sum, 6, 6}};
    return layout;
}

} // namespace cellstore
