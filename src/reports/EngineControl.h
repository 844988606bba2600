#pragma once
// The report window's engine control. There is one report window per loaded library, so one control
// serves it; it is set up from the module's settings (report folder, logon values) when first used.
#include <string>

#include "platform/engine/ReportEngine.h"

namespace hq::reports {

engine::ReportEngine& crptReport();

// Builds the control afresh from the current settings (after a test or the host changes them).
void resetReportEngine();

// The logon values: settings whose defaults are the suite installation's own values.
engine::LogOnValues engineLogOnValues();

// The application path under which the report files lie.
std::string applicationPath();

}  // namespace hq::reports
