#pragma once

#include "app/ProgramValues.h"
#include "database/Database.h"
#include "reports/Report.h"

namespace cellstore {

// A customer's account statement `rptCustAcc`: the ledger oldest first with
// the running balance, and the closing balance. `heading`: the calling
// screen's report-heading switch.
Report CustomerStatementReport(Database& db, qint64 cid, bool heading, const ProgramValues& values);

} // namespace cellstore
