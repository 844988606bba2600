#include "ScriptWindow.h"

#include <stdexcept>

#include "platform/forms/Form.h"
#include "entry/BasHQReports.h"
#include "reports/RequestEvents.h"
#include "window/frmInventrotyReports.h"

namespace hq::app {

nlohmann::json windowStateJson(forms::Form& form) {
    const auto& window = module().reportWindow;
    if (window && static_cast<forms::Form*>(window.get()) == &form) return window->stateJson();
    return nlohmann::json::object();
}

void watchReportRequests(std::function<void(const nlohmann::json&)> receiver) {
    reports::setRequestListener(std::move(receiver));
}

void exportLastReport(const std::string& path) {
    const auto report = reports::lastReport();
    if (!report) throw std::runtime_error("no report has been run yet");
    report->exportTo(path);
}

void runFetchCommand(const ScriptCommand& command, forms::Form& form) {
    throw std::runtime_error("the item fetch dialog is not open");
}

}  // namespace hq::app
