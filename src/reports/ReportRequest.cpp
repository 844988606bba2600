#include "reports/ReportRequest.h"

#include "criteria/CriteriaPanel.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/EngineError.h"
#include "reports/DatabaseLookup.h"
#include "reports/EngineControl.h"
#include "reports/ReportCatalogue.h"
#include "reports/RequestSteps.h"
#include "reports/SharedCriteria.h"
#include "state/LogError.h"

namespace hq {
namespace {

using criteria::CriteriaSnapshot;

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
        logCurrentError(criteria::windowName(window), "cmdok_Click ", "N/A", true);
        return;
    }
    desktop::current().messageBox(message, desktop::MessageIcon::Critical, state.MsgBoxTitle);
    LogError("frmnewreport", state.intuserid, "cmdok_click", fault.number, fault.source, fault.description,
             " ", false);
}

void showRefusal(frmInventrotyReports& window, const reports::Refusal& refusal) {
    desktop::current().messageBox(refusal.message, desktop::MessageIcon::Information, module().MsgBoxTitle);
    criteria::focusCriteriaControl(window, refusal.focus);
}

// The rule's completions, each written on the panel and the panel read again before the next.
CriteriaSnapshot completedCriteria(frmInventrotyReports& window, const reports::FileRule& rule,
                                   CriteriaSnapshot panel, const BasHQReports& state) {
    for (const auto& step : rule.completions) {
        const criteria::Completions completions = step(panel, state);
        if (completions.empty()) continue;
        criteria::completeCriteria(window, completions);
        panel = criteria::readCriteria(window);
    }
    return panel;
}

// The family's answer: a request is written on the engine and run, a refusal is shown, a page is opened.
void applyValue(frmInventrotyReports& window, engine::ReportEngine& crpt,
                const reports::RequestValue& value) {
    if (const auto* request = std::get_if<reports::EngineRequest>(&value)) {
        reports::applyRequest(crpt, *request);
        reports::requestTail(crpt, module(), window);
    } else if (const auto* refusal = std::get_if<reports::Refusal>(&value)) {
        showRefusal(window, *refusal);
    } else if (const auto* page = std::get_if<reports::BrowserPage>(&value)) {
        desktop::current().openBrowser(page->url);
    }
}

void produceReport(frmInventrotyReports& window, engine::ReportEngine& crpt) {
    auto& state = module();
    CriteriaSnapshot panel = criteria::readCriteria(window);
    // Only the reports under the inventory group node are produced here.
    if (panel.report.parentKey != "inv") return;
    // A report of the rights tables that this module does not produce: nothing happens.
    const reports::ReportEntry* report = reports::findReport(panel.report.constant);
    if (report == nullptr) return;
    panel = completedCriteria(window, report->fileRule, std::move(panel), state);
    const reports::FileDecision decision = report->fileRule.choose(panel, state);
    if (const auto* refusal = std::get_if<reports::Refusal>(&decision)) return showRefusal(window, *refusal);
    const auto* choice = std::get_if<reports::FileChoice>(&decision);
    if (choice == nullptr) return;
    reports::requestHead(crpt, state, choice->file, panel.report.caption);
    reports::DatabaseLookup lookup(state);
    const reports::FamilyInput input{panel.report.constant,
                                     panel,
                                     reports::collectSharedCriteria(panel),
                                     state,
                                     lookup,
                                     reports::EngineRequest{choice->file, panel.report.caption, {}, {}}};
    applyValue(window, crpt, report->family(input));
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
