#pragma once
// The stored-procedure reports of purchased stock's age, stock balancing per location and purchases
// against sales per item.
#include "reports/FamilyInput.h"
#include "reports/RequestValue.h"

namespace hq::reports {

RequestValue buildInventoryAgeReport(const FamilyInput& in);   // InvAge
RequestValue buildStockBalanceReport(const FamilyInput& in);   // StockBal
RequestValue buildPurchaseSalesReport(const FamilyInput& in);  // PandSItemwise

}  // namespace hq::reports
