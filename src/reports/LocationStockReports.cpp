#include "reports/LocationStockReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/StockReportTexts.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

// The chosen entry's id, or "0" for every entry.
std::string idOrZero(const frmInventrotyReports& w, std::string_view combo) {
    return chosen(w, combo) ? chosenId(w, combo) : "0";
}

}  // namespace

FamilyOutcome buildBinLocationReport(RequestContext& request) {
    const auto& w = request.window;
    const bool shop = request.reportConstant == "shoplocwise";
    setSlot(request, 8, "strDepartmentName;" + workedDepartmentName(request.state) + ";true");
    setSlot(request, 0,
            shop ? "StrReportName;Shop Location Wise Stock;true;"
                 : "StrReportName;Godown Location Wise Stock;true;");
    setSlot(request, 1, "strusername;" + freshUserName(request.state, "ausers") + ";true");
    setSlot(request, 2,
            shop ? "@intShopId;" + chosenId(w, "cbobinshop") + ";True"
                 : "@intGodownId;" + chosenId(w, "cboBinGdn") + ";True");
    setSlot(request, 3, "@intLocationId;" + idOrZero(w, "cbonewlocation") + ";True");
    setSlot(request, 4, "@strItemCategoryIds;;True");
    setSlot(request, 5, "@strBrandName;;True");
    setSlot(request, 6, "@OpeningStockYesNO;0;True");
    setSlot(request, 7, "@NegativeStockYesNo;0;True");
    setSlot(request, 9, "@intItemId;" + idOrZero(w, "cboItem") + ";True");
    return FamilyOutcome::RunReport;
}

FamilyOutcome buildCompanyLocationReport(RequestContext& request) {
    const auto& w = request.window;
    setSlot(request, 0, "StrReportname;Location Wise Stock ;true;");
    setSlot(request, 1, "strUsername;" + freshUserName(request.state) + ";true");
    std::string formula = "{vwCompanyTotalStock.companyId} = " + std::to_string(request.state.intCompanyID);
    if (chosen(w, "cboBranded"))
        formula += " And {vwCompanyTotalStock.Brand}='" + formulaText(chosenText(w, "cboBranded")) + "'";
    if (!request.criteria.categoryIds.empty())
        formula += " And {vwCompanyTotalStock.ItemCategoryID} in [" + request.criteria.categoryIds + "]";
    else
        formula += " ";
    // A department login, or a group kept to some shops or godowns, sees the stock of its own places only.
    const auto& state = request.state;
    if (state.intDepartmentID != 0 || state.blnShopFilterApplies || state.blnGodownFilterApplies)
        formula += "And (({vwCompanyTotalStock.LocationType}='S' and {vwCompanyTotalStock.LocationID} in [" +
                   state.strShopIDs +
                   "]) or ({vwCompanyTotalStock.LocationType}='G' and "
                   "{vwCompanyTotalStock.LocationID} in [" +
                   state.strGodownIDs + "]))";
    request.crpt.SelectionFormula(formula);
    return FamilyOutcome::RunReport;
}

}  // namespace hq::reports
