#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

enum class Ledger { Customer, Supplier };

// An account statement, `rptCustAcc` for a customer or `rptSuppAcc` for a
// supplier: the ledger oldest first with the running balance, under the
// account's name and address, and the stored balance as the closing one.
// `heading`: the calling screen's report-heading switch.
Report AccountStatementReport(Database& db, Ledger ledger, qint64 id, bool heading,
                              const ProgramValues& values);

// rptCustAcc (parameter CID) and rptSuppAcc (parameter SID), each with its
// accounts section's report-heading switch.
void registerAccountStatements(ReportRegistry& registry);

} // namespace cellstore
