#pragma once
// The head and the tail that every report request shares.
#include <string>

#include "reports/RequestContext.h"

namespace hq::reports {

// Logs the engine on, starts a new request on it, sets the report file, the title (the report's caption),
// the window state and the preview options, and collects the shared criteria values.
void requestHead(RequestContext& request, const std::string& caption);

// Stamps the printing time on the title, runs the report and shows its preview, or closes it with
// "No data to Print" when it holds no record; the report tree then takes the focus.
void requestTail(RequestContext& request);

}  // namespace hq::reports
