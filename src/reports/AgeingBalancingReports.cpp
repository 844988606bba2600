/*
 * Builds the engine requests for the inventory age, stock balancing and purchase-versus-sales
 * reports. Each builder copies the request template in `in.start`, fills numbered parameter slots
 * with "name;value;flag" texts, and sets one selection formula. The stock balance report first
 * picks a single location road with `balanceRoad`. That road decides both the heading and location
 * parameters (slots 0 and 6) and the procedure named in the item formula, so the three helpers
 * must agree on the same `Balance` value.
 */
#include "reports/AgeingBalancingReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

// Each chosen combo appends one " And {...}" clause, so with nothing chosen the result is empty.
// Example: brand "X" and item 12 chosen give " And {spInventoryAgeAnalysis;1.Brand}='X' And
// {spInventoryAgeAnalysis;1.pbdItemID}=12".
std::string ageClauses(const criteria::CriteriaSnapshot& w) {
    const std::string field = " And {spInventoryAgeAnalysis;1.";
    std::string clauses;
    if (chosen(w, "cboBinCategory")) clauses += field + "ItemCategoryID}=" + chosenId(w, "cboBinCategory");
    if (chosen(w, "cboBrand")) clauses += field + "Brand}='" + formulaText(chosenText(w, "cboBrand")) + "'";
    if (chosen(w, "cboVendor")) clauses += field + "pbhVendorID}=" + chosenId(w, "cboVendor");
    if (chosen(w, "cboItem")) clauses += field + "pbdItemID}=" + chosenId(w, "cboItem");
    return clauses;
}

// Which balancing sheet the criteria ask for; the first that applies wins, as in the file choice.
enum class Balance { AllLocations, AllGodowns, Godown, AllShops, Shop, None };

// The order of the tests is the priority. The godown-all tick beats any shop choice, and a chosen
// godown beats the shop-all tick. Example: chkbinshopall ticked with cboBinGdn chosen gives
// Godown, not AllShops.
Balance balanceRoad(const criteria::CriteriaSnapshot& w) {
    const bool allGodowns = ticked(w, "chkbincatall"), allShops = ticked(w, "chkbinshopall");
    if (allGodowns && allShops) return Balance::AllLocations;
    if (allGodowns) return Balance::AllGodowns;
    if (chosen(w, "cboBinGdn")) return Balance::Godown;
    if (allShops) return Balance::AllShops;
    if (chosen(w, "cbobinshop")) return Balance::Shop;
    return Balance::None;
}

// Slot 0 carries the heading and slot 6 the location id, with 0 meaning every godown or every
// shop. None leaves both slots as the template has them.
void balanceHeading(EngineRequest& request, const criteria::CriteriaSnapshot& w, Balance road) {
    switch (road) {
        case Balance::AllLocations:
            request.param(0, "StrReportname;Stock Balancing All Location ;true;");
            break;
        case Balance::AllGodowns:
            request.param(0, "StrReportname;Stock Balancing All Godowns ;true;");
            request.param(6, "@intGodownID;0;True");
            break;
        case Balance::Godown:
            request.param(0, "StrReportname;Stock Balancing " + chosenText(w, "cboBinGdn") + " ;true;");
            request.param(6, "@intGodownID;" + chosenId(w, "cboBinGdn") + ";True");
            break;
        case Balance::AllShops:
            request.param(0, "StrReportname;Stock Balancing All Shops;true;");
            request.param(6, "@intShopID;0;True");
            break;
        case Balance::Shop:
            request.param(0, "StrReportname;Stock Balancing " + chosenText(w, "cbobinshop") + ";true;");
            request.param(6, "@intShopID;" + chosenId(w, "cbobinshop") + ";True");
            break;
        case Balance::None:
            break;
    }
}

// The item test names the procedure of the sheet the file choice opened.
std::string balanceSource(Balance road) {
    // None yields an empty name; the only caller asks only when the road is not None.
    switch (road) {
        case Balance::AllLocations:
            return "spStockBalancingCompanyWise";
        case Balance::AllGodowns:
        case Balance::Godown:
            return "spStockBalancingGodownWise";
        case Balance::AllShops:
        case Balance::Shop:
            return "spStockBalancingShopWise";
        case Balance::None:
            break;
    }
    return {};
}

}  // namespace

