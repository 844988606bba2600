/*
 * Builds the engine request for three inventory reports, chosen by the report constant: the
 * valuation difference, the total item flow and the valuation summary. buildValuationReport copies
 * the starting request, wraps it with the input in a FamilyWriter, and hands it to one builder.
 * That builder fills numbered parameters and a record formula from the panel's pickers and the
 * module state. The summary writes zero defaults into the shop and godown slots before its formula
 * builder runs, because the current and as-on builders overwrite those slots when a location is
 * chosen.
 */
#include "reports/ValuationReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/ListFamilySupport.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

const Date& pickerDate(const criteria::CriteriaSnapshot& w, std::string_view name) {
    return w.shownDate(name);
}

void valuationDifference(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const Date& from = pickerDate(w, "dtpBinCardFrom");
    const Date& to = pickerDate(w, "dtpBinCardTo");
    out.param(
        0, "strFromToDate;From " + from.format("dd/mm/yyyy") + " to " + to.format("dd/mm/yyyy") + ";true;");
    out.param(1, "strReportName;Inventory Valuation Difference(Negative Stock);true");
    // The report file keeps its records to the login company by this field.
    out.param(2, "intCompanyId;" + std::to_string(out.in.state.intCompanyID) + ";true");
    // Both bounds are inclusive, so one day asked for is one day reported; the blanks stay as built.
    out.formula(" {vwCostingDifference.chCostingDate} >= date(" + from.format("yyyy, mm, dd") + ") and " +
                " {vwCostingDifference.chCostingDate} <= date(" + to.format("yyyy, mm, dd") + ") ");
}

// Fills parameters 0 to 11. When nothing is chosen, the item parameter falls back to 0 and the
// shop and godown parameters fall back to the user's scope lists.
void totalItemFlow(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    const Date& from = pickerDate(w, "dtpBinCardFrom");
    const Date& to = pickerDate(w, "dtpBinCardTo");
    out.param(0, "strReportName;Total Item Flow;true");
    out.param(
        1, "strFromToDates;From " + from.format("dd/mm/yyyy") + " To " + to.format("dd/mm/yyyy") + ";true");
    out.param(2, "strUserName;" + w.userName + ";true");
    out.param(3, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";true");
    out.param(4, "@strCategoryId;" + chosenId(w, "cboBinCategory") + ";True");
    out.param(5,
              "@intItemID;" + (chosen(w, "cboItem") ? chosenId(w, "cboItem") : std::string("0")) + ";True");
    // The brand parameter is always sent empty.
    out.param(6, "@strBrandID;;True");
    out.param(7, "@strFromDate;" + from.format("yyyymmdd") + ";true");
    out.param(8, "@strToDate;" + to.format("yyyymmdd") + ";true");
    out.param(9, "@strShopId;" + (chosen(w, "cbobinshop") ? chosenId(w, "cbobinshop") : state.strShopIDs) +
                     ";True");
    out.param(10, "@strGodownId;" + (chosen(w, "cboBinGdn") ? chosenId(w, "cboBinGdn") : state.strGodownIDs) +
                      ";True");
    // An empty scope list leaves that kind of location open in every company: the report file keeps its
    // records to the login company by this field.
    out.param(11, "intCompanyId;" + std::to_string(state.intCompanyID) + ";true");
    // The procedure reads every item; the box asks for the active ones only.
    if (ticked(w, "chkbinactive")) out.formula("{spTotalItemFlow;1.Active} = 1");
}

// A chosen godown names the report ahead of a chosen shop, and at most one of the two is added;
// distributor and brand follow. Example: godown G1 and brand B1 give "Inventory Valuation Summary
// - G1 - B1".
std::string summaryName(const criteria::CriteriaSnapshot& w) {
    std::string name = "Inventory Valuation Summary";
    if (chosen(w, "cboGodown"))
        name += " - " + chosenText(w, "cboGodown");
    else if (chosen(w, "cboinvshop"))
        name += " - " + chosenText(w, "cboinvshop");
    if (chosen(w, "cbodistributor")) name += " - " + chosenText(w, "cbodistributor");
    if (chosen(w, "cboBranded")) name += " - " + chosenText(w, "cboBranded");
    return name;
}

