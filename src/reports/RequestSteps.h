#pragma once
// The head and the tail that every report request shares, on the window's engine control.
#include <string>

#include "platform/engine/ReportEngine.h"
#include "reports/RequestValue.h"
#include "state/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

// Logs the engine on, starts a new request on it, sets the report file (relative to the application path;
// empty on the browser road), the title (the report's caption), the window state and the preview options.
void requestHead(engine::ReportEngine& crpt, const BasHQReports& state, const std::string& reportFile,
                 const std::string& caption);

// Writes a family's request on the engine: the title, the parameter fields and the selection formula.
void applyRequest(engine::ReportEngine& crpt, const EngineRequest& request);

// Stamps the printing time on the title, runs the report and shows its preview, or closes it with
// "No data to Print" when it holds no record; the report tree then takes the focus.
void requestTail(engine::ReportEngine& crpt, const BasHQReports& state, frmInventrotyReports& window);

}  // namespace hq::reports
