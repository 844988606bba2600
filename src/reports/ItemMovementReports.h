#pragma once
// The item-wise movement of one item at a godown or shop, and the item flow analysis of a godown, a shop
// or the whole company.
#include "reports/RequestContext.h"

namespace hq::reports {

FamilyOutcome buildItemMovementReport(RequestContext& request);
FamilyOutcome buildItemFlowReport(RequestContext& request);

}  // namespace hq::reports
