#pragma once
// Report requests as a host program sees them: after every run the request (file, final title, window
// state, parameter fields by slot, formula, record count and whether the preview stayed open) goes to the
// listener the host installed, and the rendered report stays reachable for an export.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"

namespace hq::reports {

// Installs (or, with an empty function, removes) the process's listener.
void setRequestListener(std::function<void(const nlohmann::json&)> listener);

// The report of the last run that produced one; null before the first.
std::shared_ptr<engine::RenderedReport> lastReport();

// {"event":"request",...} for the engine's current request. The logon values are not part of it: the
// password must never reach an event.
nlohmann::json requestEvent(const engine::ReportEngine& engine, bool previewShown);

// Called by the request's tail after a run: keeps the report and tells the listener.
void announceRun(const engine::ReportEngine& engine, bool previewShown);

}  // namespace hq::reports
