#pragma once
// The item details list (inv4: company, categories, shop or godown, active or inactive items, or the code
// and description layout) and the stock differences still to be booked (inv5).
#include "reports/FamilyInput.h"

namespace hq::reports {

RequestValue buildItemDetailsReport(const FamilyInput& in);

}  // namespace hq::reports
