#pragma once
// The department, shop and godown ids a user may report on: the login department with its
// sub-departments (or the whole company at head office), cut to the user group's shop and godown rights.
#include "state/BasHQReports.h"

namespace hq::scope {

// strDepartmentIDs from spGetAllSubDepartments; a Null answer leaves the list as it was.
void computeDepartmentList(BasHQReports& state = module());
// strShopIDs ("0" when no shop qualifies) and blnShopFilterApplies.
void computeShopList(BasHQReports& state = module());
// strGodownIDs ("0" when no godown qualifies) and blnGodownFilterApplies.
void computeGodownList(BasHQReports& state = module());

}  // namespace hq::scope
