#pragma once

#include "reports/ReportRegistry.h"

namespace cellstore {

// The list reports of the particulars screen: companies, device models,
// suppliers and customers, each with the row count (and, for the two
// parties, the sum of their balances) in its footer.
ReportLayout companyReportLayout();
ReportLayout modelsReportLayout();
ReportLayout supplierReportLayout();
ReportLayout customerReportLayout();

// Registers rptCompany, rptModels, rptSupplier and rptCustomer. They print the
// business heading when the "Master  Reports" switch (Info row 1) is on.
void registerListReports(ReportRegistry& registry);

} // namespace cellstore
