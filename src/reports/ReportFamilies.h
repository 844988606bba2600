#pragma once
// The report families: each builds the parameter fields, title pieces and selection formula of its
// reports on the engine control, after the request's shared head. A family is one function, declared in its
// own header (ValuationReports.h, ItemStockReport.h, ...); the report catalogue (ReportCatalogue.cpp) says
// which family builds which report.
#include <functional>

#include "reports/RequestContext.h"

namespace hq::reports {

using FamilyBuilder = std::function<FamilyOutcome(RequestContext&)>;
// A family as a function of its input: the request, a refusal or the report-server page.
using Family = std::function<RequestValue(const FamilyInput&)>;

}  // namespace hq::reports
