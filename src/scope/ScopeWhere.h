#pragma once
// The window's WHERE clauses over the location scope, and the scope step of its load that computes the
// id lists and these clauses together. Each clause is empty or begins with a blank.
#include <string>
#include <string_view>

#include "state/BasHQReports.h"

namespace hq::scope {

struct ScopeWhere {
    std::string strDeptWhere;
    std::string strShopWhere;
    std::string strGodownWhere;
};

std::string deptWhereClause(std::string_view departmentIds);
// An empty id list leaves the previous clause in place.
std::string shopWhereClause(std::string_view shopIds, std::string_view previous);
std::string godownWhereClause(std::string_view godownIds);

// The load's scope step: department, shop, godown and category scope in the load's order (the department's
// currency joins the rate cache first when a department is logged in). The window's clauses are updated in
// place, so a failing step leaves the clauses of the steps before it set, as the load's other fields are.
void computeLocationScope(ScopeWhere& where, BasHQReports& state = module());

}  // namespace hq::scope
