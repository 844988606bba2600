#include "reports/ForecastReports.h"

#include <cstdio>
#include <cstdlib>

#include "components/clsCoreDB.h"
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

std::string departmentNameOf(const BasHQReports& state, const std::string& id) {
    components::clsCoreDB data;
    data.adocon = state.adocon;
    data.strTableName = "adepartmentmaster";
    return data.fnreturnfield("DepartmentName", "DepartmentID=" + id).toString();
}

// Ids of the ticked entries of the forecast's own category list, in list order.
std::string forecastCategoryIds(const frmInventrotyReports& w) {
    const auto& list = w.list("lstItemCategory");
    std::string ids;
    for (int i = 0; i < list.listCount(); ++i)
        if (list.selected(i)) ids += (ids.empty() ? "" : ",") + std::to_string(list.itemData(i));
    return ids;
}

bool headOffice(const BasHQReports& state) {
    return state.intDepartmentID == 0;
}

void stockOutInDuration(RequestContext& request) {
    const auto& w = request.window;
    const auto& state = request.state;
    auto& crpt = request.crpt;
    const auto& unit = w.combo("cboDayMonth");
    // The file choice has refused anything but a whole duration in range.
    const std::string duration = std::to_string(wholeDuration(w.textBox("txtDayMonth").text()).value_or(0));
    std::string title = "Inventory Forecast - Stock Out in " + duration + " " + unit.text();
    const auto& categories = w.list("lstItemCategory");
    if (categories.selCount() > 0) {
        for (int i = 0; i < categories.listCount(); ++i)
            if (categories.selected(i)) title += " - " + categories.list(i);
    } else {
        title += " - All Categories";
    }
    crpt.ParameterField(0, "strReportTitle;" + title + ";true");
    crpt.ParameterField(1, "@intDuration;" + duration + ";true");
    crpt.ParameterField(2,
                        std::string("@bitDurationInDays;") + (unit.listIndex() == 0 ? "0" : "1") + ";true");
    crpt.ParameterField(3, "@strUserName;" + w.strUserName + ";true");
    const std::string login = std::to_string(state.intDepartmentID);
    crpt.ParameterField(4, "strDepartmentName;" + departmentNameOf(state, login) + ";true");
    if (headOffice(state) && !w.combo("cboDepartment").text().empty()) {
        const std::string id = chosen(w, "cboDepartment") ? chosenId(w, "cboDepartment") : std::string("0");
        crpt.ParameterField(4, "strDepartmentName;" + departmentNameOf(state, id) + ";true");
    }
    crpt.ParameterField(5, "intComapnyID;" + std::to_string(state.intCompanyID) + ";true");
    crpt.ParameterField(
        6, "@strDepartmentId;" + (headOffice(state) ? chosenId(w, "cboDepartment") : login) + ";true");
    crpt.ParameterField(7, "@strCategoryId;" + forecastCategoryIds(w) + ";true");
    crpt.ParameterField(
        8, "@strForecastFrom;" + w.picker("dtpdateInv").shownDate().format("yyyymmdd") + ";true");
}

void advancedForecast(RequestContext& request) {
    const auto& w = request.window;
    const auto& state = request.state;
    auto& crpt = request.crpt;
    const Date forecastDate = w.picker("dtpdateInv").shownDate();
    std::string department = std::to_string(state.intDepartmentID);
    if (headOffice(state) && chosen(w, "cboDepartment")) department = chosenId(w, "cboDepartment");
    crpt.ParameterField(0, "@CompanyID;" + std::to_string(state.intCompanyID) + ";true");
    crpt.ParameterField(1, "@DepartmentID;" + department + ";true");
    crpt.ParameterField(7, "StrDepartmentName;" + departmentNameOf(state, department) + ";true");
    crpt.ParameterField(2, "@strCategoryID;" + forecastCategoryIds(w) + ";true");
    crpt.ParameterField(3, "@strItemID;0;true");
    crpt.ParameterField(4, "@Date;" + forecastDate.format("yyyymmdd") + ";true");
    crpt.ParameterField(5, "Strdate;" + forecastDayHeader(forecastDate) + ";true");
    crpt.ParameterField(6, "StrReportName;Inventory Forecast(Advanced)-;true");
    crpt.ParameterField(8, "StrUsername;" + w.strUserName + ";true");
}

void stockOutForecasting(RequestContext& request) {
    const auto& w = request.window;
    auto& crpt = request.crpt;
    std::string heading = "Stock Out Items Forecasting";
    std::string condition;
    if (chosen(w, "cboBranded")) {
        const std::string brand = chosenText(w, "cboBranded");
        condition += "{spReorderLevelForecasting;1.brand}='" + formulaText(trimmed(brand)) + "' and ";
        heading += " - " + brand;
    }
    if (chosen(w, "cboinvshop")) {
        condition += "{spReorderLevelForecasting;1.shopid} = " + chosenId(w, "cboinvshop") + " and ";
        heading += " - " + chosenText(w, "cboinvshop");
    }
    const Date asOn = w.picker("dtpBinCardFrom").shownDate();
    heading += " as on " + asOn.format("dd/mm/yyyy");
    if (!ticked(w, "chkHAll"))
        condition +=
            "{spReorderLevelForecasting;1.itemcategoryid} in [" + request.criteria.categoryIds + "] and ";
    // The condition is built with a trailing "and " that is cut once at the end.
    if (!condition.empty()) condition.erase(condition.size() - 4);
    crpt.SelectionFormula(condition);
    crpt.ParameterField(0, "strReportName;" + heading + ";true");
    crpt.ParameterField(1, "strUserName;" + w.strUserName + ";true");
    crpt.ParameterField(2, "@asOndate;" + asOn.format("yyyymmdd") + ";true");
}

}  // namespace

std::string forecastDayHeader(const Date& forecastDate) {
    std::string header;
    Date day = forecastDate.addDays(-1);
    for (int i = 0; i < 30; ++i, day = day.addDays(-1)) header += "   " + day.format("dd");
    return header;
}

std::optional<long> wholeDuration(const std::string& typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(' ');
    long value = 0;
    for (auto i = first; i <= last; ++i) {
        const char c = typed[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLongestDuration) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return value;
}

FamilyOutcome buildForecastReport(RequestContext& request) {
    if (request.reportConstant == "InvForeCast")
        stockOutInDuration(request);
    else if (request.reportConstant == "InvForecast(advncd)")
        advancedForecast(request);
    else
        stockOutForecasting(request);
    return FamilyOutcome::RunReport;
}

}  // namespace hq::reports
