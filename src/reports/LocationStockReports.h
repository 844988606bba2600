#pragma once
// Stock by storage location: inside one shop or one godown (parameters only, the procedure does the
// filtering) and across the company's locations.
#include "reports/RequestContext.h"

namespace hq::reports {

// shoplocwise and Godownlocwise.
FamilyOutcome buildBinLocationReport(RequestContext& request);
// LocStock.
FamilyOutcome buildCompanyLocationReport(RequestContext& request);

}  // namespace hq::reports
