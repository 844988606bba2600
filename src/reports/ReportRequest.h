#pragma once
// OK's last step: turns the selected report and its criteria into one request on the window's report
// engine control (file, title, parameter fields, selection formula), runs it and shows or closes the
// preview. The OK handler calls this once its criteria checks have passed; errors are trapped here and
// reported to the user or through LogError, so the window always stays usable.

namespace hq {

class frmInventrotyReports;

void GenerateReport(frmInventrotyReports& window);

}  // namespace hq
