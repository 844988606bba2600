#pragma once
// Items out of stock (inv6), items in stock and issued with their serial numbers (serialitemstock,
// serialitemissuestock) and the items sold to customers (itemSaleCust).
#include "reports/FamilyInput.h"

namespace hq::reports {

RequestValue buildStockOutReport(const FamilyInput& in);

}  // namespace hq::reports
