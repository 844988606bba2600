// The entry class reaches the report window only through this function.
#include "window/ReportWindowHost.h"

#include "window/frmInventrotyReports.h"

namespace hq {

void showReportWindowModal() {
    reportWindow()->Show();
}

}  // namespace hq
