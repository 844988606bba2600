#pragma once
// Stock by expiry date: one shop's or one godown's batches expiring in a period (parameters only), and the
// items expiring in a period across shops and godowns (a selection formula on the expiry view).
#include "reports/RequestContext.h"

namespace hq::reports {

// ShopExpWise and GodownExpWise.
FamilyOutcome buildLocationExpiryReport(RequestContext& request);
// ITEMEXPIRY; refuses with a message when neither a location nor one of the all-boxes says where to look.
FamilyOutcome buildItemExpiryReport(RequestContext& request);

}  // namespace hq::reports
