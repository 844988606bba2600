#pragma once
// The report families: each builds the parameter fields, title pieces and selection formula of its
// reports on the engine control, after the request's shared head.
#include <functional>
#include <string>

#include "reports/RequestContext.h"

namespace hq::reports {

using FamilyBuilder = std::function<FamilyOutcome(RequestContext&)>;

// The family of a report constant; null when none builds it (the request then ends after the file choice).
const FamilyBuilder* familyFor(const std::string& reportConstant);

}  // namespace hq::reports
