#pragma once
// The godown price list (ItmPriceGdn), the discount list (inv1) and the item price list (inv3).
#include "reports/FamilyInput.h"

namespace hq::reports {

RequestValue buildPriceListReport(const FamilyInput& in);

}  // namespace hq::reports