// The current valuation, read through the stock positions of today.
std::string currentValuation(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    const std::string brand = formulaText(trimmed(chosenText(w, "cboBranded")));
    // With a brand chosen, the records must match it exactly. Otherwise a group limited to some
    // brands adds its own brand filter, and a group with all brands adds nothing.
    std::string brandPart;
    if (chosen(w, "cboBranded"))
        brandPart = " and {sptotalinventory;1.brand} = '" + brand + "'";
    else if (!state.blnAllBrands)
        brandPart = " and {sptotalinventory;1.brand} " + state.strBrandFormulaFilter;
    const std::string distributorPart =
        chosen(w, "cbodistributor") ? " and {sptotalinventory;1.did} = " + chosenId(w, "cbodistributor") : "";
    // These overwrite the zero defaults that valuationSummary wrote into slots 5 and 6, so a
    // location reaches the procedure only when one is chosen.
    if (chosen(w, "cboGodown")) out.param(6, "@intGodownId;" + chosenId(w, "cboGodown") + ";True");
    if (chosen(w, "cboinvshop")) out.param(5, "@intShopId;" + chosenId(w, "cboinvshop") + ";True");
    // The first case that holds decides. Selected categories keep the brand and distributor parts,
    // a chosen brand keeps the distributor part, a distributor alone stands alone, and with none
    // of them the formula is empty.
    if (anySelected(w, "lstHcategory"))
        return " {sptotalinventory;1.ItemCategoryID}  in [" + out.in.criteria.categoryIds + "]" + brandPart +
               distributorPart;
    if (chosen(w, "cboBranded")) return " {sptotalinventory;1.Brand}  ='" + brand + "'" + distributorPart;
    if (chosen(w, "cbodistributor"))
        return " {sptotalinventory;1.did}  =" + trimmed(chosenId(w, "cbodistributor"));
    return {};
}

// Both location slots and the date are always written here, with 0 for a shop or godown that is
// not chosen.
std::string valuationAsOn(const FamilyWriter& out, const Date& onDate) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    std::string brandPart;
    if (chosen(w, "cboBranded"))
        brandPart = " and {spInventoryValueAsOnDate;1.brand}='" +
                    formulaText(trimmed(chosenText(w, "cboBranded"))) + "'";
    else if (!state.blnAllBrands)
        brandPart = " and {spInventoryValueAsOnDate;1.brand} " + state.strBrandFormulaFilter;
    const std::string distributorPart =
        chosen(w, "cbodistributor")
            ? " and {spInventoryValueAsOnDate;1.did} = " + chosenId(w, "cbodistributor")
            : "";
    out.param(5, "@intShopId;" + (chosen(w, "cboinvshop") ? chosenId(w, "cboinvshop") : std::string("0")) +
                     ";True");
    out.param(6, "@intGodownId;" + (chosen(w, "cboGodown") ? chosenId(w, "cboGodown") : std::string("0")) +
                     ";True");
    out.param(9, "@strOnDate;" + onDate.format("yyyymmdd") + ";true");
    if (anySelected(w, "lstHcategory"))
        return " {spInventoryValueAsOnDate;1.ItemCategoryID}  in [" + out.in.criteria.categoryIds + "]" +
               brandPart + distributorPart;
    // A group restricted to some categories uses the category formula from the module state,
    // followed by any brand and distributor parts.
    if (!state.blnAllCategories)
        return " {spInventoryValueAsOnDate;1.ItemCategoryID} " + state.strCategoryFormula + " " + brandPart +
               distributorPart;
    // No category narrows the valuation, but a brand or distributor (chosen, or the group's brands) still
    // does: the heading names them, so the records must keep to them.
    const std::string rest = brandPart + distributorPart;
    // Each part begins with " and ", which cannot lead a formula. Example: " and
    // {spInventoryValueAsOnDate;1.brand}='X' and {spInventoryValueAsOnDate;1.did} = 4" loses its
    // first five characters and starts at the brand field.
    return rest.empty() ? rest : rest.substr(std::string_view(" and ").size());
}

void valuationSummary(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    // An empty valuation picker selects the current valuation, and the heading then shows the
    // business date.
    const auto onDate = w.date("dtpInvValuation");
    out.param(0, "strReportName;" + summaryName(w) + ";true");
    out.param(1, "strDate;" + onDate.value_or(state.ProcessDate).format("dd/mm/yyyy") + ";true");
    out.param(2, "UserName;" + w.userName + ";true");
    out.param(3, "@intCompanyId;" + std::to_string(state.intCompanyID) + ";True");
    out.param(4, "@intDepartmentId;" + std::to_string(state.intDepartmentID) + ";True");
    out.param(5, "@intShopId;0;True");
    out.param(6, "@intGodownId;0;True");
    out.param(8, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";True");
    // Kind 2 applies inside a department and kind 6 at the head office; in currencySymbol's
    // numbering these are the department and the inventory account.
    out.param(7, displayCurrencyOfKind(state.intDepartmentID != 0 ? 2 : 6, state, out.in.lookup));
    // The values are the inventory's; a department reads them in its own currency, as the symbol says.
    out.param(10, exchangeRateText(state, out.in.lookup));
    const std::string formula = onDate ? valuationAsOn(out, *onDate) : currentValuation(out);
    // Trimming removes the blanks that the builders leave at the ends, such as the one before the
    // category field.
    out.formula(trimmed(formula));
}

}  // namespace

// Any constant other than invD and TotItmFlow builds the summary. The builders write into a copy
// of the starting request, and that copy is returned.
RequestValue buildValuationReport(const FamilyInput& in) {
    EngineRequest request = in.start;
    const FamilyWriter out{in, request};
    if (in.reportConstant == "invD")
        valuationDifference(out);
    else if (in.reportConstant == "TotItmFlow")
        totalItemFlow(out);
    else
        valuationSummary(out);
    return request;
}

}  // namespace hq::reports
