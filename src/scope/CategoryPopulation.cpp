/*
 * Collects the item category ids for the user's scope with one query and stores them in the module
 * state in two bracket forms. The SQL form uses round brackets and the report-formula form uses
 * square ones.
 */
#include "scope/CategoryPopulation.h"

#include "platform/db/Connection.h"
#include "scope/IdList.h"
#include "scope/ScopeAccess.h"

namespace hq::scope {

std::string categoryPopulationQuery(const BasHQReports& state) {
    std::string query;
    // Inside a department, the categories come from the shops and godowns in scope, joined by a
    // union inside a derived table named s; distinct removes repeats.
    if (state.intDepartmentID > 0) {
        const std::string company = std::to_string(state.intCompanyID);
        query = "Select distinct ItemCategoryId";
        query += " from (Select Itemcategoryid";
        query += " from  ashops s, ashopItemCategory i ";
        query += " where s.shopid = i.shopid";
        // An empty shop or godown list drops the IN clause, so every location of the login company
        // counts.
        if (!state.strShopIDs.empty()) query += " and s.ShopId IN ( " + state.strShopIDs + ")";
        query += " and s.CompanyID = " + company;
        query += " union all";
        query += " Select categoryid Itemcategoryid ";
        query += " from  aGodown g, aGodownItemCategory i ";
        query += " where g.Godownid = i.godownid";
        if (!state.strGodownIDs.empty()) query += " and g.GodownId IN (" + state.strGodownIDs + ")";
        query += " and g.CompanyID = " + company + ") s";
    } else {
        query = "Select ItemCategoryID from aItemCategory";
    }
    // Inside a department the condition lands on the derived table; at the head office it lands on
    // aItemCategory.
    if (!state.strGroupCategoryFilter.empty())
        query += " where ItemCategoryID " + state.strGroupCategoryFilter;
    return query;
}

void CategoryPopulation(BasHQReports& state) {
    std::string list;
    auto rs = connection(state).execute(categoryPopulationQuery(state));
    // appendId skips Null ids and raises an HqError for an id that is not whole.
    for (; !rs->eof(); rs->moveNext()) appendId(list, rs->field("itemcategoryid"));
    state.strCategoryCondition.clear();
    state.strCategoryFormula = list;
    // Example: ids 3 and 7 give " in [3,7]" for formulas and " in (3,7)" for SQL. With no rows,
    // both stay empty.
    if (!list.empty()) {
        state.strCategoryFormula = " in [" + list + "]";
        state.strCategoryCondition = " in (" + list + ")";
    }
}

}  // namespace hq::scope
