#pragma once
// The bin card audits: every movement of a godown, a shop or the whole company in a period, and a shop's
// movements by customer.
#include "reports/FamilyInput.h"
#include "reports/RequestValue.h"

namespace hq::reports {

// inv8 and inv11.
RequestValue buildBinCardReport(const FamilyInput& in);

}  // namespace hq::reports
