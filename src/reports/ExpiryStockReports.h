#pragma once
// Stock by expiry date: one shop's or one godown's batches expiring in a period (parameters only), and the
// items expiring in a period across shops and godowns (a selection formula on the expiry view).
#include "reports/FamilyInput.h"
#include "reports/RequestValue.h"

namespace hq::reports {

// ShopExpWise and GodownExpWise.
RequestValue buildLocationExpiryReport(const FamilyInput& in);
// ITEMEXPIRY; refuses with a message when neither a location nor one of the all-boxes says where to look.
RequestValue buildItemExpiryReport(const FamilyInput& in);

}  // namespace hq::reports
