/*
 * Builds engine requests for the expiry stock reports. The shop and godown reports take a period
 * and one location and pass them as numbered parameters to the report's procedure. The item expiry
 * report instead builds a selection formula over the expiry view from the login department, the
 * location choices, the category list and the period, and refuses when no location is given. Each
 * builder starts from the request the head prepared and returns it by value.
 */
#include "reports/ExpiryStockReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

// An opening field reference on the expiry view; each use adds the field name and the closing
// brace, so kView + "shopid}" reads {vwExpiryItemDetails.shopid}.
constexpr const char* kView = "{vwExpiryItemDetails.";

// The dates go out twice: as reader text inside the heading's condition, and as procedure dates
// for the procedure's lower and upper expiry bounds.
void shopExpiry(EngineRequest& request, const FamilyInput& in, const Date& from, const Date& to) {
    const std::string department = workedDepartmentName(in.state, in.lookup);
    request.param(8, "strDepartmentName;" + department + ";true");
    request.param(0, "strReportName;Shop Expiry Wise Stock;true;");
    request.param(1, "strcondition;From " + readerDate(from) + " To " + readerDate(to) + ";true;");
    request.param(2, "strUserName;" + in.lookup.userName() + ";true;");
    request.param(3, "expcurrdate;Date(" + in.state.ProcessDate.format("yyyy, mm, dd") + ");true");
    request.param(4, "@intshopid;" + chosenId(in.panel, "cbobinshop") + ";true");
    request.param(5, "@dtExpiryDate;" + procedureDate(from) + ";True");
    request.param(6, "@dtExpiryDateTo;" + procedureDate(to) + ";True");
    request.param(7, "strDepartmentName;" + department + ";true");
    // Slot 8 is written a second time: the item parameter replaces the department name there.
    request.param(8, "@intItemId;0;True");
    request.param(9, "@OpeningStockYesNO;0;True");
    request.param(10, "@NegativeStockYesNo;0;True");
}

// Sends the same procedure parameters as the shop report, each one slot earlier, with empty brand
// and category filters added in slots 10 and 11.
void godownExpiry(EngineRequest& request, const FamilyInput& in, const Date& from, const Date& to) {
    request.param(0, "StrReportname;Godown Expiry Wise Stock;true;");
    request.param(1, "strcondition;From " + readerDate(from) + " to " + readerDate(to) + ";true;");
    request.param(2, "strUsername;" + in.lookup.userName() + ";true");
    request.param(3, "@intGodownId;" + chosenId(in.panel, "cboBinGdn") + ";True");
    request.param(4, "@dtExpiryDate;" + procedureDate(from) + ";True");
    request.param(5, "@dtExpiryDateTo;" + procedureDate(to) + ";True");
    request.param(6, "strDepartmentName;" + workedDepartmentName(in.state, in.lookup) + ";true");
    request.param(7, "@intItemId;0;True");
    request.param(8, "@OpeningStockYesNO;0;True");
    request.param(9, "@NegativeStockYesNo;0;True");
    request.param(10, "@strBrand;;True");
    request.param(11, "@strCategoryIds;;True");
}

// The location part of the expiry condition, with the heading's location piece; false when nothing says
// where to look.
bool locationClause(const criteria::CriteriaSnapshot& w, std::string& condition, std::string& heading) {
    const bool allShops = ticked(w, "chkShopAll"), allGodowns = ticked(w, "chkGodownAll");
    // With both all-boxes ticked, no location clause is added and the heading is left alone, so
    // rows from every location count.
    if (allShops && allGodowns) return true;
    if (allShops) {
        // All shops alone keeps the rows whose godown id is null; all godowns alone, below, keeps
        // the rows whose shop id is null.
        condition += std::string("IsNull(") + kView + "godownid}) and ";
    } else if (allGodowns) {
        condition += std::string("IsNull(") + kView + "shopid}) and ";
    } else if (chosen(w, "cboinvshop")) {
        condition += std::string(kView) + "shopid} = " + chosenId(w, "cboinvshop") + " and ";
        heading += " - " + chosenText(w, "cboinvshop");
    } else if (chosen(w, "cboGodown")) {
        condition += std::string(kView) + "godownid} = " + chosenId(w, "cboGodown") + " and ";
        heading += " - " + chosenText(w, "cboGodown");
    } else {
        return false;
    }
    return true;
}

}  // namespace

RequestValue buildLocationExpiryReport(const FamilyInput& in) {
    EngineRequest request = in.start;
    const Date from = criteriaDate(in.panel, "dtpBinCardFrom", in.state);
    const Date to = criteriaDate(in.panel, "dtpBinCardTo", in.state);
    // Any constant other than ShopExpWise builds the godown report.
    if (in.reportConstant == "ShopExpWise")
        shopExpiry(request, in, from, to);
    else
        godownExpiry(request, in, from, to);
    return request;
}

RequestValue buildItemExpiryReport(const FamilyInput& in) {
    const auto& w = in.panel;
    const Date from = criteriaDate(w, "dtpBinCardFrom", in.state);
    const Date to = criteriaDate(w, "dtpBinCardTo", in.state);
    std::string heading = "ITEMS EXPIRING BETWEEN " + readerDate(from) + " AND " + readerDate(to);
    std::string condition;
    // A login department of 0 adds no department clause, so rows from every department count.
    if (in.state.intDepartmentID != 0)
        condition +=
            std::string(kView) + "departmentID} = " + std::to_string(in.state.intDepartmentID) + " and ";
    if (!locationClause(w, condition, heading)) return Refusal{"Select at least one shop/godown.", {}};
    if (!ticked(w, "chkHAll") && !in.criteria.categoryIds.empty())
        condition += std::string(kView) + "itemCategoryID} in [" + in.criteria.categoryIds + "] and ";
    // The expiry range is always appended last, so the formula ends in "and " and is long enough
    // for the cut below.
    std::string formula = condition + kView + "expiryDate} >= " + formulaDateOf(from) + " and " + kView +
                          "expiryDate} <= " + formulaDateOf(to) + " and ";
    formula.erase(formula.size() - 4);  // the last "and " goes; the blank before it stays
    EngineRequest request = in.start;
    request.param(0, "username;" + in.lookup.userName() + ";True");
    request.param(1, "strReportName;" + heading + ";True");
    // The report files keep their records to the login company by this field.
    request.param(2, "intCompanyId;" + std::to_string(in.state.intCompanyID) + ";true");
    request.formula(formula);
    return request;
}

}  // namespace hq::reports
