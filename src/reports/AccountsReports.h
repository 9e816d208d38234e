#pragma once

#include "reports/ReportLayout.h"

namespace cellstore {

// The Info row whose switch governs the business heading of the "Other
// Reports": bank, expenses.
inline constexpr int kOtherReportsHeading = 6;

// rptBank: the banks with their balances (Code, Name, Account No., Account
// Title, Contact, Balance), the sum of the balances in the footer.
ReportLayout bankListLayout();
// rptBankStat: one bank's statement (NBR, Date, Details, Deposite,
// Withdrawal, Balance); the screen fills in the heading lines.
ReportLayout bankStatementLayout();
// rptExp: expenses (SNO, Date, Head, Name, Details, Amount) with their sum.
ReportLayout expenseReportLayout();
// rptCBSumm: the cash book's five totals and the net amount, all in a block.
ReportLayout cashBookSummaryLayout();
// rptCBDet: the cash items (Ref#, Date, ID, Name, Details, Type, Total) with
// their sum, then the summary block.
ReportLayout cashBookDetailLayout();

} // namespace cellstore
