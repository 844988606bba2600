/*
 * Builds the location-wise stock requests. buildBinLocationReport fills the procedure's parameters
 * for one shop or godown, leaving location and item at 0 when they are not chosen.
 * buildCompanyLocationReport filters the company's total stock view by formula on company, brand
 * and categories, and for restricted logins on their own shops and godowns.
 */
#include "reports/LocationStockReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

// The chosen entry's id, or "0" for every entry.
std::string idOrZero(const criteria::CriteriaSnapshot& w, std::string_view combo) {
    return chosen(w, combo) ? chosenId(w, combo) : "0";
}

}  // namespace

RequestValue buildBinLocationReport(const FamilyInput& in) {
    const auto& w = in.panel;
    EngineRequest out = in.start;
    // Any constant other than shoplocwise takes the godown form.
    const bool shop = in.reportConstant == "shoplocwise";
    out.param(8, "strDepartmentName;" + workedDepartmentName(in.state, in.lookup) + ";true");
    out.param(0, shop ? "StrReportName;Shop Location Wise Stock;true;"
                      : "StrReportName;Godown Location Wise Stock;true;");
    out.param(1, "strusername;" + in.lookup.userName() + ";true");
    out.param(2, shop ? "@intShopId;" + chosenId(w, "cbobinshop") + ";True"
                      : "@intGodownId;" + chosenId(w, "cboBinGdn") + ";True");
    out.param(3, "@intLocationId;" + idOrZero(w, "cbonewlocation") + ";True");
    // Categories and brand stay empty and opening and negative stock stay 0, so none of them
    // narrows the procedure.
    out.param(4, "@strItemCategoryIds;;True");
    out.param(5, "@strBrandName;;True");
    out.param(6, "@OpeningStockYesNO;0;True");
    out.param(7, "@NegativeStockYesNo;0;True");
    out.param(9, "@intItemId;" + idOrZero(w, "cboItem") + ";True");
    return out;
}

RequestValue buildCompanyLocationReport(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest out = in.start;
    out.param(0, "StrReportname;Location Wise Stock ;true;");
    out.param(1, "strUsername;" + in.lookup.userName() + ";true");
    // Company 3, categories 1,2, no brand and no restriction give "{vwCompanyTotalStock.companyId}
    // = 3 And {vwCompanyTotalStock.ItemCategoryID} in [1,2]".
    std::string formula = "{vwCompanyTotalStock.companyId} = " + std::to_string(state.intCompanyID);
    if (chosen(w, "cboBranded"))
        formula += " And {vwCompanyTotalStock.Brand}='" + formulaText(chosenText(w, "cboBranded")) + "'";
    // Without categories a space is added instead, so the location clause's leading "And" still
    // has a separator.
    if (!in.criteria.categoryIds.empty())
        formula += " And {vwCompanyTotalStock.ItemCategoryID} in [" + in.criteria.categoryIds + "]";
    else
        formula += " ";
    // A department login, or a group kept to some shops or godowns, sees the stock of its own places only.
    if (state.intDepartmentID != 0 || state.blnShopFilterApplies || state.blnGodownFilterApplies)
        formula += "And (({vwCompanyTotalStock.LocationType}='S' and {vwCompanyTotalStock.LocationID} in [" +
                   state.strShopIDs +
                   "]) or ({vwCompanyTotalStock.LocationType}='G' and "
                   "{vwCompanyTotalStock.LocationID} in [" +
                   state.strGodownIDs + "]))";
    out.formula(formula);
    return out;
}

}  // namespace hq::reports
