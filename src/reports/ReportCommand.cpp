#include "reports/ReportCommand.h"

namespace cellstore {

int runReportCommand(Database&, const QStringList&, QTextStream&, QTextStream& err) {
    err << "Reports are not available yet.\n";
    return 2;
}

} // namespace cellstore
