#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/DeviceSearch.h"
#include "reports/Report.h"
#include "reports/ReportRegistry.h"

namespace cellstore {

// The device cards `rptSearchDev`: one card per line of the tab's view
// matching the filter, newest first. Throws DbError.
Report deviceCardReport(Database& db, SearchTab tab, const SearchFilter& filter, bool heading,
                        const ProgramValues& values);

// The tabular search report `rptSearchRep` of a tab, oldest first, with
// the business heading. Throws DbError.
Report searchTableReport(Database& db, SearchTab tab, const SearchFilter& filter, const QDate& from,
                         const QDate& to, const ProgramValues& values);

// The history card `rptDeviceHistory` of the handsets `rndts` (found by
// `imei`): the device, its warranty on `today`, and every document it is on
// with the running quantity. Throws DbError.
Report handsetHistoryReport(Database& db, const QString& imei, const QStringList& rndts,
                            const QDate& today, bool heading, const ProgramValues& values);

// rptSearchDev, rptSearchRep and rptDeviceHistory, their criteria as parameters.
void registerSearchReports(ReportRegistry& registry);

} // namespace cellstore
