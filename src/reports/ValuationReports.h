#pragma once
// The inventory valuation difference (invD), the total item flow (TotItmFlow) and the inventory valuation
// summary (inv2), current or as on a date.
#include "reports/FamilyInput.h"

namespace hq::reports {

RequestValue buildValuationReport(const FamilyInput& in);

}  // namespace hq::reports
