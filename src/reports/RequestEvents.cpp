/*
 * Keeps one listener and the last rendered report in function-local statics, so both exist before
 * first use and last across requests. announceRun is the only writer of the stored report. It
 * replaces the report only when the engine returns one, and then, if a listener is installed,
 * builds the JSON event from the engine's current state and passes it on.
 */
#include "reports/RequestEvents.h"

#include <string>

namespace hq::reports {
namespace {

std::function<void(const nlohmann::json&)>& listener() {
    static std::function<void(const nlohmann::json&)> receiver;
    return receiver;
}

std::shared_ptr<engine::RenderedReport>& lastRun() {
    static std::shared_ptr<engine::RenderedReport> report;
    return report;
}

}  // namespace

void setRequestListener(std::function<void(const nlohmann::json&)> receiver) {
    listener() = std::move(receiver);
}

std::shared_ptr<engine::RenderedReport> lastReport() {
    return lastRun();
}

nlohmann::json requestEvent(const engine::ReportEngine& engine, bool previewShown) {
    // JSON object keys are strings, so each slot number becomes its decimal text: slot 3 is
    // written under "3".
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [slot, field] : engine.parameterFields().slots())
        parameters[std::to_string(slot)] = field.text;
    // An empty engine formula is sent as JSON null rather than "", so a listener can tell "no
    // formula" from formula text.
    nlohmann::json formula = nullptr;
    if (!engine.SelectionFormula().empty()) formula = engine.SelectionFormula();
    return {{"event", "request"},
            {"file", engine.ReportFile()},
            {"title", engine.WindowTitle()},
            {"windowState", engine.WindowState()},
            {"parameters", parameters},
            {"formula", formula},
            {"records", engine.RecordCount()},
            {"preview", previewShown ? "shown" : "closed"}};
}

void announceRun(const engine::ReportEngine& engine, bool previewShown) {
    if (auto report = engine.lastReport()) lastRun() = std::move(report);
    if (listener()) listener()(requestEvent(engine, previewShown));
}

}  // namespace hq::reports
