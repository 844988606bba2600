#pragma once
// The stored-procedure reports of purchased stock's age, stock balancing per location and purchases
// against sales per item.
#include "reports/RequestContext.h"

namespace hq::reports {

FamilyOutcome buildInventoryAgeReport(RequestContext& request);   // InvAge
FamilyOutcome buildStockBalanceReport(RequestContext& request);   // StockBal
FamilyOutcome buildPurchaseSalesReport(RequestContext& request);  // PandSItemwise

}  // namespace hq::reports
