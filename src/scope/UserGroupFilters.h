#pragma once
// The user group's limits on item categories and brands, turned into ready-made conditions at each window
// load. A group without rows in the detail tables is unlimited. The load calls the three routines in the
// order they are declared; computeUserGroupFilters runs them in that order.
#include <string>
#include <string_view>

#include "state/BasHQReports.h"

namespace hq::scope {

// blnAllCategories and blnAllBrands: true when the group has no rows, or rows for every entry.
void computeGroupFlags(BasHQReports& state = module());
// strGroupCategoryFilter: set when the group has category rows, else left as it was.
void computeGroupCategoryFilter(BasHQReports& state = module());
// strBrandSqlFilter (" in (ids)") and strBrandFormulaFilter (" in ['name',...]").
void computeGroupBrandFilters(BasHQReports& state = module());

void computeUserGroupFilters(BasHQReports& state = module());

// A text as a single-quoted literal of the report formula language (a quote inside is doubled).
std::string formulaQuoted(std::string_view text);

}  // namespace hq::scope
