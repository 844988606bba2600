#pragma once
// The item-wise movement of one item at a godown or shop, and the item flow analysis of a godown, a shop
// or the whole company.
#include "reports/FamilyInput.h"
#include "reports/RequestValue.h"

namespace hq::reports {

// inv10.
RequestValue buildItemMovementReport(const FamilyInput& in);
// inv9; refuses when the period starts after it ends.
RequestValue buildItemFlowReport(const FamilyInput& in);

}  // namespace hq::reports
