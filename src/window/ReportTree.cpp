// The report tree: the inventory reports the user may run in the company, grouped, and what a click on a
// node does to the criteria panel.
#include "platform/desktop/Desktop.h"
#include "scope/IdList.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/EnterToTab.h"
#include "window/ReportTreeSql.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

// These are image indices in the tree's image list. Report nodes are added with both, and collapse
// and expand switch a node's images between them.
constexpr int kImageNormal = 1;
constexpr int kImageOpen = 2;

}  // namespace

// Builds two levels below a bold root: one query for the groups the user has rights in, then one
// query per group for its reports. Group keys come from RepConstant and report keys from
// Reportconst. These keys are what the node-click and key-press handlers test, e.g. a report whose
// group key is inv. An error part-way is logged and leaves the nodes added so far.
void frmInventrotyReports::SetRootNodes() {
    try {
        auto& state = module();
        auto& tvw = tree();
        tvw.add("", "REPORT", "Reports", kImageNormal);
        tvw.setBold("REPORT", true);

        auto& con = *moduleConnection();
        auto groups =
            con.execute(window::reportGroupsSql(state.intuserid, state.intCompanyID), db::CursorType::Keyset);
        for (; !groups->eof(); groups->moveNext()) {
            const std::string groupKey = groups->field("RepConstant").toString();
            tvw.add("REPORT", groupKey, groups->field("RepDetailName").toString(), kImageNormal);
            // The detail id is turned into text because it goes into the next query's SQL.
            const std::string detailId = scope::idText(groups->field("RepDetailId"));
            auto reports = con.execute(
                window::groupReportsSql(state.intuserid, state.intCompanyID, detailId, state.blnAliasEnabled,
                                        state.strShopAlias, state.strGodownAlias),
                db::CursorType::Keyset);
            for (; !reports->eof(); reports->moveNext())
                tvw.add(groupKey, reports->field("Reportconst").toString(),
                        reports->field("ReportName").toString(), kImageNormal, kImageOpen);
        }
    } catch (...) {
        logCurrentError(name(), "SetRootNodes");
    }
}

void frmInventrotyReports::tvwReport_Collapse(const std::string& key) {
    try {
        tree().setImage(key, kImageNormal);
    } catch (...) {
        logCurrentError(name(), "tvwReport_Collapse");
    }
}

void frmInventrotyReports::tvwReport_Expand(const std::string& key) {
    try {
        tree().setExpandedImage(key, kImageOpen);
    } catch (...) {
        logCurrentError(name(), "tvwReport_Expand");
    }
}

void frmInventrotyReports::tvwReport_KeyPress(int& keyAscii) {
    try {
        auto& tvw = tree();
        const forms::TreeNode* node = tvw.selectedNode();
        if (!node) return;
        const forms::TreeNode* parent = tvw.parentOf(node->key);
        // Enter on a report node of the inv, sale or oth group is turned into a Tab by EnterToTab,
        // moving into the criteria; on any other node the key is left alone.
        if (parent && (parent->key == "inv" || parent->key == "sale" || parent->key == "oth"))
            EnterToTab(keyAscii);
    } catch (...) {
        logCurrentError(name(), "tvwReport_KeyPress");
    }
}

}  // namespace hq
