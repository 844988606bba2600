/*
 * Builds the three forecasting requests, picked by report constant. The duration report and the
 * advanced forecast send numbered parameters to stored procedures; they take the department from
 * the department combo only at head office (login department 0). The reorder forecast sends an
 * as-on date parameter and a selection formula over its procedure's result. Category ids come from
 * the forecast's own category list for the first two reports and from the shared criteria for the
 * third.
 */
#include "reports/ForecastReports.h"

#include <cstdio>
#include <cstdlib>

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"

namespace hq::reports {
namespace {

using criteria::CriteriaSnapshot;

// Ids of the ticked entries of the forecast's own category list, in list order.
std::string forecastCategoryIds(const CriteriaSnapshot& w) {
    std::string ids;
    for (const auto& entry : w.entries("lstItemCategory"))
        if (entry.selected) ids += (ids.empty() ? "" : ",") + std::to_string(entry.itemData);
    return ids;
}

bool headOffice(const BasHQReports& state) {
    return state.intDepartmentID == 0;
}

// A department's name by the id a combo holds ("" for no department).
std::string departmentNameOf(ReportLookup& lookup, const std::string& id) {
    // Example: "12" asks for department 12, and "" asks for department 0.
    return lookup.departmentName(id.empty() ? 0 : static_cast<std::int32_t>(std::stol(id)));
}

EngineRequest stockOutInDuration(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest out = in.start;
    const criteria::ComboState* unit = w.combo("cboDayMonth");
    // The file choice has refused anything but a whole duration in range.
    const std::string duration = std::to_string(wholeDuration(w.text("txtDayMonth")).value_or(0));
    // With " 30 " typed, the duration reads "30", and the title goes on with the unit combo's text
    // and then the name of each ticked category.
    std::string title = "Inventory Forecast - Stock Out in " + duration + " " + w.comboText("cboDayMonth");
    if (w.anySelected("lstItemCategory")) {
        for (const auto& entry : w.entries("lstItemCategory"))
            if (entry.selected) title += " - " + entry.text;
    } else {
        title += " - All Categories";
    }
    out.param(0, "strReportTitle;" + title + ";true");
    out.param(1, "@intDuration;" + duration + ";true");
    const bool days = unit != nullptr && unit->listIndex == 0;
    // The flag is 0 when the first unit entry is chosen, and 1 for any other entry or when the
    // combo is missing.
    out.param(2, std::string("@bitDurationInDays;") + (days ? "0" : "1") + ";true");
    out.param(3, "@strUserName;" + w.userName + ";true");
    const std::string login = std::to_string(state.intDepartmentID);
    // At head office, a department combo showing any text names that department, or department 0
    // when its text is not a chosen entry; otherwise the login department is named.
    if (headOffice(state) && !w.comboText("cboDepartment").empty()) {
        const std::string id = chosen(w, "cboDepartment") ? chosenId(w, "cboDepartment") : std::string("0");
        out.param(4, "strDepartmentName;" + departmentNameOf(in.lookup, id) + ";true");
    } else {
        out.param(4, "strDepartmentName;" + departmentNameOf(in.lookup, login) + ";true");
    }
    out.param(5, "intComapnyID;" + std::to_string(state.intCompanyID) + ";true");
    // Head office passes the combo's id as it stands; a department login passes its own id.
    out.param(6, "@strDepartmentId;" + (headOffice(state) ? chosenId(w, "cboDepartment") : login) + ";true");
    out.param(7, "@strCategoryId;" + forecastCategoryIds(w) + ";true");
    out.param(8, "@strForecastFrom;" + w.shownDate("dtpdateInv").format("yyyymmdd") + ";true");
    return out;
}

EngineRequest advancedForecast(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest out = in.start;
    const Date forecastDate = w.shownDate("dtpdateInv");
    std::string department = std::to_string(state.intDepartmentID);
    if (headOffice(state) && chosen(w, "cboDepartment")) department = chosenId(w, "cboDepartment");
    out.param(0, "@CompanyID;" + std::to_string(state.intCompanyID) + ";true");
    out.param(1, "@DepartmentID;" + department + ";true");
    out.param(7, "StrDepartmentName;" + departmentNameOf(in.lookup, department) + ";true");
    out.param(2, "@strCategoryID;" + forecastCategoryIds(w) + ";true");
    out.param(3, "@strItemID;0;true");
    out.param(4, "@Date;" + forecastDate.format("yyyymmdd") + ";true");
    out.param(5, "Strdate;" + forecastDayHeader(forecastDate) + ";true");
    out.param(6, "StrReportName;Inventory Forecast(Advanced)-;true");
    out.param(8, "StrUsername;" + w.userName + ";true");
    return out;
}

EngineRequest stockOutForecasting(const FamilyInput& in) {
    const auto& w = in.panel;
    EngineRequest out = in.start;
    std::string heading = "Stock Out Items Forecasting";
    std::string condition;
    if (chosen(w, "cboBranded")) {
        const std::string brand = chosenText(w, "cboBranded");
        // The formula gets the brand trimmed and passed through formulaText, while the heading
        // keeps the brand as chosen.
        condition += "{spReorderLevelForecasting;1.brand}='" + formulaText(trimmed(brand)) + "' and ";
        heading += " - " + brand;
    }
    if (chosen(w, "cboinvshop")) {
        condition += "{spReorderLevelForecasting;1.shopid} = " + chosenId(w, "cboinvshop") + " and ";
        heading += " - " + chosenText(w, "cboinvshop");
    }
    const Date asOn = w.shownDate("dtpBinCardFrom");
    heading += " as on " + asOn.format("dd/mm/yyyy");
    if (!ticked(w, "chkHAll"))
        condition += "{spReorderLevelForecasting;1.itemcategoryid} in [" + in.criteria.categoryIds + "] and ";
    // The condition is built with a trailing "and " that is cut once at the end.
    if (!condition.empty()) condition.erase(condition.size() - 4);
    out.formula(condition);
    out.param(0, "strReportName;" + heading + ";true");
    out.param(1, "strUserName;" + w.userName + ";true");
    out.param(2, "@asOndate;" + asOn.format("yyyymmdd") + ";true");
    return out;
}

}  // namespace

std::string forecastDayHeader(const Date& forecastDate) {
    std::string header;
    Date day = forecastDate.addDays(-1);
    // Starts on the day before the forecast date and steps back one day per piece. A forecast on
    // the 2nd starts with "   01" and then gives the last day of the previous month, 150
    // characters in all.
    for (int i = 0; i < 30; ++i, day = day.addDays(-1)) header += "   " + day.format("dd");
    return header;
}

std::optional<long> wholeDuration(const std::string& typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(' ');
    long value = 0;
    // Only blanks are trimmed, so any other character inside refuses, including an inner blank: "1
    // 2" and a leading tab both fail. The range check runs after each digit, so a long run of
    // digits stops at 10000 before it can overflow.
    for (auto i = first; i <= last; ++i) {
        const char c = typed[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLongestDuration) return std::nullopt;
    }
    // Zero, or a string of zeros, ends here; " 42 " passes as 42.
    if (value < 1) return std::nullopt;
    return value;
}

RequestValue buildForecastReport(const FamilyInput& in) {
    // Any constant other than the two named ones builds the reorder forecast.
    if (in.reportConstant == "InvForeCast") return stockOutInDuration(in);
    if (in.reportConstant == "InvForecast(advncd)") return advancedForecast(in);
    return stockOutForecasting(in);
}

}  // namespace hq::reports
