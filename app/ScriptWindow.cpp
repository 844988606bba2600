#include "ScriptWindow.h"

#include <stdexcept>

#include "platform/forms/Form.h"
#include "entry/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::app {
namespace {

std::function<void(const nlohmann::json&)>& requestReceiver() {
    static std::function<void(const nlohmann::json&)> receiver;
    return receiver;
}

}  // namespace

nlohmann::json windowStateJson(forms::Form& form) {
    const auto& window = module().reportWindow;
    if (window && static_cast<forms::Form*>(window.get()) == &form) return window->stateJson();
    return nlohmann::json::object();
}

void watchReportRequests(std::function<void(const nlohmann::json&)> receiver) {
    requestReceiver() = std::move(receiver);
}

void exportLastReport(const std::string& path) { throw std::runtime_error("no report has been run yet"); }

void runFetchCommand(const ScriptCommand& command, forms::Form& form) {
    throw std::runtime_error("the item fetch dialog is not open");
}

}  // namespace hq::app
