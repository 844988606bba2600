#pragma once
// OK's checks: criteria that are incomplete or contradictory are refused with a message, and the focus goes
// to the control to correct; criteria that pass get their last adjustments (the category "All" box, the
// location caption) before the report is generated.
#include <string>

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// The report's own combo checks: typed texts that match no entry (inv2), the shop and as-on date of the
// stock-out forecast. False after a refusal.
bool fnIsValid(frmInventrotyReports& w);
// A shown location chooser whose typed text names none of its entries is refused, naming the chooser, with
// the focus put there (TypedLocation.cpp).
bool typedLocationsValid(frmInventrotyReports& w);

// All checks and adjustments of OK, in order; true when the report may be generated. A refusal has shown its
// message and moved the focus; the pointer is left as it was before OK, the hourglass when it passes.
bool validateCriteria(frmInventrotyReports& w);

// The location the report is about, for its title: the chosen shop or godown of the bin-card block at a
// head-office login, else the login's department. Set by validateCriteria.
const std::string& locationCaption(const frmInventrotyReports& w);

// The scope checks of OK (ScopeChecks.cpp): a user group limited to particular shops or godowns must name
// one. False after a refusal.
bool passesScopeChecks(frmInventrotyReports& w);
// Shows a criteria message (information icon, the login's title) and puts the focus in the control.
void refuse(frmInventrotyReports& w, const std::string& message, const char* focus);

}  // namespace hq::criteria
