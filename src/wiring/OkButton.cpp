// The OK button of every report window: the criteria checks, then the request for a report of the
// inventory group. It lives with report generation so that the criteria code never reaches up to it.
#include "criteria/CriteriaValidation.h"
#include "platform/desktop/Desktop.h"
#include "reports/ReportRequest.h"
#include "state/LogError.h"
#include "window/WindowHooks.h"
#include "window/frmInventrotyReports.h"

namespace hq::wiring {
namespace {

bool isInventoryReportNode(const frmInventrotyReports& w) {
    // With no node selected OK has no report to make: a normal press, not a fault.
    const auto& tvw = w.tree();
    const forms::TreeNode* node = tvw.selectedNode();
    const forms::TreeNode* parent = node && !node->parent.empty() ? tvw.find(node->parent) : nullptr;
    return parent && parent->key == "inv";
}

void cmdOk_Click(frmInventrotyReports& w) {
    try {
        if (criteria::validateCriteria(w) && isInventoryReportNode(w)) GenerateReport(w);
    } catch (...) {
        logCurrentError(w.name(), "cmdok_Click ", "N/A", true);
    }
    // Also when the selected node is no inventory report: the hourglass must not outlive the press.
    desktop::current().setMousePointer(desktop::MousePointer::Default);
}

void wireOkButton(frmInventrotyReports& w) {
    w.button("cmdOk").on.click = [&w] { cmdOk_Click(w); };
}

const WindowWiringRegistrar okButton("reports.ok", &wireOkButton);

}  // namespace
}  // namespace hq::wiring
