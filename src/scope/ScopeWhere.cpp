/*
 * Builds the WHERE clauses from the comma-separated id lists and fills them during the load's
 * scope step.
 */
#include "scope/ScopeWhere.h"

#include "scope/CategoryPopulation.h"
#include "scope/CurrencyConversion.h"
#include "scope/IdList.h"
#include "scope/LocationScope.h"

namespace hq::scope {

std::string deptWhereClause(std::string_view departmentIds) {
    const std::string ids(departmentIds);
    // A list with a comma is matched with "in", a single id with "=".
    if (hasComma(ids)) return " where departmentID in (" + ids + ")";
    return " where departmentID = " + ids;
}

std::string shopWhereClause(std::string_view shopIds, std::string_view previous) {
    const std::string ids(shopIds);
    if (hasComma(ids)) return " where shopID in (" + ids + ")";
    if (!ids.empty()) return " where shopID =" + ids;
    return std::string(previous);
}

std::string godownWhereClause(std::string_view godownIds) {
    const std::string ids(godownIds);
    if (hasComma(ids)) return " where godownid in (" + ids + ")";
    if (!ids.empty()) return " where godownid = " + ids;
    return {};
}

// With a department logged in, the lists and clauses are rebuilt department first and categories
// last, and an empty shop list keeps the shop clause the window already had.
void computeLocationScope(ScopeWhere& where, BasHQReports& state) {
    if (state.intDepartmentID != 0) {
        rateCacheAdd(state.strCurrencyCache, "D", state.intDepartmentID, state);
        computeDepartmentList(state);
        where.strDeptWhere = deptWhereClause(state.strDepartmentIDs);
        computeShopList(state);
        where.strShopWhere = shopWhereClause(state.strShopIDs, where.strShopWhere);
        computeGodownList(state);
        where.strGodownWhere = godownWhereClause(state.strGodownIDs);
        CategoryPopulation(state);
        return;
    }
    // Without a department the lists and clauses start empty, so the department clause stays empty
    // and categories are computed before shops.
    state.strShopIDs.clear();
    state.strDepartmentIDs.clear();
    state.strGodownIDs.clear();
    where = {};
    CategoryPopulation(state);
    computeShopList(state);
    where.strShopWhere = shopWhereClause(state.strShopIDs, where.strShopWhere);
    computeGodownList(state);
    where.strGodownWhere = godownWhereClause(state.strGodownIDs);
}

}  // namespace hq::scope
