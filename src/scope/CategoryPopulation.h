#pragma once
// The item categories carried by the locations in scope (every category at head office), cut to the
// user group's categories: strCategoryCondition for SQL, strCategoryFormula for report formulas. Both stay
// empty when no category qualifies, which leaves the lists that use them unrestricted.
#include <string>

#include "state/BasHQReports.h"

namespace hq::scope {

void CategoryPopulation(BasHQReports& state = module());

// The query CategoryPopulation runs for the given state.
std::string categoryPopulationQuery(const BasHQReports& state);

}  // namespace hq::scope
