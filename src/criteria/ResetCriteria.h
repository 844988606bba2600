#pragma once
// The criteria panel's neutral state: everything hidden, nothing chosen, every stock option ticked (as the
// ticks' own reactions leave them), and the four item-category lists filled afresh.
namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// Walks the window's controls in load order; assignments that change a choice run its reaction at once.
void ResetCriteriaControls(frmInventrotyReports& window);
// Refills cboBinCategory, lstHcategory, lstcategory and cboHCategory with the group's categories and
// forgets the last chosen godown and shop.
void LoadItemCategory(frmInventrotyReports& window);

}  // namespace hq::criteria