// Slot 3 gets department 0 when no department is chosen.
RequestValue buildInventoryAgeReport(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest request = in.start;
    const std::string company = std::to_string(state.intCompanyID);
    request.param(0, "StrReportname;Inventory Age Analysis;true;");
    request.param(1, "strUsername;" + in.lookup.userName() + ";true");
    request.param(2, "@intCompanyId;" + company + ";true");
    request.param(3,
                  "@intDepid;" + (chosen(w, "cboDepartment") ? chosenId(w, "cboDepartment") : "0") + ";true");
    const std::string billDate = " and {spInventoryAgeAnalysis;1.pbhBillDate} ";
    std::string formula = " {spInventoryAgeAnalysis;1.pbhCompanyID}= " + company + ageClauses(w);
    // Stock is aged on the day the report looks at: the as-on date, or the last day of the period.
    Date ageDate;
    // As-on bounds the bill date only from above. A period bounds it on both sides, and its last
    // day becomes the age date.
    if (w.option("optAson")) {
        ageDate = criteriaDate(w, "dtpInvValuation", state);
        formula += billDate + "<= " + formulaDateOf(ageDate);
    } else {
        ageDate = criteriaDate(w, "dtpBinCardTo", state);
        formula += billDate + ">= " + formulaDateOf(criteriaDate(w, "dtpBinCardFrom", state));
        formula += billDate + "<= " + formulaDateOf(ageDate);
    }
    // The same age date goes out twice: as yyyymmdd for the procedure (slot 4) and as reader text
    // for the heading (slot 5).
    request.param(4, "@strAgeDate;" + ageDate.format("yyyymmdd") + ";true");
    request.param(5, "strAgeDate;" + readerDate(ageDate) + ";true");
    request.formula(formula);
    return request;
}

RequestValue buildStockBalanceReport(const FamilyInput& in) {
    const auto& w = in.panel;
    EngineRequest request = in.start;
    const Date from = criteriaDate(w, "dtpBinCardFrom", in.state);
    const Date to = criteriaDate(w, "dtpBinCardTo", in.state);
    request.param(1, "strFromToDates;From " + readerDate(from) + " to " + readerDate(to) + ";true;");
    request.param(2, "strUsername;" + in.lookup.userName() + ";true");
    request.param(3, "@strFromDate;" + procedureDate(from) + ";True");
    request.param(4, "@strToDate;" + procedureDate(to) + ";True");
    // The procedure's active flag is always sent as 0 here.
    request.param(5, "@intActive;0;True");
    const Balance road = balanceRoad(w);
    balanceHeading(request, w, road);
    // Detailed sends type Q; any other option sends V.
    request.param(7, w.option("optDetailed") ? "strType;Q;True" : "strType;V;True");
    // The report files keep their records to the login company by this field.
    request.param(8, "intCompanyId;" + std::to_string(in.state.intCompanyID) + ";true");
    // An item narrows the records only when a location road was chosen. Example: road Shop with
    // item 42 gives "{spStockBalancingShopWise;1.ItemID}=42". Otherwise no formula is set here.
    if (chosen(w, "cboItem") && road != Balance::None)
        request.formula("{" + balanceSource(road) + ";1.ItemID}=" + chosenId(w, "cboItem"));
    return request;
}

RequestValue buildPurchaseSalesReport(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest request = in.start;
    const Date from = criteriaDate(w, "dtpBinCardFrom", state);
    const Date to = criteriaDate(w, "dtpBinCardTo", state);
    const std::string heading =
        std::string("Purchase vs Sales Itemwise") + " From " + readerDate(from) + " To " + readerDate(to);
    std::string formula;
    // When all categories are ticked the formula stays empty.
    if (!ticked(w, "chkAllItemCategory")) {
        // The item-category list leaves its ids with a closing ","; a set cannot end in one.
        std::string ids = in.criteria.categoryIds;
        while (!ids.empty() && ids.back() == ',') ids.pop_back();
        // Example: ids "3,5," become "3,5". The erase then drops the final "and " and leaves
        // "{...itemcategoryid} in [3,5] ".
        formula = "{spPurchaseandSalesItemwise;1.itemcategoryid} in [" + ids + "] and ";
        formula.erase(formula.size() - 4);
    }
    std::string departmentId, departmentName;
    // The login department wins over the department combo. With neither, slots 2 and 5 carry empty
    // values.
    if (state.intDepartmentID != 0) {
        departmentId = std::to_string(state.intDepartmentID);
        departmentName = in.lookup.departmentName(state.intDepartmentID);
    } else if (chosen(w, "cboDepartment")) {
        departmentId = chosenId(w, "cboDepartment");
        departmentName = chosenText(w, "cboDepartment");
    }
    request.param(0, "strReportName;" + heading + ";true");
    request.param(1, "strUserName;" + in.lookup.userName() + ";true");
    request.param(2, "StrDepartmentname;" + departmentName + ";true");
    request.param(3, "@strfromdate;" + procedureDate(from) + ";true");
    request.param(4, "@strTodate;" + procedureDate(to) + ";true");
    request.param(5, "@DepartmentID;" + departmentId + ";true");
    // The report file keeps its records to the login company by this field.
    request.param(6, "intCompanyId;" + std::to_string(state.intCompanyID) + ";true");
    request.formula(formula);
    return request;
}

}  // namespace hq::reports
