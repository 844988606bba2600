#pragma once
// The report families: each returns the request of its reports (parameter fields, title pieces, selection
// formula), a refusal or the report-server page, from the criteria snapshot and the login values. A family
// is one function, declared in its own header (ValuationReports.h, ItemStockReport.h, ...); the report
// catalogue (ReportCatalogue.cpp) says which family builds which report.
#include <functional>

#include "reports/FamilyInput.h"

namespace hq::reports {

using Family = std::function<RequestValue(const FamilyInput&)>;

}  // namespace hq::reports
