#include "reports/ReportRequest.h"

#include "platform/desktop/Desktop.h"
#include "platform/engine/EngineError.h"
#include "reports/EngineControl.h"
#include "reports/ReportCatalogue.h"
#include "reports/RequestSteps.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

// The two engine faults a user can put right (restore or close the report file) get messages of their
// own; anything else goes to the error log.
void reportFault(frmInventrotyReports& window, const std::string& reportFile) {
    const auto& state = module();
    const ErrorParts fault = errorParts(std::current_exception());
    std::string message;
    if (fault.description == engine::kInvalidFileName)
        message = "Report file '" + reportFile + "' not found in your system";
    else if (fault.description == engine::kFileInUse)
        message = "The file '" + reportFile + "' is in use by another application.";
    if (message.empty()) {
        logCurrentError(window.name(), "cmdok_Click ", "N/A", true);
        return;
    }
    desktop::current().messageBox(message, desktop::MessageIcon::Critical, state.MsgBoxTitle);
    LogError("frmnewreport", state.intuserid, "cmdok_click", fault.number, fault.source, fault.description,
             " ", false);
}

// Only the reports under the inventory group node are produced here.
const forms::TreeNode* inventoryReportNode(frmInventrotyReports& window) {
    const auto* node = window.tree().selectedNode();
    if (node == nullptr) return nullptr;
    const auto* parent = window.tree().parentOf(node->key);
    return parent != nullptr && parent->key == "inv" ? node : nullptr;
}

void produceReport(frmInventrotyReports& window, engine::ReportEngine& crpt) {
    const auto* node = inventoryReportNode(window);
    if (node == nullptr) return;
    const std::string reportConstant = node->key;
    const std::string caption = node->text;
    // A report of the rights tables that this module does not produce: nothing happens.
    const reports::ReportEntry* report = reports::findReport(reportConstant);
    if (report == nullptr) return;
    const auto choice = report->fileRule(window, module());
    if (!choice) return;
    reports::RequestContext request{window, crpt, module(), reportConstant, {}, {}};
    if (!choice->file.empty()) request.reportFile = reports::applicationPath() + choice->file;
    reports::requestHead(request, caption);
    if (report->family(request) == reports::FamilyOutcome::RunReport) reports::requestTail(request);
}

}  // namespace

void GenerateReport(frmInventrotyReports& window) {
    auto& screen = desktop::current();
    auto& crpt = reports::crptReport();
    screen.setMousePointer(desktop::MousePointer::Hourglass);
    try {
        produceReport(window, crpt);
    } catch (...) {
        screen.setMousePointer(desktop::MousePointer::Default);
        reportFault(window, crpt.ReportFile());
    }
    screen.setMousePointer(desktop::MousePointer::Default);
}

}  // namespace hq
