#pragma once
// The bin card audits: every movement of a godown, a shop or the whole company in a period, and a shop's
// movements by customer.
#include "reports/RequestContext.h"

namespace hq::reports {

FamilyOutcome buildBinCardReport(RequestContext& request);

}  // namespace hq::reports
