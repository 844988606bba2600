/*
 * Counts the user group's rows in its category and brand detail tables and turns them into flags
 * and ready-made SQL and formula conditions held in the module state. Each count goes through
 * countRows on the load's data-access component, while the brand names come from a result set on
 * the host's connection.
 */
#include "scope/UserGroupFilters.h"

#include "platform/db/Connection.h"
#include "platform/db/QuotedText.h"
#include "scope/IdList.h"
#include "scope/ScopeAccess.h"

namespace hq::scope {
namespace {

std::string groupId(const BasHQReports& state) {
    return std::to_string(state.intUserGroupID);
}

// A group sees everything when it has no rows at all or a row for every entry of the master.
bool seesAll(std::int64_t masterCount, std::int64_t groupCount) {
    // With 12 brands and 12 group rows, or with 0 group rows, the group sees all; with 5 rows it
    // does not.
    return groupCount == 0 || masterCount == groupCount;
}

}  // namespace

void computeGroupFlags(BasHQReports& state) {
    const std::string id = groupId(state);
    const auto categories = countRows(state, "aItemCategory", "Count(*)");
    const auto groupCategories =
        countRows(state, "aUserGroupItemCategoryDetails where UserGroupID= " + id, "Count(*)");
    state.blnAllCategories = seesAll(categories, groupCategories);

    const auto brands = countRows(state, "aBrandMaster", "Count(*)");
    const auto groupBrands = countRows(state, "aUserGroupBrandDetails where UserGroupID= " + id, "Count(*)");
    state.blnAllBrands = seesAll(brands, groupBrands);
}

void computeGroupCategoryFilter(BasHQReports& state) {
    const std::string id = groupId(state);
    if (countRows(state, "AuserGroupItemCategoryDetails where UserGroupID=" + id, "Count(*)") != 0)
        state.strGroupCategoryFilter =
            " in ( select ItemcategoryId from AuserGroupItemCategoryDetails where UserGroupID=" + id + ")";
}

void computeGroupBrandFilters(BasHQReports& state) {
    const std::string id = groupId(state);
    // Without group brand rows every brand of the master is read.
    std::string query = "Select BrandId ,BrandName from aBrandMaster";
    if (countRows(state, "AuserGroupBrandDetails where UserGroupID=" + id, "Count(*)") != 0)
        query +=
            " where BrandID in  ( select BrandID from AuserGroupBrandDetails where UserGroupID=" + id + ")";

    std::string ids;
    std::string names;
    auto rs = connection(state).execute(query);
    for (; !rs->eof(); rs->moveNext()) {
        appendId(ids, rs->field("BrandID"));
        // Names are comma-separated, with no comma before the first.
        if (!names.empty()) names += ",";
        names += formulaQuoted(rs->field("BrandName").toString());
    }
    // When no brands are read, the conditions become " in (0)" and " in ['None']", so both keep a
    // list to test against.
    if (ids.empty()) ids = "0";
    if (names.empty()) names = "'None'";
    state.strBrandSqlFilter = " in (" + ids + ")";
    state.strBrandFormulaFilter = " in [" + names + "]";
}

void computeUserGroupFilters(BasHQReports& state) {
    computeGroupFlags(state);
    computeGroupCategoryFilter(state);
    computeGroupBrandFilters(state);
}

// For O'Neil this gives 'O''Neil'.
std::string formulaQuoted(std::string_view text) {
    return "'" + db::doubledQuotes(text) + "'";
}

}  // namespace hq::scope
