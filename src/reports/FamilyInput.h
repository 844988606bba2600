#pragma once
// What a report family works with: the criteria snapshot, the lists every request collects, the login
// values, the lookup, and the request as the head started it.
#include <string>

#include "criteria/CriteriaSnapshot.h"
#include "reports/ReportLookup.h"
#include "reports/RequestValue.h"
#include "state/BasHQReports.h"

namespace hq::reports {

// Lists gathered from the criteria for every request; ids joined with "," and names as the lists show them.
struct SharedCriteria {
    std::string itemIds;
    std::string categoryIds;
    std::string categoryNames;
};

// What a family builds its request from: the report, the criteria as the panel held them once the file rule
// had completed them, the lists every request collects, the login values, the questions it may ask of the
// suite's tables, and the request as the head started it (the file and the report's caption).
struct FamilyInput {
    std::string reportConstant;
    const criteria::CriteriaSnapshot& panel;
    SharedCriteria criteria;
    const BasHQReports& state;
    ReportLookup& lookup;
    EngineRequest start;
};

}  // namespace hq::reports
