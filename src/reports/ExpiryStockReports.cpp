#include "reports/ExpiryStockReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/StockReportTexts.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

constexpr const char* kView = "{vwExpiryItemDetails.";

void shopExpiry(RequestContext& request, const Date& from, const Date& to) {
    const std::string department = workedDepartmentName(request.state);
    setSlot(request, 8, "strDepartmentName;" + department + ";true");
    setSlot(request, 0, "strReportName;Shop Expiry Wise Stock;true;");
    setSlot(request, 1, "strcondition;From " + readerDate(from) + " To " + readerDate(to) + ";true;");
    setSlot(request, 2, "strUserName;" + freshUserName(request.state, "aUsers", "UserId = ") + ";true;");
    setSlot(request, 3, "expcurrdate;Date(" + request.state.ProcessDate.format("yyyy, mm, dd") + ");true");
    setSlot(request, 4, "@intshopid;" + chosenId(request.window, "cbobinshop") + ";true");
    setSlot(request, 5, "@dtExpiryDate;" + procedureDate(from) + ";True");
    setSlot(request, 6, "@dtExpiryDateTo;" + procedureDate(to) + ";True");
    setSlot(request, 7, "strDepartmentName;" + department + ";true");
    // Slot 8 is written a second time: the item parameter replaces the department name there.
    setSlot(request, 8, "@intItemId;0;True");
    setSlot(request, 9, "@OpeningStockYesNO;0;True");
    setSlot(request, 10, "@NegativeStockYesNo;0;True");
}

void godownExpiry(RequestContext& request, const Date& from, const Date& to) {
    setSlot(request, 0, "StrReportname;Godown Expiry Wise Stock;true;");
    setSlot(request, 1, "strcondition;From " + readerDate(from) + " to " + readerDate(to) + ";true;");
    setSlot(request, 2, "strUsername;" + freshUserName(request.state) + ";true");
    setSlot(request, 3, "@intGodownId;" + chosenId(request.window, "cboBinGdn") + ";True");
    setSlot(request, 4, "@dtExpiryDate;" + procedureDate(from) + ";True");
    setSlot(request, 5, "@dtExpiryDateTo;" + procedureDate(to) + ";True");
    setSlot(request, 6, "strDepartmentName;" + workedDepartmentName(request.state) + ";true");
    setSlot(request, 7, "@intItemId;0;True");
    setSlot(request, 8, "@OpeningStockYesNO;0;True");
    setSlot(request, 9, "@NegativeStockYesNo;0;True");
    setSlot(request, 10, "@strBrand;;True");
    setSlot(request, 11, "@strCategoryIds;;True");
}

// The location part of the expiry condition, with the heading's location piece; false when nothing says
// where to look.
bool locationClause(const frmInventrotyReports& w, std::string& condition, std::string& heading) {
    const bool allShops = ticked(w, "chkShopAll"), allGodowns = ticked(w, "chkGodownAll");
    if (allShops && allGodowns) return true;
    if (allShops) {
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

FamilyOutcome buildLocationExpiryReport(RequestContext& request) {
    const Date from = criteriaDate(request.window, "dtpBinCardFrom", request.state);
    const Date to = criteriaDate(request.window, "dtpBinCardTo", request.state);
    if (request.reportConstant == "ShopExpWise")
        shopExpiry(request, from, to);
    else
        godownExpiry(request, from, to);
    return FamilyOutcome::RunReport;
}

FamilyOutcome buildItemExpiryReport(RequestContext& request) {
    auto& w = request.window;
    const Date from = criteriaDate(w, "dtpBinCardFrom", request.state);
    const Date to = criteriaDate(w, "dtpBinCardTo", request.state);
    std::string heading = "ITEMS EXPIRING BETWEEN " + readerDate(from) + " AND " + readerDate(to);
    std::string condition;
    if (request.state.intDepartmentID != 0)
        condition +=
            std::string(kView) + "departmentID} = " + std::to_string(request.state.intDepartmentID) + " and ";
    if (!locationClause(w, condition, heading)) {
        refuse(w, "Select at least one shop/godown.");
        return FamilyOutcome::Finished;
    }
    if (!ticked(w, "chkHAll") && !request.criteria.categoryIds.empty())
        condition += std::string(kView) + "itemCategoryID} in [" + request.criteria.categoryIds + "] and ";
    std::string formula = condition + kView + "expiryDate} >= " + formulaDateOf(from) + " and " + kView +
                          "expiryDate} <= " + formulaDateOf(to) + " and ";
    formula.erase(formula.size() - 4);  // the last "and " goes; the blank before it stays
    setSlot(request, 0, "username;" + freshUserName(request.state) + ";True");
    setSlot(request, 1, "strReportName;" + heading + ";True");
    // The report files keep their records to the login company by this field.
    setSlot(request, 2, "intCompanyId;" + std::to_string(request.state.intCompanyID) + ";true");
    request.crpt.SelectionFormula(formula);
    return FamilyOutcome::RunReport;
}

}  // namespace hq::reports
