/*
 * Builds the JSON view of the module state for printing, with one key per field, named as the
 * field is.
 */
#include "state/ModuleStateJson.h"

namespace hq {

// The keys come out in nlohmann::json's sorted order, not in the order written here.
nlohmann::json moduleStateJson(const BasHQReports& s) {
    // The connection shows only as "open" or "closed" and the date as its ISO text; the outside
    // components and the two windows are not included.
    return {
        {"adocon", s.adocon && s.adocon->isOpen() ? "open" : "closed"},
        {"intCompanyID", s.intCompanyID},
        {"intuserid", s.intuserid},
        {"intDepartmentID", s.intDepartmentID},
        {"ProcessDate", s.ProcessDate.toIso()},
        {"MsgBoxTitle", s.MsgBoxTitle},
        {"intUserGroupID", s.intUserGroupID},
        {"blnAllCategories", s.blnAllCategories},
        {"blnAllBrands", s.blnAllBrands},
        {"strGroupCategoryFilter", s.strGroupCategoryFilter},
        {"strBrandSqlFilter", s.strBrandSqlFilter},
        {"strBrandFormulaFilter", s.strBrandFormulaFilter},
        {"strDepartmentIDs", s.strDepartmentIDs},
        {"strShopIDs", s.strShopIDs},
        {"strGodownIDs", s.strGodownIDs},
        {"blnShopFilterApplies", s.blnShopFilterApplies},
        {"blnGodownFilterApplies", s.blnGodownFilterApplies},
        {"strCategoryCondition", s.strCategoryCondition},
        {"strCategoryFormula", s.strCategoryFormula},
        {"strCurrencyCache", s.strCurrencyCache},
        {"blnAliasEnabled", s.blnAliasEnabled},
        {"strShopAlias", s.strShopAlias},
        {"strGodownAlias", s.strGodownAlias},
        {"blnStockBalAvailable", s.blnStockBalAvailable},
    };
}

}  // namespace hq
